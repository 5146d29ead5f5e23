/*
 * Paints a checkable button as a switch: a rounded track inset from the widget, a round knob at
 * the left when off and at the right when on, and a blue outline while it has keyboard focus.
 */
#include "widgets/toggle_switch.h"

#include "widgets/palette.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    // The fixed size policy keeps the switch at its size hint, which the painting's proportions
    // assume.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The track is inset 4 pixels at the top and bottom. At the 44x26 size hint it is 40x18 with a
    // radius of 9.
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    const qreal radius = track.height() / 2;
    const bool on = isChecked();
    p.setPen(Qt::NoPen);
    p.setBrush(on ? Palette::kGreenTrack : Palette::kTrackGrey);
    p.drawRoundedRect(track, radius, radius);

    const qreal knob = height() - 4;
    // The knob is height - 4 across and sits 2 pixels from an edge. At 44x26 it is 22 wide, and
    // when on its x is 44 - 22 - 2 = 20.
    const QRectF knobRect(on ? width() - knob - 2 : 2, 2, knob, knob);
    p.setBrush(on ? Palette::kGreen : Palette::kOffWhite);
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.drawEllipse(knobRect);
    if (hasFocus()) {
        p.setPen(QPen(Palette::kBlue, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius + 2, radius + 2);
    }
}
