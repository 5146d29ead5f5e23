/*
 * Builds the brand gradient in two forms, a QLinearGradient along a rectangle's diagonal and
 * style-sheet text; both place the four colours at stops 0, one third, two thirds and 1.
 */
#include "widgets/brand.h"

using namespace Palette;

namespace Brand {
QLinearGradient gradient(const QRectF& rect)
{
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0.0, kBrandGreen);
    g.setColorAt(1.0 / 3, kBrandCyan);
    g.setColorAt(2.0 / 3, kBlue);
    g.setColorAt(1.0, kBrandPurple);
    return g;
}

QString gradientCss()
{
    return Palette::sheet(QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 @brandGreen, "
                                         "stop:0.333 @brandCyan, stop:0.667 @blue, stop:1 @brandPurple)"));
}
} // namespace Brand
