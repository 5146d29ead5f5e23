/*
 * Builds the account page as a centred column holding the current-plan banner, a heading and a row
 * of plan cards, all drawn from the MyAccountCubit's state. The cubit's changed signal drives
 * render, which skips a state it has already drawn and otherwise rebuilds every card from
 * PlanCatalog::planKeys. Each time the page is shown, it asks the cubit to refresh. A card's
 * upgrade request opens a self-deleting UpgradeDialog whose payment request only posts a message,
 * and its contact request names the support address in the message bar.
 */
#include "views/account/my_account_page.h"

#include "blocs/plans/my_account_cubit.h"
#include "blocs/plans/plan_catalog.h"
#include "blocs/plans/upgrade_pricing.h"
#include "core/apis.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "views/account/account_plan_card.h"
#include "views/account/current_plan_banner.h"
#include "views/account/upgrade_dialog.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/scroll_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

MyAccountPage::MyAccountPage(QWidget* parent)
    : QWidget(parent), m_cubit(new MyAccountCubit(ProvidedObjects::of<AuthRepository>(this), this))
{
    setObjectName(QStringLiteral("myAccountPage"));
    QWidget* content =
        ScrollPage::create(this, QStringLiteral("myAccountContent"), QStringLiteral("headerGrey"));
    // The stretches of weight 1 on each side and the column's weight of 1000 keep the column
    // centred: it takes almost all free width until kMaxWidth, and past that the two stretches
    // split the rest equally.
    auto* centring = new QHBoxLayout(content);
    centring->setContentsMargins(24, 24, 24, 24);
    auto* column = new QWidget(content);
    column->setMaximumWidth(kMaxWidth);
    centring->addStretch(1);
    centring->addWidget(column, 1000);
    centring->addStretch(1);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_banner = new CurrentPlanBanner(column);
    layout->addWidget(m_banner);
    layout->addSpacing(16);
    auto* heading = new QLabel(QStringLiteral("Choose Your Plan"), column);
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignHCenter);
    heading->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 28px; font-weight: bold; color: @text;")));
    layout->addWidget(heading);
    auto* line = new QLabel(QStringLiteral("Select the plan that best fits your needs"), column);
    line->setTextFormat(Qt::PlainText);
    line->setAlignment(Qt::AlignHCenter);
    line->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 15px; color: @iconGrey;")));
    layout->addWidget(line);
    layout->addSpacing(24);
    m_cardsRow = new QHBoxLayout;
    m_cardsRow->setSpacing(20);
    layout->addLayout(m_cardsRow);
    layout->addStretch(1);

    connect(m_cubit, &CubitBase::changed, this, &MyAccountPage::render);
    render();
}

void MyAccountPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_cubit->refresh(); // a later sign-in may have stored another plan
}

void MyAccountPage::render()
{
    const MyAccountState& state = m_cubit->state();
    // m_rendered starts empty, so the first call always draws. Later, an unchanged state, such as
    // a refresh that finds the same plan, leaves the existing cards and their focus untouched.
    if (m_rendered == state)
        return;
    m_rendered = state;
    m_banner->setVisible(state.showsBanner());
    if (state.showsBanner())
        m_banner->render(state);

    // Deleting the cards can delete the focused widget, so the page notes whether focus was inside
    // it and takes focus back afterwards.
    const bool hadFocus = isAncestorOf(focusWidget());
    // Cards are rebuilt rather than updated, so pointers returned by cards() before a render are
    // stale after it.
    for (AccountPlanCard* card : std::as_const(m_cards))
        delete card;
    m_cards.clear();
    for (const QString& key : PlanCatalog::planKeys()) {
        auto* card = new AccountPlanCard(key, state.isCurrent(key), m_cardsRow->parentWidget());
        card->setObjectName(QStringLiteral("accountPlanCard"));
        connect(card, &AccountPlanCard::upgradeRequested, this, &MyAccountPage::openUpgrade);
        connect(card, &AccountPlanCard::contactRequested, this, &MyAccountPage::showContact);
        m_cardsRow->addWidget(card, 1);
        m_cards.append(card);
    }
    if (hadFocus)
        setFocus();
}

void MyAccountPage::openUpgrade(const QString& planKey)
{
    auto* dialog = new UpgradeDialog(planKey, this);
    // open() does not block, so the dialog lives on the heap and frees itself when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(
        dialog, &UpgradeDialog::paymentRequested, this, [this](const QString& duration, double finalPrice) {
            MessageBar::show(this, QStringLiteral("Payment for ") + duration + QStringLiteral(" - ") +
                                       UpgradePricing::money(finalPrice) + QStringLiteral(" coming soon"));
        });
    dialog->open();
}

void MyAccountPage::showContact()
{
    MessageBar::show(this,
                     QStringLiteral("Contact ") + Apis::supportEmail() + QStringLiteral(" for custom plan"));
}
