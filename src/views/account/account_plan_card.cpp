/*
 * Builds one plan card top to bottom in the constructor: name, price line, feature rows, a
 * stretch, the action, then a savings note on the two premium plans and the ribbon on premium. The
 * plan key and whether the card is current choose the border, the price text, which action is
 * built and which signal it emits: upgradeRequested carries the plan key, contactRequested
 * nothing. describe runs last, so the accessible description sees every child already made.
 * resizeEvent keeps the ribbon, which sits outside the layout, at the right edge.
 */
#include "views/account/account_plan_card.h"

#include "blocs/plans/plan_catalog.h"
#include "views/account/best_value_ribbon.h"
#include "views/account/plan_feature_row.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString outlinedButtonSheet()
{
    return Palette::sheet(QStringLiteral(
        "QPushButton { background: white; color: @blue; border: 1px solid @blue; border-radius: 8px;"
        " font-size: 14px; font-weight: 600; }"
        "QPushButton:hover { background: @lightBlue; }"
        "QPushButton:focus { outline: none; border: 2px solid @blue; }"
        "QPushButton:disabled { background: white; color: @hintGrey; border: 1px solid @border; }"));
}

// The arguments are placed before Palette::sheet sees the text, so @-names passed in, such as
// "@blue", are handled like those written in the sheet.
QString filledButtonSheet(const QString& background, const QString& hover, const QString& text)
{
    return Palette::sheet(
        QStringLiteral("QPushButton { background: %1; color: %3; border: none; border-radius: 8px;"
                       " font-size: 14px; font-weight: bold; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:focus { outline: none; border: 2px solid @focusRing; }")
            .arg(background, hover, text));
}
} // namespace

AccountPlanCard::AccountPlanCard(const QString& planKey, bool isCurrent, QWidget* parent)
    : QFrame(parent), m_planKey(planKey), m_current(isCurrent)
{
    setObjectName(QStringLiteral("accountPlanCard"));
    setProperty("planKey", planKey);
    // Border width and colour come from borderWidth and borderColor, so a current card is gold and
    // 3 wide whatever its plan.
    setStyleSheet(
        QStringLiteral("#accountPlanCard { background: white; border: %1px solid %2; border-radius: 12px; }")
            .arg(borderWidth())
            .arg(Palette::css(borderColor())));
    // With an ignored horizontal hint the layout shares width between cards regardless of their
    // content, but never below 220.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(220);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(10);
    const PlanInfo info = PlanCatalog::getPlanInfo(planKey);
    auto* name = new QLabel(info.name, this);
    name->setObjectName(QStringLiteral("planName"));
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 22px; font-weight: bold; color: @text;")));
    layout->addWidget(name);
    addPriceLine();
    layout->addSpacing(8);

    // Feature rows of the free plan are drawn muted.
    const bool muted = planKey == PlanCatalog::kFree;
    for (const PlanFeature& feature : PlanCatalog::getPlanFeatures(planKey))
        layout->addWidget(new PlanFeatureRow(feature, muted, this));
    // The stretch pushes the action to the bottom, so when cards share a height their actions line
    // up despite different feature counts.
    layout->addStretch(1);
    layout->addSpacing(12);
    addAction();

    if (planKey == PlanCatalog::kPremium || planKey == PlanCatalog::kPremiumPlus) {
        auto* note = new QLabel(QStringLiteral("Save up to 15% with longer plans"), this);
        note->setObjectName(QStringLiteral("savingsNote"));
        note->setTextFormat(Qt::PlainText);
        note->setAlignment(Qt::AlignHCenter);
        note->setStyleSheet(
            Palette::sheet(QStringLiteral("font-size: 12px; font-style: italic; color: @mutedText;")));
        layout->addWidget(note);
    }
    // The ribbon is not in the layout: its constructor places it in the top-right corner and
    // resizeEvent moves it again.
    if (planKey == PlanCatalog::kPremium)
        m_ribbon = new BestValueRibbon(this);
    // Must come last so the texts of the price, features, action and note already exist.
    describe();
}

void AccountPlanCard::describe()
{
    QString name = PlanCatalog::getPlanInfo(m_planKey).name;
    // Example: the premium card is named "<plan name>, BEST VALUE".
    if (m_ribbon)
        name += QStringLiteral(", ") + m_ribbon->text(); // painted, so nothing else tells it
    setAccessibleName(name);
    // The texts in the order they are laid out: price, features, action, note.
    QStringList texts;
    for (const QWidget* child : findChildren<QWidget*>()) {
        QString text;
        // The name label is skipped because it is already the accessible name; empty texts are
        // dropped.
        if (const auto* label = qobject_cast<const QLabel*>(child))
            text = label->objectName() == QLatin1String("planName") ? QString() : label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(child))
            text = button->text();
        if (!text.isEmpty())
            texts << text;
    }
    setAccessibleDescription(texts.join(QStringLiteral(", ")));
}

