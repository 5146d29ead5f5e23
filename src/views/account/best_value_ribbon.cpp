#include "views/account/best_value_ribbon.h"

#include "widgets/brand.h"

#include <QPainter>
#include <QPainterPath>

BestValueRibbon::BestValueRibbon(QWidget* card) : QWidget(card)
{
    setObjectName(QStringLiteral("bestValueRibbon"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kSize, kSize);
    place();
    raise();
}

QString BestValueRibbon::text() const
{
    return QStringLiteral("BEST VALUE");
}

void BestValueRibbon::place()
{
    if (parentWidget())
        move(parentWidget()->width() - kSize, 0);
}

void BestValueRibbon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card's outline in this corner: its rounded top-right corner, so the band ends inside the card.
    QPainterPath card;
    card.addRoundedRect(QRectF(-kSize, 0, 2 * kSize, 2 * kSize), kCornerRadius, kCornerRadius);
    painter.setClipPath(card);

    constexpr qreal kBand = 26;
    constexpr qreal kOffset = 34; // how far the band's middle sits from the corner, along each edge
    painter.translate(width() - kOffset, kOffset);
    painter.rotate(45);
    const QRectF band(-kSize, -kBand / 2, 2 * kSize, kBand);
    painter.fillRect(band, Brand::gradient(band));
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, text());
}
