/*
 * Builds the campaigns screen: a header with "Add Campaign", then a stacked widget whose page
 * follows the cubit's state, and the flows that start from the table's row actions. render runs
 * once in the constructor and again on every cubit change. Dialogs are created with
 * WA_DeleteOnClose and shown with open(), and their results arrive through signals. Creating,
 * deleting, editing and exporting await the cubit in coroutines, and each one holds a QPointer to
 * the view and checks it after every co_await, because the view may be destroyed while the work is
 * pending.
 */
#include "views/campaigns/campaigns_view.h"

#include "blocs/campaigns/campaign_email_sender.h"
#include "blocs/campaigns/campaign_members_cubit.h"
#include "blocs/campaigns/campaign_sms_cubit.h"
#include "blocs/campaigns/campaigns_cubit.h"
#include "blocs/export/csv_export.h"
#include "core/error_text.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "repositories/campaign_repository.h"
#include "repositories/gateway_repository.h"
#include "repositories/service_client.h"
#include "repositories/user_repository.h"
#include "views/campaigns/add_campaign_dialog.h"
#include "views/campaigns/campaign_find_bar.h"
#include "views/campaigns/campaigns_style.h"
#include "views/campaigns/campaigns_table.h"
#include "views/campaigns/campaigns_table_model.h"
#include "views/campaigns/edit_campaign_dialog.h"
#include "views/campaigns/send_campaign_email_dialog.h"
#include "views/campaigns/send_campaign_sms_dialog.h"
#include "views/campaigns/super_admin_add_campaign_dialog.h"
#include "widgets/card_panel.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/export_options_dialog.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/screen_shortcuts.h"
#include "widgets/spinner_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Plain text keeps any markup characters in an error message literal. The label is used for both
// the error page and the empty page.
QLabel* centredText(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 15px; color: @iconGrey;")));
    return label;
}
} // namespace

// Members are initialised in declaration order, so m_model exists before m_table is built on it.
// The repositories are looked up above parent, not above this widget.
CampaignsView::CampaignsView(CampaignsCubit& cubit, QWidget* parent)
    : QWidget(parent), m_cubit(cubit), m_auth(ProvidedObjects::of<AuthRepository>(parent)),
      m_campaigns(ProvidedObjects::of<CampaignRepository>(parent)), m_pages(new QStackedWidget(this)),
      m_error(centredText(QStringLiteral("errorText"), this)), m_model(new CampaignsTableModel(this)),
      m_table(new CampaignsTable(m_model, this))
{
    setObjectName(QStringLiteral("campaignsView"));
    auto* loading = new QWidget(this);
    auto* centre = new QGridLayout(loading);
    auto* spinner = new SpinnerWidget(40, Palette::kBlue, loading);
    spinner->setObjectName(QStringLiteral("campaignsProgress"));
    centre->addWidget(spinner, 0, 0, Qt::AlignCenter);
    auto* empty = centredText(QStringLiteral("emptyText"), this);
    empty->setText(QStringLiteral("No campaigns available"));
    auto* panel = new CardPanel(this, CardPanel::Content::Flush);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_table);

    // The pages go in at the Page enum values, so a stack index equals its enum value, which
    // currentPage relies on.
    m_pages->insertWidget(InitialPage, new QWidget(this));
    m_pages->insertWidget(LoadingPage, loading);
    m_pages->insertWidget(ErrorPage, m_error);
    m_pages->insertWidget(EmptyPage, empty);
    m_pages->insertWidget(TablePage, panel);

    auto* layout = new QVBoxLayout(this);
    // The sides and the bottom shrink by CardPanel::kShadow. The header and the find bar add
    // kShadow back on their sides, so their content keeps the full 24-pixel inset.
    layout->setContentsMargins(24 - CardPanel::kShadow, 24, 24 - CardPanel::kShadow, 24 - CardPanel::kShadow);
    layout->setSpacing(16);
    layout->addWidget(buildHeader());
    layout->addWidget(m_pages, 1);

    connect(&m_cubit, &CubitBase::changed, this, &CampaignsView::render);
    connect(m_table, &CampaignsTable::actionRequested, this, &CampaignsView::onAction);
    // The row comes from the table and may be out of range for the model's current rows, so it is
    // checked before campaignAt.
    connect(m_table, &CampaignsTable::exportMembersRequested, this, [this](int row) {
        if (row >= 0 && row < m_model->rowCount())
            showExportMembersDialog(m_model->campaignAt(row));
    });
    // Shows the page for whatever state the cubit already holds, because changed will only fire on
    // later changes.
    render();
}

