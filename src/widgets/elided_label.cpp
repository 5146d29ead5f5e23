/*
 * Keeps the full text apart and shows a right-elided copy fitted to the contents width, recomputed
 * on each resize and each text change, while the full text stays the accessible name and tooltip.
 */
#include "widgets/elided_label.h"

#include "widgets/plain_tool_tip.h"

#include <QFontMetricsF>
#include <QtMath>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_fullText = text;
    setAccessibleName(text);
    setPlainToolTip(this, text);
    elide();
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Zero minimum width lets layouts shrink the label freely; only the height is kept.
    return QSize(0, QLabel::minimumSizeHint().height());
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    // Rounded up: a width rounded to the nearest pixel can be a fraction short, and the text would be cut.
    const int text = qCeil(QFontMetricsF(font()).horizontalAdvance(m_fullText));
    return QSize(text + m.left() + m.right() + 2 * margin(), QLabel::sizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    // Clamped at zero so an empty contents rect never passes a negative width.
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideRight, qMax(0, contentsRect().width())));
}
