/*
 * Paints its text as a filled path so the brand gradient fills the glyphs, centred across the
 * widget's width.
 */
#include "views/auth/gradient_label.h"

#include "widgets/brand.h"

#include <QPainter>
#include <QPainterPath>

GradientLabel::GradientLabel(const QString& text, const QFont& font, QWidget* parent)
    : QWidget(parent), m_text(text)
{
    setFont(font);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize GradientLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(m_text) + 2, metrics.height());
}

void GradientLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(m_text);
    const qreal left = (width() - textWidth) / 2.0;
    QPainterPath path;
    // A baseline at (height + ascent - descent) / 2 centres the glyphs vertically: height 24,
    // ascent 19 and descent 5 give 19.
    path.addText(left, (height() + metrics.ascent() - metrics.descent()) / 2.0, font(), m_text);
    p.fillPath(path, Brand::gradient(path.boundingRect()));
}
