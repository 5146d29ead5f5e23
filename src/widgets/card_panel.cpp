#include "widgets/card_panel.h"

#include <QPainter>
#include <QPainterPath>

CardPanel::CardPanel(QWidget* parent, Content content) : QWidget(parent)
{
    // The shadow falls a little lower than the card: less room above, more below.
    const int inset = content == Content::Padded ? kRadius / 2 : 0;
    setContentsMargins(kShadow + inset, kShadow / 2 + inset, kShadow + inset, kShadow + kShadow / 2 + inset);
}

QRect CardPanel::cardRect() const
{
    return rect().adjusted(kShadow, kShadow / 2, -kShadow, -(kShadow + kShadow / 2));
}

void CardPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(cardRect());
    // A soft shadow: rings of fading grey, widening downwards.
    painter.setPen(Qt::NoPen);
    for (int i = kShadow; i > 0; --i) {
        painter.setBrush(QColor(0, 0, 0, 3 + (kShadow - i)));
        painter.drawRoundedRect(card.adjusted(-i / 2.0, -i / 4.0, i / 2.0, i), kRadius + i / 2.0,
                                kRadius + i / 2.0);
    }
    QPainterPath shape;
    shape.addRoundedRect(card, kRadius, kRadius);
    painter.fillPath(shape, Qt::white);
}
