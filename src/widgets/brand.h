#pragma once

#include "widgets/palette.h"

#include <QColor>
#include <QLinearGradient>
#include <QString>

// The brand look: the four-colour gradient, top-left to bottom-right.
namespace Brand {
QLinearGradient gradient(const QRectF& rect);
// The same gradient for style sheets (qlineargradient over the widget's box).
QString gradientCss();
inline constexpr QColor kSelectedBlue = Palette::kDarkBlueHover;
} // namespace Brand
