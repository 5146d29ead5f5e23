#pragma once

#include <QColor>
#include <QString>

// The application's named colours. Code paints with these; style sheets name them as tokens ("@mutedText")
// (sheet()) or take them through css().
namespace Palette {
// Blues: the brand accent, the dark blue of main actions, and their tints.
inline constexpr QColor kBlue{0x1E, 0x88, 0xE5};
inline constexpr QColor kDarkBlue{0x0D, 0x47, 0xA1};
inline constexpr QColor kDarkBlueHover{0x15, 0x65, 0xC0};
inline constexpr QColor kDarkBluePressed{0x0B, 0x3C, 0x89};
inline constexpr QColor kFocusRing{0x90, 0xCA, 0xF9};
inline constexpr QColor kLightBlue{0xE3, 0xF2, 0xFD}; // hovered and selected rows, text-button hover
inline constexpr QColor kLightBlueBorder{0xBB, 0xDE, 0xFB};
inline constexpr QColor kBlueHover{0x19, 0x76, 0xD2}; // a blue button under the pointer

// The brand gradient's stops, top-left to bottom-right (widgets/brand.h), with kBlue between them.
inline constexpr QColor kBrandGreen{0x66, 0xBB, 0x6A};
inline constexpr QColor kBrandCyan{0x26, 0xC6, 0xDA};
inline constexpr QColor kBrandPurple{0x7E, 0x57, 0xC2};

// Action colours and their light backgrounds.
inline constexpr QColor kGreen{0x43, 0xA0, 0x47};
inline constexpr QColor kGreenLight{0xE8, 0xF5, 0xE9};
inline constexpr QColor kGreenLightHover{0xC8, 0xE6, 0xC9};
inline constexpr QColor kOrange{0xFB, 0x8C, 0x00};
inline constexpr QColor kOrangeLight{0xFF, 0xF3, 0xE0};
inline constexpr QColor kOrangeLightHover{0xFF, 0xE0, 0xB2};
inline constexpr QColor kWarning{0xEF, 0x6C, 0x00}; // warning texts
inline constexpr QColor kGold{0xFF, 0xD7, 0x00};    // the administrator's badge
inline constexpr QColor kRed{0xE5, 0x39, 0x35};
inline constexpr QColor kRedLight{0xFF, 0xEB, 0xEE};
inline constexpr QColor kDangerHover{0xD3, 0x2F, 0x2F};
inline constexpr QColor kDangerFocusRing{0xFF, 0xCD, 0xD2};
inline constexpr QColor kGreenTrack{0x43, 0xA0, 0x47, 0x99}; // a switch's track when on
inline constexpr QColor kPaleBlue{0xF0, 0xF7, 0xFF};
inline constexpr QColor kWhatsAppGreen{0x25, 0xD3, 0x66};
// Status chips: light backgrounds with dark text.
inline constexpr QColor kRedDark{0xC6, 0x28, 0x28};
inline constexpr QColor kOrangeDark{0xE6, 0x51, 0x00};
inline constexpr QColor kPurpleLight{0xF3, 0xE5, 0xF5};
inline constexpr QColor kPurpleDark{0x6A, 0x1B, 0x9A};
inline constexpr QColor kError{0xD3, 0x2F, 0x2F};   // error texts and the error message bar
inline constexpr QColor kSuccess{0x2E, 0x7D, 0x32}; // the success message bar
inline constexpr QColor kInfoBar{0x32, 0x32, 0x32}; // the plain message bar

// Greys, from text to backgrounds.
inline constexpr QColor kInk{0x26, 0x32, 0x38};   // the sign-in form's headings and fields
inline constexpr QColor kSlate{0x37, 0x47, 0x4F}; // the sign-in form's labels
inline constexpr QColor kText{0x21, 0x21, 0x21};
inline constexpr QColor kBodyText{0x42, 0x42, 0x42};
inline constexpr QColor kIconGrey{0x61, 0x61, 0x61};
inline constexpr QColor kMutedText{0x75, 0x75, 0x75};
inline constexpr QColor kHintGrey{0x9E, 0x9E, 0x9E};
inline constexpr QColor kDisabled{0x90, 0xA4, 0xAE};
inline constexpr QColor kBlueGrey{0x60, 0x7D, 0x8B};
inline constexpr QColor kFieldBorder{0xB0, 0xBE, 0xC5};
inline constexpr QColor kTrackGrey{0xBD, 0xBD, 0xBD};
inline constexpr QColor kBorder{0xE0, 0xE0, 0xE0};
inline constexpr QColor kLightBorder{0xEE, 0xEE, 0xEE};
inline constexpr QColor kHeaderGrey{0xF5, 0xF5, 0xF5};
inline constexpr QColor kOffWhite{0xFA, 0xFA, 0xFA};
inline constexpr QColor kPageBackground{0xF5, 0xF7, 0xFA}; // behind the cards of a screen

// Code samples: light text on a dark box.
inline constexpr QColor kCodeBackground{0x1E, 0x1E, 0x1E};
inline constexpr QColor kCodeHover{0x33, 0x33, 0x33};
inline constexpr QColor kCodeText{0xD4, 0xD4, 0xD4};

// The accents of the dashboard cards (one per figure).
inline constexpr QColor kAccentBlue{0x21, 0x96, 0xF3};
inline constexpr QColor kAccentPurple{0x9C, 0x27, 0xB0};
inline constexpr QColor kAccentGreen{0x4C, 0xAF, 0x50};
inline constexpr QColor kAccentOrange{0xFF, 0x98, 0x00};
inline constexpr QColor kAccentCyan{0x00, 0xBC, 0xD4};
inline constexpr QColor kAccentPink{0xE9, 0x1E, 0x63};
inline constexpr QColor kAccentTeal{0x00, 0x96, 0x88};
inline constexpr QColor kAccentIndigo{0x3F, 0x51, 0xB5};
inline constexpr QColor kAccentDeepOrange{0xFF, 0x57, 0x22};
inline constexpr QColor kAccentAmber{0xFF, 0xC1, 0x07};

// Templates: the colours of a request snippet (the plain text is kCodeText).
inline constexpr QColor kCodeCommand{0x56, 0x9C, 0xD6}; // "curl"
inline constexpr QColor kCodeOption{0x9C, 0xDC, 0xFE};  // option lines and JSON keys
inline constexpr QColor kCodeString{0xCE, 0x91, 0x78};  // quoted values
inline constexpr QColor kCodeNumber{0xB5, 0xCE, 0xA8};  // numbers after a key
// The account page: the current-plan banner's faint gold, the gold button under the pointer.
inline constexpr QColor kPlanBannerFill{0xFF, 0xFB, 0xE6};
inline constexpr QColor kPlanGoldHover{0xF2, 0xC9, 0x00};

// Sign-up: the green of its headings, focused fields and decorations.
inline constexpr QColor kSignupGreen{0x2D, 0x9F, 0x7C};

// The profile page: the password button, and the fill of a field that cannot be edited (kFieldBorder at 10
// %).
inline constexpr QColor kDeepPurple{0x5E, 0x35, 0xB1};
inline constexpr QColor kDeepPurpleHover{0x51, 0x2D, 0xA8};
inline constexpr QColor kDisabledFieldFill{0xB0, 0xBE, 0xC5, 0x1A};

// "#RRGGBB" for style sheets (the alpha is dropped).
inline QString css(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

// sheet with every token replaced by its colour ("color: @mutedText;" gets kMutedText): style sheets name
// their colours the way code does. An unknown token is left as it is.
QString sheet(QString text);
} // namespace Palette
