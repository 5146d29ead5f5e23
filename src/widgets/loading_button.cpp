/*
 * A primary push button that, while loading, is disabled, hides its text and paints a turning arc
 * over the ordinary button painting. setLoading starts and stops the animation, whose values drive
 * paintEvent.
 */
#include "widgets/loading_button.h"

#include <QPainter>
#include <QVariantAnimation>

LoadingButton::LoadingButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), m_label(text), m_spin(new QVariantAnimation(this))
{
    setProperty("primary", true);
    setAccessibleName(text);
    // One turn from 0 to 360 per second, repeated without end (loop count -1); each value stores
    // the angle and repaints.
    m_spin->setStartValue(0);
    m_spin->setEndValue(360);
    m_spin->setDuration(1000);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toInt();
        update();
    });
}

void LoadingButton::setLoading(bool loading)
{
    // A repeated call with the same state changes nothing, so the animation is not restarted.
    if (loading == m_loading)
        return;
    m_loading = loading;
    setEnabled(!loading);
    // The accessible name stays the label; only the picture changes.
    setText(loading ? QString() : m_label);
    if (loading)
        m_spin->start();
    else
        m_spin->stop();
    update();
}

void LoadingButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!m_loading)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal size = 22;
    // A 22-pixel square centred on the button holds an arc of 270 degrees, leaving a quarter gap.
    // At angle 0 the arc starts at 12 o'clock and at 90 at 3 o'clock, so it turns clockwise.
    const QRectF box(width() / 2.0 - size / 2, height() / 2.0 - size / 2, size, size);
    QPen pen(Qt::white, 3);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // Qt angles are in 1/16 degree, counter-clockwise: turn clockwise by subtracting.
    p.drawArc(box, (90 - m_angle) * 16, -270 * 16);
}
