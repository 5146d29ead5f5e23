/*
 * Builds the clients screen: a header with Import, Export and Add Client over a ClientsContent
 * area that renders the ClientsCubit state, and runs the flow behind each button and each table
 * row action. Each dialog opened here is created on the heap with delete-on-close, opened without
 * blocking, and its accepted signal starts the follow-up. Follow-ups that await the cubit or the
 * CSV writer are coroutines that check a QPointer, because the view can be destroyed while they
 * wait. showFinder is called later to add the find bar, sorting and bulk actions; until then
 * m_findBar and m_shownActions stay null. The Export button's enabled state comes from render()
 * and also marks an export in progress.
 */
#include "views/clients/clients_view.h"

#include "blocs/campaigns/campaigns_cubit.h"
#include "blocs/clients/client_email_sender.h"
#include "blocs/clients/clients_cubit.h"
#include "blocs/export/csv_export.h"
#include "blocs/gateway/send_sms_cubit.h"
#include "blocs/home/home_cubit.h"
#include "blocs/import/import_preview_cubit.h"
#include "blocs/messaging/bulk_recipients_handoff.h"
#include "core/error_text.h"
#include "core/provided_objects.h"
#include "repositories/campaign_repository.h"
#include "repositories/client_repository.h"
#include "repositories/gateway_repository.h"
#include "repositories/service_client.h"
#include "views/clients/add_client_dialog.h"
#include "views/clients/client_find_bar.h"
#include "views/clients/clients_content.h"
#include "views/clients/clients_style.h"
#include "views/clients/clients_table.h"
#include "views/clients/clients_table_model.h"
#include "views/clients/clients_table_sorting.h"
#include "views/clients/edit_client_dialog.h"
#include "views/clients/import_dialog.h"
#include "views/clients/import_run_dialog.h"
#include "views/clients/send_email_dialog.h"
#include "views/clients/shown_clients_actions.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/export_options_dialog.h"
#include "widgets/heading_row_layout.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/screen_shortcuts.h"
#include "widgets/send_sms_dialog.h"

#include <QAbstractProxyModel>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

ClientsView::ClientsView(ClientsCubit& cubit, QWidget* parent)
    : QWidget(parent), m_cubit(cubit), m_campaigns(ProvidedObjects::of<CampaignRepository>(parent)),
      m_addButton(new QPushButton(QStringLiteral("Add Client"), this)),
      m_importButton(new QPushButton(QStringLiteral("Import"), this)),
      m_exportButton(new QPushButton(QStringLiteral("Export"), this)), m_content(new ClientsContent(this))
{
    setObjectName(QStringLiteral("clientsView"));
    auto* title = new QLabel(QStringLiteral("Clients"), this);
    title->setObjectName(QStringLiteral("clientsTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 26px; font-weight: bold; color: @text;")));
    m_addButton->setObjectName(QStringLiteral("addClientButton"));
    m_addButton->setAccessibleName(QStringLiteral("Add Client"));
    m_addButton->setIcon(Icons::icon(QStringLiteral("add"), Qt::white));
    m_addButton->setIconSize(QSize(20, 20));
    ClientsStyle::makeDarkButton(m_addButton);
    connect(m_addButton, &QPushButton::clicked, this, &ClientsView::showAddClientDialog);
    m_importButton->setObjectName(QStringLiteral("importClientsButton"));
    m_importButton->setAccessibleName(QStringLiteral("Import"));
    m_importButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    m_importButton->setToolTip(QStringLiteral("Import clients from a CSV file (%1)")
                                   .arg(m_importButton->shortcut().toString(QKeySequence::NativeText)));
    ClientsStyle::makeTextButton(m_importButton);
    // A lambda is used because clicked's bool cannot become the path argument; it calls the
    // default, so the dialog starts with no file.
    connect(m_importButton, &QPushButton::clicked, this, [this] { showImportDialog(); });
    // Without this, dragEnterEvent and dropEvent would never receive file drags.
    setAcceptDrops(true);
    ScreenShortcuts::markAdd(m_addButton, QStringLiteral("Add Client"));

    m_exportButton->setObjectName(QStringLiteral("exportClientsButton"));
    m_exportButton->setAccessibleName(QStringLiteral("Export"));
    m_exportButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_exportButton->setToolTip(QStringLiteral("Export the clients to a CSV file (%1)")
                                   .arg(m_exportButton->shortcut().toString(QKeySequence::NativeText)));
    m_exportButton->setIcon(Icons::icon(QStringLiteral("download"), Qt::white));
    m_exportButton->setIconSize(QSize(20, 20));
    ClientsStyle::makeDarkButton(m_exportButton);
    connect(m_exportButton, &QPushButton::clicked, this, &ClientsView::showExportDialog);

    // The title with its buttons on one line, or the buttons under it in a narrow window.
    auto* header = new QWidget(this);
    auto* buttons = new QWidget(header);
    auto* buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->setSpacing(8);
    buttonsLayout->addWidget(m_importButton);
    buttonsLayout->addWidget(m_exportButton);
    buttonsLayout->addWidget(m_addButton);
    auto* headerLayout = new HeadingRowLayout(header, 12);
    headerLayout->addWidget(title);
    headerLayout->addWidget(buttons);
    // In reading order.
    QWidget::setTabOrder(m_importButton, m_exportButton);
    QWidget::setTabOrder(m_exportButton, m_addButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(header);
    // Stretch factor 1 gives all extra height to the table area, so the header keeps its natural
    // height.
    layout->addWidget(m_content, 1);

    // Every cubit change re-renders the content and the Export button; the explicit render() below
    // shows the state the cubit already holds before any change arrives.
    connect(&m_cubit, &CubitBase::changed, this, &ClientsView::render);
    // runAction receives the table's row index and checks it against the model's row count.
    connect(m_content->table(), &ClientsTable::actionRequested, this, &ClientsView::runAction);
    render();
}

