/*
 * A dialog that puts a fixed set of client ids into a campaign, either a new one named in a text
 * field or an existing one picked from a combo box. The mode decides which of the two widgets is
 * created, and the other pointer stays null. Every change from the owned cubit goes through
 * render, which updates the progress and error labels, the button's loading state and the campaign
 * list. run starts the cubit's request and accepts only on success. The destructor closes the
 * cubit.
 */
#include "views/clients/audience_dialog.h"

#include "blocs/clients/audience_cubit.h"
#include "views/clients/clients_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/loading_button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// This is the maximum length applied to the new campaign's name field.
constexpr int kMaxCampaignName = 255;

// Plain text format keeps names and error messages from being read as rich text, and word wrap
// lets long lines fit the dialog's width.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}
} // namespace

// The primary button is made in the initializer, before the field. The tab order and the focus
// handling below make up for that.
AudienceDialog::AudienceDialog(Mode mode, AudienceCubit* cubit, QList<qint64> clientIds, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_cubit(cubit), m_clientIds(std::move(clientIds)),
      m_progress(plainLabel(QString(), this)), m_error(plainLabel(QString(), this)),
      m_primary(new LoadingButton(
          mode == Mode::CreateCampaign ? QStringLiteral("Create") : QStringLiteral("Add"), this))
{
    // The dialog becomes the cubit's parent, so it is deleted with the dialog.
    m_cubit->setParent(this);
    const bool create = mode == Mode::CreateCampaign;
    const QString title = create ? QStringLiteral("Create campaign from these clients")
                                 : QStringLiteral("Add these clients to campaign");
    setObjectName(create ? QStringLiteral("createCampaignFromClientsDialog")
                         : QStringLiteral("addClientsToCampaignDialog"));
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(420);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* heading = plainLabel(title, this);
    ClientsStyle::makeDialogTitle(heading);
    // Exactly one id gives "1 client". Any other count, 0 included, gives "%1 clients".
    const QString count = m_clientIds.size() == 1 ? QStringLiteral("1 client")
                                                  : QStringLiteral("%1 clients").arg(m_clientIds.size());
    auto* intro = plainLabel(create ? count + QStringLiteral(" will be the new campaign's members.")
                                    : count + QStringLiteral(" will be added to the campaign you choose."),
                             this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addWidget(intro);
    // Only one of m_name and m_campaign is created. render, showEvent and run choose their path by
    // which one exists or by the mode.
    if (create) {
        auto* label = plainLabel(QStringLiteral("Campaign name"), this);
        m_name = new QLineEdit(this);
        m_name->setObjectName(QStringLiteral("campaignNameField"));
        m_name->setAccessibleName(QStringLiteral("Campaign name"));
        m_name->setMaxLength(kMaxCampaignName);
        label->setBuddy(m_name);
        layout->addWidget(label);
        layout->addWidget(m_name);
    } else {
        auto* label = plainLabel(QStringLiteral("Campaign"), this);
        m_campaign = new QComboBox(this);
        m_campaign->setObjectName(QStringLiteral("campaignBox"));
        m_campaign->setAccessibleName(QStringLiteral("Campaign"));
        label->setBuddy(m_campaign);
        layout->addWidget(label);
        layout->addWidget(m_campaign);
    }
    m_progress->setObjectName(QStringLiteral("progressText"));
    m_error->setObjectName(QStringLiteral("errorText"));
    m_error->setStyleSheet(QStringLiteral("color: #c62828;"));
    layout->addWidget(m_progress);
    layout->addWidget(m_error);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    ClientsStyle::makeTextButton(cancel);
    m_primary->setObjectName(QStringLiteral("primaryButton"));
    ClientsStyle::makeDarkButton(m_primary);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_primary, &QPushButton::clicked, this, &AudienceDialog::run);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_primary);
    layout->addLayout(buttons);
    // The field first, then "Cancel" and the primary button, whatever the order they were made in.
    QWidget* field = create ? static_cast<QWidget*>(m_name) : static_cast<QWidget*>(m_campaign);
    setTabOrder(field, cancel);
    setTabOrder(cancel, m_primary);
    DialogKeys::install(this, m_primary);

    connect(m_cubit, &CubitBase::changed, this, &AudienceDialog::render);
    // render runs once before any state change, so the empty labels are hidden and the button
    // matches the initial state.
    render();
    // Only the add mode needs the list of existing campaigns.
    if (!create)
        m_cubit->loadCampaigns();
}

AudienceDialog::~AudienceDialog()
{
    // The cubit is a child of the dialog and still exists here, because children are deleted only
    // after this body runs.
    m_cubit->close();
}

void AudienceDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog opens with the focus in its field (the primary button was made first).
    if (m_name)
        m_name->setFocus(Qt::OtherFocusReason);
    else
        m_campaign->setFocus(Qt::OtherFocusReason);
}

QString AudienceDialog::summary() const
{
    return m_cubit->state().summary;
}

void AudienceDialog::render()
{
    const AudienceState& state = m_cubit->state();
    m_progress->setText(state.progress);
    // Empty labels are hidden so that they leave no gap in the layout.
    m_progress->setVisible(!state.progress.isEmpty());
    m_error->setText(state.error.isEmpty() ? QString() : QStringLiteral("Error: ") + state.error);
    m_error->setVisible(!state.error.isEmpty());
    m_primary->setLoading(state.busy);
    if (m_campaign) {
        // The chosen campaign is kept across a reload. For example, if id 7 was chosen and
        // reappears at index 2, index 2 is selected; if it is gone, index 0 is.
        const qint64 chosen = m_campaign->currentData().toLongLong();
        // The combo box is rebuilt only when its item count differs from the state's list.
        if (m_campaign->count() != state.campaigns.size()) {
            m_campaign->clear();
            for (const Campaign& campaign : state.campaigns)
                m_campaign->addItem(campaign.name, campaign.id);
            const int at = m_campaign->findData(chosen);
            m_campaign->setCurrentIndex(at < 0 ? 0 : at);
        }
        // In add mode, the button stays disabled while busy or while there is no campaign to
        // choose.
        m_primary->setEnabled(!state.busy && m_campaign->count() > 0);
    }
}

void AudienceDialog::run()
{
    // The QPointer makes finish do nothing if the dialog is destroyed before the request
    // completes.
    QPointer<AudienceDialog> self(this);
    auto finish = [self](const ActionResult& result) {
        // A failure leaves the dialog open, and render shows the error from the state.
        if (self && result.succeeded())
            self->accept();
    };
    if (m_mode == Mode::CreateCampaign) {
        QCoro::connect(m_cubit->createCampaign(m_name->text(), m_clientIds), this, finish);
    } else {
        // With no campaign chosen, nothing is sent.
        if (m_campaign->currentIndex() < 0)
            return;
        QCoro::connect(m_cubit->addToCampaign(m_campaign->currentData().toLongLong(), m_clientIds), this,
                       finish);
    }
}
