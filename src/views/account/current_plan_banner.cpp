/*
 * Shows a gold star, the plan line and an optional expiry line; the constructor builds the layout
 * once and render rewrites both labels from each MyAccountState. planName maps every plan type
 * outside premium plus, premium and custom to the free plan's name. The accessors read back what
 * render last set.
 */
#include "views/account/current_plan_banner.h"

#include "blocs/plans/plan_catalog.h"
#include "core/date_format.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CurrentPlanBanner::CurrentPlanBanner(QWidget* parent)
    : QFrame(parent), m_plan(new QLabel(this)), m_validUntil(new QLabel(this))
{
    setObjectName(QStringLiteral("currentPlanBanner"));
    setStyleSheet(Palette::sheet(QStringLiteral("#currentPlanBanner { background: @planBannerFill; border: "
                                                "2px solid @gold; border-radius: 12px; }")));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);
    auto* star = new QLabel(this);
    star->setObjectName(QStringLiteral("bannerStar"));
    star->setPixmap(Icons::pixmap(QStringLiteral("star"), Palette::kGold, 48));
    layout->addWidget(star);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_plan->setObjectName(QStringLiteral("bannerPlan"));
    m_plan->setTextFormat(Qt::PlainText);
    m_plan->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 20px; font-weight: bold; color: @text;")));
    texts->addWidget(m_plan);
    m_validUntil->setObjectName(QStringLiteral("bannerValidUntil"));
    m_validUntil->setTextFormat(Qt::PlainText);
    m_validUntil->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 14px; color: @iconGrey;")));
    texts->addWidget(m_validUntil);
    layout->addLayout(texts, 1);
}

QString CurrentPlanBanner::planName(const QString& planType)
{
    // Any other type, unknown ones included, falls back to the free plan's name.
    if (planType == PlanCatalog::kPremiumPlus || planType == PlanCatalog::kPremium ||
        planType == PlanCatalog::kCustom)
        return PlanCatalog::getPlanInfo(planType).name;
    return PlanCatalog::getPlanInfo(PlanCatalog::kFree).name;
}

void CurrentPlanBanner::render(const MyAccountState& state)
{
    m_plan->setText(QStringLiteral("Current Plan: ") + planName(state.planType));
    if (state.premiumExpiresAt) {
        // Built once and reused by every render; the pattern gives an abbreviated month, a
        // two-digit day and a four-digit year.
        static const DateFormat format(u"MMM dd, yyyy");
        m_validUntil->setText(QStringLiteral("Valid until ") + format.format(*state.premiumExpiresAt));
        m_validUntil->show();
    } else {
        // Cleared and hidden so a later state with no end shows no date from an earlier one.
        m_validUntil->clear();
        m_validUntil->hide();
    }
}

QString CurrentPlanBanner::planText() const
{
    return m_plan->text();
}

QString CurrentPlanBanner::validUntilText() const
{
    // isHidden reflects render's own hide, whether or not the banner itself is on screen;
    // isVisible would also be false while the banner is not shown.
    return m_validUntil->isHidden() ? QString() : m_validUntil->text();
}