int AccountPlanCard::borderWidth() const
{
    // Being current wins over being premium: a current premium card gets 3, not 2.
    if (m_current)
        return 3;
    return m_planKey == PlanCatalog::kPremium ? 2 : 1;
}

QColor AccountPlanCard::borderColor() const
{
    // Gold for the current card comes before blue for premium, as in borderWidth.
    if (m_current)
        return Palette::kGold;
    return m_planKey == PlanCatalog::kPremium ? Palette::kBlue : Palette::kBorder;
}

void AccountPlanCard::addPriceLine()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    const QString figureSheet =
        Palette::sheet(QStringLiteral("font-size: 30px; font-weight: bold; color: @blue;"));
    // The custom plan shows "Contact Us" at 24px in place of a price at 30px.
    const bool custom = m_planKey == PlanCatalog::kCustom;
    auto* price = new QLabel(
        custom ? QStringLiteral("Contact Us") : PlanCatalog::getPlanInfo(m_planKey).priceText, this);
    price->setObjectName(QStringLiteral("planPrice"));
    price->setTextFormat(Qt::PlainText);
    price->setStyleSheet(
        custom ? Palette::sheet(QStringLiteral("font-size: 24px; font-weight: bold; color: @blue;"))
               : figureSheet);
    row->addWidget(price, 0, Qt::AlignBottom);
    // "/month" follows only the price of a paid plan other than custom.
    if (!custom && m_planKey != PlanCatalog::kFree) {
        auto* perMonth = new QLabel(QStringLiteral("/month"), this);
        perMonth->setObjectName(QStringLiteral("perMonth"));
        perMonth->setTextFormat(Qt::PlainText);
        perMonth->setStyleSheet(
            Palette::sheet(QStringLiteral("font-size: 14px; color: @mutedText; padding-bottom: 5px;")));
        row->addWidget(perMonth, 0, Qt::AlignBottom);
    }
    row->addStretch();
    // layout() is the QVBoxLayout made in the constructor, so this must run after it exists; the
    // row lands right after the name label.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void AccountPlanCard::addAction()
{
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Custom is checked first, so a current custom card still gets the Contact Us button rather
    // than the Current Plan box.
    if (m_planKey == PlanCatalog::kCustom) {
        auto* contact = new QPushButton(QStringLiteral("Contact Us"), this);
        contact->setObjectName(QStringLiteral("contactUsButton"));
        contact->setStyleSheet(outlinedButtonSheet());
        contact->setFixedHeight(kActionHeight);
        connect(contact, &QPushButton::clicked, this, &AccountPlanCard::contactRequested);
        layout->addWidget(contact);
        m_action = contact;
        return;
    }
    // The current card shows a label, not a button, so m_action stays null for it.
    if (m_current) {
        auto* box = new QLabel(QStringLiteral("Current Plan"), this);
        box->setObjectName(QStringLiteral("currentPlanBox"));
        box->setTextFormat(Qt::PlainText);
        box->setAlignment(Qt::AlignCenter);
        box->setFixedHeight(kActionHeight);
        box->setStyleSheet(
            Palette::sheet(QStringLiteral("#currentPlanBox { background: @headerGrey; border-radius: 8px; "
                                          "color: @bodyText; font-size: 14px;"
                                          " font-weight: bold; }")));
        layout->addWidget(box);
        return;
    }
    // A free card that is not current shows a disabled "Current Plan" button connected to nothing.
    if (m_planKey == PlanCatalog::kFree) {
        auto* current = new QPushButton(QStringLiteral("Current Plan"), this);
        current->setObjectName(QStringLiteral("freePlanButton"));
        current->setStyleSheet(outlinedButtonSheet());
        current->setFixedHeight(kActionHeight);
        current->setEnabled(false);
        layout->addWidget(current);
        m_action = current;
        return;
    }
    auto* upgrade = new QPushButton(QStringLiteral("Upgrade Now"), this);
    upgrade->setObjectName(QStringLiteral("upgradeButton"));
    // The plan name in the accessible name tells the upgrade buttons of different cards apart.
    upgrade->setAccessibleName(QStringLiteral("Upgrade Now to ") + PlanCatalog::getPlanInfo(m_planKey).name);
    upgrade->setFixedHeight(kActionHeight);
    // Premium gets a blue button with white text; the other upgradable plans a gold one with dark
    // text.
    if (m_planKey == PlanCatalog::kPremium)
        upgrade->setStyleSheet(filledButtonSheet(QStringLiteral("@blue"), QStringLiteral("@blueHover"),
                                                 QStringLiteral("white")));
    else
        upgrade->setStyleSheet(filledButtonSheet(QStringLiteral("@gold"), QStringLiteral("@planGoldHover"),
                                                 QStringLiteral("@text")));
    connect(upgrade, &QPushButton::clicked, this, [this] { emit upgradeRequested(m_planKey); });
    layout->addWidget(upgrade);
    m_action = upgrade;
}

void AccountPlanCard::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The ribbon keeps its place only by being moved here, since no layout moves it with the
    // card's width.
    if (m_ribbon)
        m_ribbon->place();
}