QWidget* CampaignsView::buildHeader()
{
    auto* header = new QWidget(this);
    auto* title = new QLabel(QStringLiteral("Campaigns"), header);
    title->setObjectName(QStringLiteral("campaignsTitle"));
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 26px; font-weight: bold; color: @text;")));
    auto* add = new QPushButton(Icons::icon(QStringLiteral("add"), Qt::white), QStringLiteral("Add Campaign"),
                                header);
    add->setObjectName(QStringLiteral("addCampaignButton"));
    CampaignsStyle::makeDarkButton(add);
    connect(add, &QPushButton::clicked, this, &CampaignsView::showAddCampaignDialog);
    ScreenShortcuts::markAdd(add, QStringLiteral("Add Campaign"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(CardPanel::kShadow, 0, CardPanel::kShadow, 0);
    row->addWidget(title);
    row->addStretch();
    row->addWidget(add);
    return header;
}

void CampaignsView::showFinder(CampaignFinderCubit& finder)
{
    m_findBar = new CampaignFindBar(finder, m_table, this);
    m_findBar->setContentsMargins(CardPanel::kShadow, 0, CardPanel::kShadow, 0);
    // Index 1 puts the bar between the header (index 0) and the pages. The cast relies on the
    // layout being the QVBoxLayout made in the constructor.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_findBar);
    setTabOrder(m_findBar->directionButton(), m_table);
}

CampaignsView::Page CampaignsView::currentPage() const
{
    // The cast is valid only because the pages were inserted in enum order.
    return Page(m_pages->currentIndex());
}

void CampaignsView::render()
{
    const CampaignsState& state = m_cubit.state();
    if (std::holds_alternative<CampaignsInitial>(state)) {
        m_pages->setCurrentIndex(InitialPage);
    } else if (std::holds_alternative<CampaignsLoading>(state)) {
        m_pages->setCurrentIndex(LoadingPage);
    } else if (const auto* error = std::get_if<CampaignsError>(&state)) {
        m_error->setText(QStringLiteral("Error: ") + error->message);
        m_pages->setCurrentIndex(ErrorPage);
    } else if (const auto* loaded = std::get_if<CampaignsLoaded>(&state)) {
        // The finder may have shown this very list already, searched and sorted.
        if (!m_model->campaigns().isSharedWith(loaded->campaigns) || loaded->campaigns.isEmpty())
            m_model->setCampaigns(loaded->campaigns);
        // The model is reset only when the loaded list does not share its data with the list the
        // model already holds, or when the list is empty; the empty case also drops any finder
        // rows set through setRows. An empty list then shows EmptyPage instead of an empty table.
        m_pages->setCurrentIndex(loaded->campaigns.isEmpty() ? EmptyPage : TablePage);
    }
}

void CampaignsView::onAction(CampaignAction action, int row)
{
    // row is a view row; campaignAt maps it through the finder's rows when those are shown.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Copied by value so the campaign stays valid even if the model is reset while the action
    // runs.
    const Campaign campaign = m_model->campaignAt(row);
    switch (action) {
    case CampaignAction::SendSms:
        showSendCampaignSmsDialog(campaign);
        break;
    case CampaignAction::SendEmail:
        showSendCampaignEmailDialog(campaign);
        break;
    case CampaignAction::Edit:
        // Only the id is passed: the edit flow fetches the full campaign first.
        showEditCampaignDialog(campaign.id);
        break;
    case CampaignAction::Delete:
        confirmDeleteCampaign(campaign);
        break;
    }
}

bool CampaignsView::isSuperAdmin() const
{
    // When no user is signed in, the user is treated as not a super admin.
    const std::optional<User> user = m_auth.getUser();
    return user && user->isSuperAdmin();
}

void CampaignsView::showAddCampaignDialog()
{
    QDialog* dialog = nullptr;
    // A super admin's member list is read through a UserRepository built on the ServiceClient;
    // everyone else's is read through the CampaignRepository. Both dialogs send their result to
    // createCampaign.
    if (isSuperAdmin()) {
        auto* members = new CampaignMembersCubit(
            std::make_unique<UserRepository>(ProvidedObjects::of<ServiceClient>(this)));
        auto* admin = new SuperAdminAddCampaignDialog(members, this);
        connect(admin, &SuperAdminAddCampaignDialog::completed, this, &CampaignsView::createCampaign);
        dialog = admin;
    } else {
        auto* business = new AddCampaignDialog(new CampaignMembersCubit(m_campaigns), this);
        connect(business, &AddCampaignDialog::completed, this, &CampaignsView::createCampaign);
        dialog = business;
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

QCoro::Task<> CampaignsView::createCampaign(AddCampaignResult result)
{
    QPointer<CampaignsView> self(this);
    // A super admin's chosen user ids go to the service as "client_ids" too.
    const bool created = co_await m_cubit.createCampaign(result.name, result.memberIds);
    // A success message shows only if the view still exists and the cubit reports that the
    // campaign was created.
    if (self && created)
        MessageBar::show(this, QStringLiteral("Campaign created successfully"), MessageBar::Kind::Success);
}

QCoro::Task<> CampaignsView::showEditCampaignDialog(qint64 campaignId)
{
    QPointer<CampaignsView> self(this);
    // The list carries no members: the dialog needs the campaign as fetched by id.
    std::optional<Campaign> campaign = co_await m_cubit.fetchCampaign(campaignId);
    // No dialog opens if the view was destroyed during the fetch or the campaign could not be
    // read.
    if (!self || !campaign)
        co_return;
    auto* dialog = new EditCampaignDialog(std::move(*campaign), new CampaignMembersCubit(m_campaigns), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A successful save reloads the list, and the reload re-renders the view through the cubit's
    // changed signal.
    connect(dialog, &EditCampaignDialog::saved, this, [this] {
        m_cubit.loadCampaigns();
        MessageBar::show(this, QStringLiteral("Campaign updated successfully"), MessageBar::Kind::Success);
    });
    dialog->open();
}

void CampaignsView::confirmDeleteCampaign(const Campaign& campaign)
{
    auto* dialog = new ConfirmDeleteDialog(QStringLiteral("Delete Campaign"),
                                           ConfirmDeleteDialog::quotedQuestion(campaign.name), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda captures the id by value, because the campaign reference may not outlive this
    // call.
    connect(dialog, &QDialog::accepted, this, [this, id = campaign.id] { deleteCampaign(id); });
    dialog->open();
}

QCoro::Task<> CampaignsView::deleteCampaign(qint64 id)
{
    QPointer<CampaignsView> self(this);
    const bool deleted = co_await m_cubit.deleteCampaign(id);
    // Same pattern as createCampaign: the message shows only for a live view and a successful
    // delete.
    if (self && deleted)
        MessageBar::show(this, QStringLiteral("Campaign deleted successfully"), MessageBar::Kind::Success);
}

void CampaignsView::showSendCampaignEmailDialog(const Campaign& campaign)
{
    // Each dialog gets its own email sender, bound to this campaign's id.
    auto* dialog =
        new SendCampaignEmailDialog(campaign, new CampaignEmailSender(m_campaigns, campaign.id), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        MessageBar::show(this, QStringLiteral("Email sent to all campaign members"),
                         MessageBar::Kind::Success);
    });
    dialog->open();
}

void CampaignsView::showSendCampaignSmsDialog(const Campaign& campaign)
{
    auto* cubit = new CampaignSmsCubit(GatewayRepository(ProvidedObjects::of<ServiceClient>(this)),
                                       m_campaigns, campaign.id);
    auto* dialog = new SendCampaignSmsDialog(campaign, cubit, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // When the dialog reports a started job, the message says sending has started rather than that
    // the SMS was sent. The dialog pointer is still valid when accepted is emitted.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        MessageBar::show(this,
                         dialog->startedJob() ? QStringLiteral("Sending started")
                                              : QStringLiteral("SMS sent to all campaign members"),
                         MessageBar::Kind::Success);
    });
    dialog->open();
}

void CampaignsView::showExportMembersDialog(const Campaign& campaign)
{
    // Only the first 60 characters are kept, and any character other than a letter, digit, '-' or
    // '_' becomes '-'. For example, "Spring Sale!" suggests "Spring-Sale--members.csv", and an
    // empty name suggests "campaign-members.csv".
    QString fileName = campaign.name.left(60);
    for (QChar& c : fileName)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'-';
    auto* dialog = new ExportOptionsDialog(QStringLiteral("Export Members"),
                                           (fileName.isEmpty() ? QStringLiteral("campaign") : fileName) +
                                               QStringLiteral("-members.csv"),
                                           {}, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The id is copied so the lambda does not hold the caller's campaign reference.
    const qint64 id = campaign.id;
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, id] { exportMembers(id, dialog->path(), dialog->withByteOrderMark()); });
    dialog->open();
}

QCoro::Task<> CampaignsView::exportMembers(qint64 campaignId, QString path, bool withByteOrderMark)
{
    QPointer<CampaignsView> self(this);
    // The list carries no members: the campaign is fetched by id.
    std::optional<Campaign> campaign = co_await m_cubit.fetchCampaign(campaignId);
    // The view may have been destroyed during the fetch; the same check follows the write below.
    if (!self)
        co_return;
    if (!campaign) {
        MessageBar::showError(this, QStringLiteral("Could not read the campaign's members"));
        co_return;
    }
    // A campaign without a clients list exports an empty file. The count is taken before the
    // members are moved into the export.
    QList<Client> members = campaign->clients.value_or(QList<Client>{});
    const qsizetype count = members.size();
    const QString error = co_await CsvExport::clients(path, std::move(members), withByteOrderMark);
    if (!self)
        co_return;
    // An empty error string from the export means the file was written.
    if (error.isEmpty())
        MessageBar::show(this, QStringLiteral("Exported %1 members").arg(count), MessageBar::Kind::Success);
    else
        MessageBar::showError(this, error);
}
