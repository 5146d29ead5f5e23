/*
 * A two-step dialog for adding a client. A stacked widget holds the details form on page 0 and the
 * campaign picker on page 1. showStep keeps the title, the page and the buttons in line with
 * m_step, and handleNext checks the required fields before moving on. Campaign state from the
 * owned cubit is passed to the picker through renderCampaigns. values() combines both steps into
 * one NewClient.
 */
#include "views/clients/add_client_dialog.h"

#include "blocs/campaigns/campaigns_cubit.h"
#include "core/error_text.h"
#include "repositories/campaign_repository.h"
#include "views/clients/campaign_selection_view.h"
#include "views/clients/client_form.h"
#include "views/clients/clients_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/message_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

AddClientDialog::AddClientDialog(CampaignsCubit* campaigns, QWidget* parent)
    : QDialog(parent), m_campaigns(campaigns), m_title(new QLabel(this)), m_steps(new QStackedWidget(this)),
      m_form(new ClientForm(this)), m_selection(new CampaignSelectionView(this))
{
    setObjectName(QStringLiteral("addClientDialog"));
    // The dialog becomes the cubit's parent, so the cubit is deleted with it.
    m_campaigns->setParent(this);
    // This is connected before loadCampaigns runs, so the loading state already reaches the
    // picker.
    connect(m_campaigns, &CubitBase::changed, this, &AddClientDialog::renderCampaigns);
    setModal(true);
    setFixedWidth(kWidth);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    ClientsStyle::makeDialogTitle(m_title);
    // Pages are added in step order, so each step number is also its page index.
    m_steps->addWidget(m_form);
    m_steps->addWidget(m_selection);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ClientsStyle::makeTextButton(cancel);
    m_back = new QPushButton(QStringLiteral("Back"), this);
    m_back->setObjectName(QStringLiteral("backButton"));
    ClientsStyle::makeTextButton(m_back);
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("nextButton"));
    ClientsStyle::makeDarkButton(m_next);
    // Connecting to QDialog::reject still calls the override below, because reject is virtual, so
    // Cancel goes through the discard check.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_back, &QPushButton::clicked, this, &AddClientDialog::back);
    connect(m_next, &QPushButton::clicked, this, &AddClientDialog::handleNext);
    DialogKeys::install(this, m_next);
    DiscardChangesGuard::install(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(m_title);
    layout->addWidget(m_steps);
    layout->addLayout(buttons);

    // showStep(0) sets the title and the "Next" text before the first show.
    showStep(0);
    loadCampaigns();
}

void AddClientDialog::showStep(int step)
{
    m_step = step;
    const QString title = step == 0 ? QStringLiteral("Add Client") : QStringLiteral("Assign Campaigns");
    m_title->setText(title);
    setWindowTitle(title);
    m_steps->setCurrentIndex(step);
    // "Back" is shown only on step 1.
    m_back->setVisible(step == 1);
    m_next->setText(step == 0 ? QStringLiteral("Next") : QStringLiteral("Create"));
    // The accessible name follows the text, "Next" or "Create".
    m_next->setAccessibleName(m_next->text());
    if (layout())
        layout()->activate(); // the buttons' new widths at once, not at the next event
}

void AddClientDialog::handleNext()
{
    // On step 1 no further check is made, because choosing campaigns is optional.
    if (m_step == 1) {
        accept();
        return;
    }
    if (!m_form->hasRequiredFields()) {
        // The message is anchored to the parent window when there is one, otherwise to this
        // dialog.
        MessageBar::show(parentWidget() ? parentWidget() : this,
                         QStringLiteral("Please enter name and mobile"));
        return;
    }
    showStep(1);
}

void AddClientDialog::back()
{
    showStep(0);
}

NewClient AddClientDialog::values() const
{
    // Both steps are read whatever the current step is.
    return NewClient{m_form->values(), m_selection->choice().selectedIds()};
}

QCoro::Task<> AddClientDialog::loadCampaigns()
{
    // A failure shows nothing: the step offers no campaigns and the client can be created without any.
    return m_campaigns->loadCampaigns();
}

void AddClientDialog::renderCampaigns()
{
    const CampaignsState& state = m_campaigns->state();
    // While loading, only the spinner state changes and the current list is kept.
    if (std::holds_alternative<CampaignsLoading>(state)) {
        m_selection->setLoading(true);
        return;
    }
    const auto* loaded = std::get_if<CampaignsLoaded>(&state);
    // Any state that is neither loading nor loaded, such as a failure, gives an empty list.
    m_selection->setCampaigns(loaded ? loaded->campaigns : QList<Campaign>{});
    m_selection->setLoading(false);
}

void AddClientDialog::reject()
{
    if (DiscardChangesGuard::allowsClose(this))
        QDialog::reject();
}
