/*
 * Draws a checkable button as a rounded track with a round knob at the left when off and the right
 * when on, plus a focus ring while it has keyboard focus; the checked state itself comes from
 * QAbstractButton.
 */
#include "views/gateway/toggle_switch.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    const qreal radius = track.height() / 2;
    const bool on = isChecked();
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(0x43, 0xA0, 0x47, 0x99) : QColor(0xBD, 0xBD, 0xBD));
    p.drawRoundedRect(track, radius, radius);

    const qreal knob = height() - 4;
    // The knob's x is 2 when off and width − knob − 2 when on; at 44 × 24 the knob is 20 px wide,
    // so x is 2 or 22.
    const QRectF knobRect(on ? width() - knob - 2 : 2, 2, knob, knob);
    p.setBrush(on ? QColor(0x43, 0xA0, 0x47) : QColor(0xFA, 0xFA, 0xFA));
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.drawEllipse(knobRect);
    if (hasFocus()) {
        p.setPen(QPen(QColor(0x1E, 0x88, 0xE5), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius + 2, radius + 2);
    }
}