void ClientsView::showFinder(ClientFinderCubit& finder, SegmentsCubit& segments)
{
    m_findBar = new ClientFindBar(finder, segments, this);
    // Index 1 puts the find bar between the header (index 0) and the content. The cast relies on
    // layout() being the QVBoxLayout built in the constructor.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_findBar);
    // Clicks on the table's header go to the finder from here on, and the table shows the finder's
    // rows.
    new ClientsTableSorting(m_content->table(), finder);
    m_shownActions = new ShownClientsActions(finder, m_campaigns, this);
    connect(m_findBar, &ClientFindBar::createCampaignRequested, m_shownActions,
            &ShownClientsActions::createCampaign);
    connect(m_findBar, &ClientFindBar::addToCampaignRequested, m_shownActions,
            &ShownClientsActions::addToCampaign);
    connect(m_findBar, &ClientFindBar::sendSmsRequested, m_shownActions, &ShownClientsActions::sendSms);
    connect(m_shownActions, &ShownClientsActions::sendSmsRequested, this, &ClientsView::openBulkSms);
    // Tab moves from the find bar's last control straight into the table.
    setTabOrder(m_findBar->lastInTabOrder(), m_content->table());
}

void ClientsView::openBulkSms(const QStringList& mobiles)
{
    // Both objects are optional: when either is missing, the bulk SMS request does nothing.
    auto* handoff = ProvidedObjects::maybeOf<BulkRecipientsHandoff>(this);
    auto* home = ProvidedObjects::maybeOf<HomeCubit>(this);
    if (!handoff || !home)
        return;
    // The numbers are stored before the tab switch is scheduled, so the handoff already holds them
    // when the messaging screen opens.
    handoff->put(mobiles);
    // The home shell replaces this screen: switch once this click has been handled.
    QTimer::singleShot(0, home, [home] { home->updateTab(HomeScreenType::messages); });
}

void ClientsView::render()
{
    m_content->render(m_cubit.state());
    // Exporting needs the loaded list, so the button is disabled while loading or after an error;
    // showExportDialog checks the same flag.
    m_exportButton->setEnabled(std::holds_alternative<ClientsLoaded>(m_cubit.state()));
}

