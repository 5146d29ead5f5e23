/*
 * Draws a 270-degree round-capped arc, turned by an angle, either in the live widget or into a
 * pixmap. A timer started on show and stopped on hide advances the angle and repaints.
 */
#include "widgets/spinner_widget.h"

#include <QPainter>
#include <QPixmap>

namespace {
void paintArc(QPainter& painter, const QRectF& box, const QColor& color, int angle)
{
    // The pen width is a tenth of the diameter, but never under 2 pixels: 36 gives 3.6.
    const qreal pen = qMax(2.0, box.width() / 10.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, pen, Qt::SolidLine, Qt::RoundCap));
    // The box is inset by half the pen width so the stroke stays inside the widget.
    const QRectF arcBox = box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    // Qt angles are in 1/16 degree, counter-clockwise: turn clockwise by subtracting.
    painter.drawArc(arcBox, (90 - angle) * 16, -270 * 16);
}
} // namespace

SpinnerWidget::SpinnerWidget(int diameter, const QColor& color, QWidget* parent)
    : QWidget(parent), m_diameter(diameter), m_color(color)
{
    setFixedSize(diameter, diameter);
    setAccessibleName(QStringLiteral("Loading"));
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The angle wraps at 360: 330 + 30 becomes 0, so one turn takes 12 frames, or 960 ms.
        m_angle = (m_angle + kStepDegrees) % 360;
        update();
    });
}

QPixmap SpinnerWidget::frame(int diameter, const QColor& color, int angle, qreal devicePixelRatio)
{
    // The pixmap is drawn in device pixels: a 36-pixel spinner at ratio 2.0 is 72 pixels wide,
    // then marked with that ratio.
    const int pixels = qRound(diameter * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintArc(painter, QRectF(0, 0, pixels, pixels), color, angle);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

void SpinnerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintArc(painter, QRectF(rect()), m_color, m_angle);
}

void SpinnerWidget::showEvent(QShowEvent* event)
{
    // The timer runs only while the widget is shown, so a hidden spinner costs nothing.
    m_timer.start();
    QWidget::showEvent(event);
}

void SpinnerWidget::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}
