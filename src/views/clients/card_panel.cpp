#include "views/clients/card_panel.h"

#include <QPainter>
#include <QPainterPath>

CardPanel::CardPanel(QWidget* parent) : QWidget(parent)
{
    // The table's header and rows stay inside the rounded corners.
    const int inset = kShadow + kRadius / 2;
    setContentsMargins(inset, inset, inset, inset);
}

void CardPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kShadow, kShadow - 2, -kShadow, -kShadow - 2);
    // A soft shadow: a few widening translucent outlines, a little lower than the card.
    painter.setPen(Qt::NoPen);
    for (int i = kShadow; i >= 1; --i) {
        QColor shade(0, 0, 0, 3 + (kShadow - i));
        painter.setBrush(shade);
        painter.drawRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), kRadius + i, kRadius + i);
    }
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(card, kRadius, kRadius);
}