void ClientsView::runAction(ClientAction action, int row)
{
    const ClientsTableModel* model = m_content->model();
    // A row that no longer exists, for example after a reload shrank the model, is ignored instead
    // of reaching clientAt.
    if (row < 0 || row >= model->rowCount())
        return;
    // The client is copied, so the dialogs keep their own values even if the model changes while
    // they are open.
    const Client client = model->clientAt(row);
    switch (action) {
    case ClientAction::SendSms:
        showSendSmsDialog(client);
        break;
    case ClientAction::SendEmail:
        showSendEmailDialog(client);
        break;
    case ClientAction::Edit:
        showEditClientDialog(client);
        break;
    case ClientAction::Delete:
        confirmDeleteClient(client);
        break;
    }
}

void ClientsView::showAddClientDialog()
{
    // Each add dialog gets a fresh CampaignsCubit over the shared CampaignRepository.
    auto* dialog = new AddClientDialog(new CampaignsCubit(m_campaigns), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Delete-on-close deletes the dialog later, so it still exists when accepted is emitted and
    // values() can be read. The returned task is not awaited; it starts at once and finishes on
    // its own.
    connect(dialog, &QDialog::accepted, this, [this, dialog] { addClient(dialog->values()); });
    dialog->open();
}

QCoro::Task<> ClientsView::addClient(NewClient client)
{
    // The view can be closed while the request runs; after co_await, `this` is used only if the
    // QPointer is still set.
    QPointer<ClientsView> self(this);
    const ActionResult result = co_await m_cubit.createClient(std::move(client));
    if (!self)
        co_return;
    // A failed create shows the cubit's error text with an "Error: " prefix; the update and delete
    // flows only report success.
    if (result.succeeded())
        MessageBar::show(this, QStringLiteral("Client created successfully"), MessageBar::Kind::Success);
    else
        MessageBar::showError(this, QStringLiteral("Error: ") + result.error);
}

void ClientsView::showEditClientDialog(const Client& client)
{
    auto* dialog = new EditClientDialog(client, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The client is captured by value, because the reference passed in may not outlive the dialog.
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, client] { updateClient(client, dialog->values()); });
    dialog->open();
}

QCoro::Task<> ClientsView::updateClient(Client client, ClientDetails details)
{
    QPointer<ClientsView> self(this);
    // Only the id of the original client is sent; the details come from the dialog.
    const ActionResult result = co_await m_cubit.updateClient(client.id, std::move(details));
    if (self && result.succeeded()) // a failure shows as the error state in the table area
        MessageBar::show(this, QStringLiteral("Client updated successfully"), MessageBar::Kind::Success);
}

void ClientsView::confirmDeleteClient(const Client& client)
{
    // The dialog shows its text as plain text, so a name containing "<" or "&" appears literally.
    auto* dialog = new ConfirmDeleteDialog(
        QStringLiteral("Delete Client"),
        QStringLiteral("Are you sure you want to delete ") + client.name + u'?', this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, client] { deleteClient(client); });
    dialog->open();
}

QCoro::Task<> ClientsView::deleteClient(Client client)
{
    QPointer<ClientsView> self(this);
    const ActionResult result = co_await m_cubit.deleteClient(client.id);
    if (self && result.succeeded()) // a failure shows as the error state in the table area
        MessageBar::show(this, QStringLiteral("Client deleted successfully"), MessageBar::Kind::Success);
}

void ClientsView::showSendEmailDialog(const Client& client)
{
    // The sender is bound to this client's id and uses the ClientRepository found above this view.
    auto* sender = new ClientEmailSender(ProvidedObjects::of<ClientRepository>(this), client.id);
    // A client without an email gets an empty address field.
    auto* dialog = new SendEmailDialog(client.email.value_or(QString()), client.name, sender, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        MessageBar::show(this, QStringLiteral("Email sent successfully"), MessageBar::Kind::Success);
    });
    dialog->open();
}

void ClientsView::showSendSmsDialog(const Client& client)
{
    // Each SMS dialog gets its own SendSmsCubit on a GatewayRepository built over the provided
    // ServiceClient.
    auto* cubit = new SendSmsCubit(GatewayRepository(ProvidedObjects::of<ServiceClient>(this)));
    auto* dialog = new clients::SendSmsDialog(client.mobile, client.name, cubit, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        MessageBar::show(this, QStringLiteral("SMS sent successfully"), MessageBar::Kind::Success);
    });
    dialog->open();
}

