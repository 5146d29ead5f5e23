/*
 * Shows the plan as a pill-shaped badge holding an icon and uppercase text: a black star on gold
 * for premium, or a grey person on the border colour for the free plan. setPremium swaps the icon,
 * text, text colour and fill together. paintEvent then draws that fill behind the two labels.
 */
#include "views/profile/plan_badge.h"

#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

PlanBadge::PlanBadge(QWidget* parent) : QFrame(parent), m_icon(new QLabel(this)), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("planBadge"));
    m_text->setObjectName(QStringLiteral("planBadgeText"));
    m_text->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 5, 14, 5);
    layout->setSpacing(6);
    layout->addWidget(m_icon);
    layout->addWidget(m_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // m_premium is set opposite to the value requested next, because setPremium returns early when
    // nothing changes. This way the call below actually fills the icon, text and m_fill for the
    // free plan.
    m_premium = true; // so that the first call draws
    setPremium(false);
}

void PlanBadge::setPremium(bool premium)
{
    if (premium == m_premium)
        return;
    m_premium = premium;
    const QColor ink = premium ? QColor(Qt::black) : Palette::kIconGrey;
    m_icon->setPixmap(Icons::pixmap(premium ? QStringLiteral("star") : QStringLiteral("person"), ink, 16));
    m_text->setText(premium ? QStringLiteral("PREMIUM") : QStringLiteral("FREE PLAN"));
    // ink.name() gives a #rrggbb string, so the text colour equals the icon's tint, for example
    // #000000 for premium.
    m_text->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; font-weight: bold;").arg(ink.name()));
    m_fill = premium ? Palette::kGold : Palette::kBorder;
    update();
}

QString PlanBadge::text() const
{
    return m_text->text();
}

void PlanBadge::paintEvent(QPaintEvent*)
{
    // A pill: the ends are half circles whatever the height.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    const qreal radius = height() / 2.0;
    p.drawRoundedRect(QRectF(rect()), radius, radius);
}
