/*
 * Turns style-sheet text that names colours as "@name" tokens into text with their "#RRGGBB"
 * values, so sheets and code use the same Palette constants. The token table is built once, on the
 * first call, and each call scans it in order.
 */
#include "widgets/palette.h"

#include <QList>
#include <QPair>

namespace Palette {
// Returns the text unchanged when it has no "@"; otherwise each table entry in turn replaces every
// case-sensitive occurrence of its token with css() of its colour, e.g. "color: @mutedText;"
// becomes "color: #757575;". The order rule that matters is that a token must come before any
// token that is a prefix of it ("@deepPurpleHover" before "@deepPurple", "@blueHover" before
// "@blue"), so place a new entry with that in mind. An unknown token that starts with a known one,
// such as "@blueX", gets the known part replaced and keeps the rest. Colours with no entry, such
// as kCodeCommand or kDisabledFieldFill, cannot be named by token. Translucent colours lose their
// alpha: "@greenTrack" becomes "#43a047".
QString sheet(QString text)
{
    // Longest names first, so "@darkBlueHover" is not read as "@darkBlue" followed by "Hover".
    static const QList<QPair<QString, QColor>> tokens{
        {QStringLiteral("@accentDeepOrange"), kAccentDeepOrange},
        {QStringLiteral("@orangeLightHover"), kOrangeLightHover},
        {QStringLiteral("@dangerFocusRing"), kDangerFocusRing},
        {QStringLiteral("@darkBluePressed"), kDarkBluePressed},
        {QStringLiteral("@greenLightHover"), kGreenLightHover},
        {QStringLiteral("@lightBlueBorder"), kLightBlueBorder},
        {QStringLiteral("@codeBackground"), kCodeBackground},
        {QStringLiteral("@pageBackground"), kPageBackground},
        {QStringLiteral("@darkBlueHover"), kDarkBlueHover},
        {QStringLiteral("@whatsAppGreen"), kWhatsAppGreen},
        {QStringLiteral("@accentIndigo"), kAccentIndigo},
        {QStringLiteral("@accentOrange"), kAccentOrange},
        {QStringLiteral("@accentPurple"), kAccentPurple},
        {QStringLiteral("@accentAmber"), kAccentAmber},
        {QStringLiteral("@accentGreen"), kAccentGreen},
        {QStringLiteral("@brandPurple"), kBrandPurple},
        {QStringLiteral("@dangerHover"), kDangerHover},
        {QStringLiteral("@fieldBorder"), kFieldBorder},
        {QStringLiteral("@lightBorder"), kLightBorder},
        {QStringLiteral("@orangeLight"), kOrangeLight},
        {QStringLiteral("@purpleLight"), kPurpleLight},
        {QStringLiteral("@accentBlue"), kAccentBlue},
        {QStringLiteral("@accentCyan"), kAccentCyan},
        {QStringLiteral("@accentPink"), kAccentPink},
        {QStringLiteral("@accentTeal"), kAccentTeal},
        {QStringLiteral("@brandGreen"), kBrandGreen},
        {QStringLiteral("@greenLight"), kGreenLight},
        {QStringLiteral("@greenTrack"), kGreenTrack},
        {QStringLiteral("@headerGrey"), kHeaderGrey},
        {QStringLiteral("@orangeDark"), kOrangeDark},
        {QStringLiteral("@purpleDark"), kPurpleDark},
        {QStringLiteral("@blueHover"), kBlueHover},
        {QStringLiteral("@brandCyan"), kBrandCyan},
        {QStringLiteral("@codeHover"), kCodeHover},
        {QStringLiteral("@focusRing"), kFocusRing},
        {QStringLiteral("@lightBlue"), kLightBlue},
        {QStringLiteral("@mutedText"), kMutedText},
        {QStringLiteral("@trackGrey"), kTrackGrey},
        {QStringLiteral("@blueGrey"), kBlueGrey},
        {QStringLiteral("@bodyText"), kBodyText},
        {QStringLiteral("@codeText"), kCodeText},
        {QStringLiteral("@darkBlue"), kDarkBlue},
        {QStringLiteral("@disabled"), kDisabled},
        {QStringLiteral("@hintGrey"), kHintGrey},
        {QStringLiteral("@iconGrey"), kIconGrey},
        {QStringLiteral("@offWhite"), kOffWhite},
        {QStringLiteral("@paleBlue"), kPaleBlue},
        {QStringLiteral("@redLight"), kRedLight},
        {QStringLiteral("@infoBar"), kInfoBar},
        {QStringLiteral("@redDark"), kRedDark},
        {QStringLiteral("@success"), kSuccess},
        {QStringLiteral("@warning"), kWarning},
        {QStringLiteral("@border"), kBorder},
        {QStringLiteral("@orange"), kOrange},
        {QStringLiteral("@error"), kError},
        {QStringLiteral("@green"), kGreen},
        {QStringLiteral("@slate"), kSlate},
        {QStringLiteral("@blue"), kBlue},
        {QStringLiteral("@gold"), kGold},
        {QStringLiteral("@text"), kText},
        {QStringLiteral("@ink"), kInk},
        {QStringLiteral("@red"), kRed},
        {QStringLiteral("@planBannerFill"), kPlanBannerFill},
        {QStringLiteral("@planGoldHover"), kPlanGoldHover},
        {QStringLiteral("@signupGreen"), kSignupGreen},
        {QStringLiteral("@deepPurpleHover"), kDeepPurpleHover},
        {QStringLiteral("@deepPurple"), kDeepPurple},
    };
    // Skips all the table's scans for sheets with no tokens.
    if (!text.contains(u'@'))
        return text;
    // A replacement holds no "@", so it cannot be read as a token by a later entry.
    for (const auto& [token, color] : tokens)
        text.replace(token, css(color));
    return text;
}
} // namespace Palette
