#include "widgets/palette.h"

#include <QList>
#include <QPair>

namespace Palette {
QString sheet(QString text)
{
    // Longest names first, so "@darkBlueHover" is not read as "@darkBlue" followed by "Hover".
    static const QList<QPair<QString, QColor>> tokens{
        {QStringLiteral("@orangeLightHover"), kOrangeLightHover},
        {QStringLiteral("@accentDeepOrange"), kAccentDeepOrange},
        {QStringLiteral("@darkBluePressed"), kDarkBluePressed},
        {QStringLiteral("@lightBlueBorder"), kLightBlueBorder},
        {QStringLiteral("@greenLightHover"), kGreenLightHover},
        {QStringLiteral("@dangerFocusRing"), kDangerFocusRing},
        {QStringLiteral("@pageBackground"), kPageBackground},
        {QStringLiteral("@codeBackground"), kCodeBackground},
        {QStringLiteral("@darkBlueHover"), kDarkBlueHover},
        {QStringLiteral("@whatsAppGreen"), kWhatsAppGreen},
        {QStringLiteral("@accentPurple"), kAccentPurple},
        {QStringLiteral("@accentOrange"), kAccentOrange},
        {QStringLiteral("@accentIndigo"), kAccentIndigo},
        {QStringLiteral("@orangeLight"), kOrangeLight},
        {QStringLiteral("@dangerHover"), kDangerHover},
        {QStringLiteral("@purpleLight"), kPurpleLight},
        {QStringLiteral("@fieldBorder"), kFieldBorder},
        {QStringLiteral("@lightBorder"), kLightBorder},
        {QStringLiteral("@accentGreen"), kAccentGreen},
        {QStringLiteral("@accentAmber"), kAccentAmber},
        {QStringLiteral("@greenLight"), kGreenLight},
        {QStringLiteral("@greenTrack"), kGreenTrack},
        {QStringLiteral("@orangeDark"), kOrangeDark},
        {QStringLiteral("@purpleDark"), kPurpleDark},
        {QStringLiteral("@headerGrey"), kHeaderGrey},
        {QStringLiteral("@accentBlue"), kAccentBlue},
        {QStringLiteral("@accentCyan"), kAccentCyan},
        {QStringLiteral("@accentPink"), kAccentPink},
        {QStringLiteral("@accentTeal"), kAccentTeal},
        {QStringLiteral("@focusRing"), kFocusRing},
        {QStringLiteral("@lightBlue"), kLightBlue},
        {QStringLiteral("@blueHover"), kBlueHover},
        {QStringLiteral("@mutedText"), kMutedText},
        {QStringLiteral("@trackGrey"), kTrackGrey},
        {QStringLiteral("@codeHover"), kCodeHover},
        {QStringLiteral("@darkBlue"), kDarkBlue},
        {QStringLiteral("@redLight"), kRedLight},
        {QStringLiteral("@paleBlue"), kPaleBlue},
        {QStringLiteral("@bodyText"), kBodyText},
        {QStringLiteral("@iconGrey"), kIconGrey},
        {QStringLiteral("@hintGrey"), kHintGrey},
        {QStringLiteral("@disabled"), kDisabled},
        {QStringLiteral("@blueGrey"), kBlueGrey},
        {QStringLiteral("@offWhite"), kOffWhite},
        {QStringLiteral("@codeText"), kCodeText},
        {QStringLiteral("@warning"), kWarning},
        {QStringLiteral("@redDark"), kRedDark},
        {QStringLiteral("@success"), kSuccess},
        {QStringLiteral("@infoBar"), kInfoBar},
        {QStringLiteral("@orange"), kOrange},
        {QStringLiteral("@border"), kBorder},
        {QStringLiteral("@green"), kGreen},
        {QStringLiteral("@error"), kError},
        {QStringLiteral("@slate"), kSlate},
        {QStringLiteral("@blue"), kBlue},
        {QStringLiteral("@gold"), kGold},
        {QStringLiteral("@text"), kText},
        {QStringLiteral("@red"), kRed},
        {QStringLiteral("@ink"), kInk},
    };
    if (!text.contains(u'@'))
        return text;
    for (const auto& [token, color] : tokens)
        text.replace(token, css(color));
    return text;
}
} // namespace Palette
