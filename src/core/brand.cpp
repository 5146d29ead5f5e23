/*
 * Builds the brand's four-colour diagonal gradient, once as a QLinearGradient across a given
 * rectangle and once as style-sheet text; both put the same colours at 0, 1/3, 2/3 and 1.
 */
#include "core/brand.h"

namespace Brand {
QLinearGradient gradient(const QRectF& rect)
{
    QLinearGradient g(rect.topLeft(), rect.bottomRight());
    g.setColorAt(0.0, QColor(0x66, 0xBB, 0x6A));
    g.setColorAt(1.0 / 3, QColor(0x26, 0xC6, 0xDA));
    g.setColorAt(2.0 / 3, QColor(0x1E, 0x88, 0xE5));
    g.setColorAt(1.0, QColor(0x7E, 0x57, 0xC2));
    return g;
}

QString gradientCss()
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #66BB6A, stop:0.333 #26C6DA, "
                          "stop:0.667 #1E88E5, stop:1 #7E57C2)");
}
} // namespace Brand
