/*
 * Owns a PlansCubit built on the provided ServiceClient and shows its state in a stacked widget.
 * Page 0 is a spinner shown while loading; the other page is the card list. render runs on every
 * cubit change. It rebuilds the cards only when the plan list differs from the one last built
 * (m_shown), disables every Edit button while an update runs, and switches pages. editPlan opens
 * an EditPlanDialog whose saved values go to updatePlan. On success, updatePlan announces it and
 * reloads through loadPlans. Both coroutines use a QPointer so they stop if the screen is
 * destroyed while they wait.
 */
#include "views/plans/plan_management_screen.h"

#include "blocs/plans/plans_cubit.h"
#include "core/provided_objects.h"
#include "repositories/service_client.h"
#include "views/plans/edit_plan_dialog.h"
#include "views/plans/plan_card.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/scroll_page.h"
#include "widgets/spinner_widget.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

PlanManagementScreen::PlanManagementScreen(QWidget* parent)
    : QWidget(parent), m_cubit(new PlansCubit(ProvidedObjects::of<ServiceClient>(this), this))
{
    setObjectName(QStringLiteral("planManagementScreen"));
    QWidget* content =
        ScrollPage::create(this, QStringLiteral("planManagementContent"), QStringLiteral("headerGrey"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(8);

    auto* title = new QLabel(QStringLiteral("Plan Management"), content);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 26px; font-weight: bold; color: @text;")));
    layout->addWidget(title);
    auto* subtitle =
        new QLabel(QStringLiteral("Manage pricing and limits for all subscription plans"), content);
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 14px; color: @iconGrey;")));
    layout->addWidget(subtitle);
    layout->addSpacing(16);

    m_pages = new QStackedWidget(content);
    auto* loadingPage = new QWidget(m_pages);
    auto* loadingLayout = new QVBoxLayout(loadingPage);
    loadingLayout->setContentsMargins(0, 48, 0, 48);
    auto* spinner = new SpinnerWidget(40, Palette::kBlue, loadingPage);
    spinner->setObjectName(QStringLiteral("plansSpinner"));
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    loadingLayout->addStretch();
    // The loading page is added first, so it is index 0, which render relies on.
    m_pages->addWidget(loadingPage);

    m_cardsPage = new QWidget(m_pages);
    m_cardsPage->setObjectName(QStringLiteral("planCards"));
    m_cardsLayout = new QVBoxLayout(m_cardsPage);
    m_cardsLayout->setContentsMargins(0, 0, 0, 0);
    m_cardsLayout->setSpacing(16);
    // This trailing stretch keeps the cards packed at the top; rebuildCards inserts every card
    // before it.
    m_cardsLayout->addStretch();
    m_pages->addWidget(m_cardsPage);
    layout->addWidget(m_pages, 1);

    connect(m_cubit, &CubitBase::changed, this, &PlanManagementScreen::render);
    // Drawn once before the load starts, and after that on each cubit change.
    render();
    loadPlans();
}

const PlansState& PlanManagementScreen::state() const
{
    return m_cubit->state();
}

void PlanManagementScreen::render()
{
    const PlansState& s = m_cubit->state();
    // Comparing the lists keeps the existing cards, and any focus on their buttons, when only the
    // loading or updating flags change.
    if (s.plans != m_shown)
        rebuildCards(s.plans);
    for (PlanCard* card : std::as_const(m_cards))
        card->editButton()->setEnabled(!s.updating);
    QWidget* page = s.loading ? m_pages->widget(0) : m_cardsPage;
    if (m_pages->currentWidget() == page)
        return;
    // Focus never stays on a page that goes away.
    const bool hadFocus = m_pages->currentWidget() && m_pages->currentWidget()->isAncestorOf(focusWidget());
    m_pages->setCurrentWidget(page);
    if (hadFocus)
        setFocus();
}

void PlanManagementScreen::rebuildCards(const QList<Plan>& plans)
{
    for (PlanCard* card : std::as_const(m_cards))
        card->deleteLater();
    m_cards.clear();
    for (const Plan& plan : plans) {
        auto* card = new PlanCard(plan, m_cardsPage);
        connect(card, &PlanCard::editRequested, this, &PlanManagementScreen::editPlan);
        // count() - 1 places each card just before the stretch, keeping the list's order. For
        // example, with the stretch and two new cards already in place, count() is 3, so the third
        // card goes to index 2. Old cards still awaiting deletion are counted too, which is
        // harmless.
        m_cardsLayout->insertWidget(m_cardsLayout->count() - 1, card);
        m_cards.append(card);
    }
    m_shown = plans;
}

QCoro::Task<> PlanManagementScreen::loadPlans()
{
    QPointer<PlanManagementScreen> self(this);
    const ActionResult result = co_await m_cubit->loadPlans();
    // After the await the screen may be gone; the QPointer is then null and nothing more is
    // touched.
    if (!self)
        co_return;
    if (result.failed())
        MessageBar::showError(this, QStringLiteral("Failed to load plans: ") + result.error);
}

void PlanManagementScreen::editPlan(const Plan& plan)
{
    // No editor opens during an update, matching the Edit buttons disabled by render.
    if (m_cubit->state().updating)
        return;
    auto* dialog = new EditPlanDialog(plan, this);
    // The dialog deletes itself when closed. open() shows it window-modal and returns at once, so
    // editPlan does not block.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Only the id is captured, since the plan reference need not outlive this call.
    const qint64 id = plan.id;
    connect(dialog, &EditPlanDialog::saved, this,
            [this, id](const PlanEdit& values) { updatePlan(id, values); });
    dialog->open();
}

QCoro::Task<> PlanManagementScreen::updatePlan(qint64 id, PlanEdit values)
{
    QPointer<PlanManagementScreen> self(this);
    const ActionResult result = co_await m_cubit->updatePlan(id, values);
    if (!self)
        co_return;
    // Success and failure are tested separately; a result that is neither shows no message.
    if (result.succeeded()) {
        MessageBar::show(this, QStringLiteral("Plan updated successfully"), MessageBar::Kind::Success);
        // The reload is awaited, so the new plans arrive through render like any other load.
        co_await loadPlans();
    } else if (result.failed()) {
        MessageBar::showError(this, QStringLiteral("Failed to update: ") + result.error);
    }
}
