/*
 * Paints a white rounded card with a soft shadow. The contents margins reserve room for that
 * shadow, and paintEvent draws it under the card.
 */
#include "views/campaigns/campaigns_panel.h"

#include <QPainter>
#include <QPainterPath>

CampaignsPanel::CampaignsPanel(QWidget* parent) : QWidget(parent)
{
    // With kShadow 8 the margins are 8 left and right, 4 on top and 12 at the bottom, which leaves
    // the shadow room below the card.
    setContentsMargins(kShadow, kShadow / 2, kShadow, kShadow + kShadow / 2);
}

void CampaignsPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(contentsRect());
    // A soft shadow, a little lower than the card: rings of fading grey.
    painter.setPen(Qt::NoPen);
    for (int i = kShadow; i > 0; --i) {
        // Alpha runs from 3 on the outermost ring (i = 8) to 10 on the innermost; the rings
        // overlap, so the shadow darkens toward the card.
        painter.setBrush(QColor(0, 0, 0, 3 + (kShadow - i)));
        painter.drawRoundedRect(card.adjusted(-i / 2.0, -i / 4.0, i / 2.0, i), kRadius + i / 2.0,
                                kRadius + i / 2.0);
    }
    QPainterPath shape;
    shape.addRoundedRect(card, kRadius, kRadius);
    painter.fillPath(shape, Qt::white);
}
