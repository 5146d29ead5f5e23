#include "views/clients/clients_view.h"

#include "blocs/campaigns/campaigns_cubit.h"
#include "blocs/clients/client_email_sender.h"
#include "blocs/clients/clients_cubit.h"
#include "blocs/gateway/send_sms_cubit.h"
#include "core/error_text.h"
#include "core/provided_objects.h"
#include "repositories/campaign_repository.h"
#include "repositories/client_repository.h"
#include "repositories/gateway_repository.h"
#include "repositories/service_client.h"
#include "views/clients/add_client_dialog.h"
#include "views/clients/clients_content.h"
#include "views/clients/clients_style.h"
#include "views/clients/clients_table.h"
#include "views/clients/clients_table_model.h"
#include "views/clients/edit_client_dialog.h"
#include "views/clients/send_email_dialog.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/screen_shortcuts.h"
#include "widgets/send_sms_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

ClientsView::ClientsView(ClientsCubit& cubit, QWidget* parent)
    : QWidget(parent), m_cubit(cubit), m_campaigns(ProvidedObjects::of<CampaignRepository>(parent)),
      m_addButton(new QPushButton(QStringLiteral("Add Client"), this)), m_content(new ClientsContent(this))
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
    ScreenShortcuts::markAdd(m_addButton, QStringLiteral("Add Client"));

    auto* header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch();
    header->addWidget(m_addButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    layout->addLayout(header);
    layout->addWidget(m_content, 1);

    connect(&m_cubit, &CubitBase::changed, this, &ClientsView::render);
    connect(m_content->table(), &ClientsTable::actionRequested, this, &ClientsView::runAction);
    render();
}

void ClientsView::render()
{
    m_content->render(m_cubit.state());
}

void ClientsView::runAction(ClientAction action, int row)
{
    const ClientsTableModel* model = m_content->model();
    if (row < 0 || row >= model->rowCount())
        return;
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
    auto* dialog = new AddClientDialog(new CampaignsCubit(m_campaigns), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { addClient(dialog->values()); });
    dialog->open();
}

QCoro::Task<> ClientsView::addClient(NewClient client)
{
    QPointer<ClientsView> self(this);
    const ActionResult result = co_await m_cubit.createClient(std::move(client));
    if (!self)
        co_return;
    if (result.succeeded())
        MessageBar::show(this, QStringLiteral("Client created successfully"), MessageBar::Kind::Success);
    else
        MessageBar::showError(this, QStringLiteral("Error: ") + result.error);
}

void ClientsView::showEditClientDialog(const Client& client)
{
    auto* dialog = new EditClientDialog(client, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, client] { updateClient(client, dialog->values()); });
    dialog->open();
}

QCoro::Task<> ClientsView::updateClient(Client client, ClientDetails details)
{
    QPointer<ClientsView> self(this);
    const ActionResult result = co_await m_cubit.updateClient(client.id, std::move(details));
    if (self && result.succeeded()) // a failure shows as the error state in the table area
        MessageBar::show(this, QStringLiteral("Client updated successfully"), MessageBar::Kind::Success);
}

void ClientsView::confirmDeleteClient(const Client& client)
{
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
    auto* sender = new ClientEmailSender(ProvidedObjects::of<ClientRepository>(this), client.id);
    auto* dialog = new SendEmailDialog(client.email.value_or(QString()), client.name, sender, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        MessageBar::show(this, QStringLiteral("Email sent successfully"), MessageBar::Kind::Success);
    });
    dialog->open();
}

void ClientsView::showSendSmsDialog(const Client& client)
{
    auto* cubit = new SendSmsCubit(GatewayRepository(ProvidedObjects::of<ServiceClient>(this)));
    auto* dialog = new clients::SendSmsDialog(client.mobile, client.name, cubit, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        MessageBar::show(this, QStringLiteral("SMS sent successfully"), MessageBar::Kind::Success);
    });
    dialog->open();
}