ImportDialog* ClientsView::showImportDialog(const QString& path)
{
    const auto* loaded = std::get_if<ClientsLoaded>(&m_cubit.state());
    // When the clients are not loaded yet, or failed to load, the preview gets an empty list of
    // existing clients.
    auto* preview = new ImportPreviewCubit(loaded ? loaded->clients : QList<Client>{});
    auto* dialog = new ImportDialog(preview, new CampaignsCubit(m_campaigns), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // plan() is read while the import dialog still exists, and the run dialog executes it on
        // its own.
        auto* run = new ImportRunDialog(dialog->plan(), this);
        run->setAttribute(Qt::WA_DeleteOnClose);
        run->open();
    });
    dialog->open();
    // The file is read after open(), so the dialog is already showing while the preview reads it.
    if (!path.isEmpty())
        dialog->openFile(path);
    return dialog;
}

void ClientsView::dragEnterEvent(QDragEnterEvent* event)
{
    // Only a drag carrying exactly one local .csv, .tsv or .txt file is accepted; anything else is
    // refused and the cursor shows that.
    if (!ImportDialog::importablePath(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
}

void ClientsView::dropEvent(QDropEvent* event)
{
    const QString path = ImportDialog::importablePath(event->mimeData()->urls());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    showImportDialog(path);
}

void ClientsView::showExportDialog()
{
    // Refused while nothing is loaded or an export is running, because exportClients disables the
    // button until it finishes.
    if (!m_exportButton->isEnabled())
        return;
    auto* dialog =
        new ExportOptionsDialog(QStringLiteral("Export Clients"), QStringLiteral("clients.csv"),
                                {QStringLiteral("All clients"), QStringLiteral("Only the rows shown")}, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // Scope 1 is the second option, "Only the rows shown", in the order of the list above.
        exportClients(dialog->scope() == 1, dialog->path(), dialog->withByteOrderMark());
    });
    dialog->open();
}

QList<Client> ClientsView::shownClients() const
{
    QList<Client> out;
    // The table's model can be a proxy, for sorting or filtering, in front of the
    // ClientsTableModel, so its rows are in the order shown rather than the source order.
    const QAbstractItemModel* shown = m_content->table()->model();
    const ClientsTableModel* source = m_content->model();
    const int rows = shown->rowCount();
    out.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        QModelIndex index = shown->index(row, 0);
        // The index is mapped through every stacked proxy until it reaches a model that is not a
        // proxy; for example, shown row 0 under a sort may become source row 5.
        while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model()))
            index = proxy->mapToSource(index);
        // Rows that do not end in the clients model are skipped, so the list can be shorter than
        // the shown row count.
        if (index.model() == source && index.isValid())
            out.append(source->clientAt(index.row()));
    }
    return out;
}

QCoro::Task<> ClientsView::exportClients(bool onlyShown, QString path, bool withByteOrderMark)
{
    QPointer<ClientsView> self(this);
    QList<Client> clients;
    // The clients are taken before awaiting, so changes during the write do not affect the file.
    // When the clients are not loaded, the list stays empty.
    if (onlyShown)
        clients = shownClients();
    else if (const auto* loaded = std::get_if<ClientsLoaded>(&m_cubit.state()))
        clients = loaded->clients;
    // The count is read before the list is moved into the writer.
    const qsizetype count = clients.size();
    // Disabled during the write so a second export cannot start; render() afterwards restores the
    // state-based value instead of simply true.
    m_exportButton->setEnabled(false);
    const QString error = co_await CsvExport::clients(path, std::move(clients), withByteOrderMark);
    if (!self)
        co_return;
    render();
    if (error.isEmpty())
        MessageBar::show(this, QStringLiteral("Exported %1 clients").arg(QLocale().toString(count)),
                         MessageBar::Kind::Success);
    else
        MessageBar::showError(this, error);
}
