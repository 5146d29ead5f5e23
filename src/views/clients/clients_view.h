#pragma once

#include "blocs/clients/client_details.h"
#include "blocs/clients/new_client.h"
#include "models/client.h"
#include "views/clients/client_action.h"

#include <QWidget>
#include <qcorotask.h>

class CampaignRepository;
class ClientsContent;
class ClientsCubit;
class QPushButton;

// The clients screen's content: the header ("Clients", "Export", "Add Client"), the table or the state's
// message, and the flows behind the buttons: add (create, then assign the chosen campaigns one at a time),
// edit, delete after confirmation, the sending dialogs and the CSV export. Messages appear in the window's
// message bar.
class ClientsView : public QWidget
{
    Q_OBJECT
public:
    // Finds the CampaignRepository above parent and the ClientRepository above itself (only to build the
    // dialogs' state holders).
    ClientsView(ClientsCubit& cubit, QWidget* parent);

    ClientsContent* content() const { return m_content; }
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* exportButton() const { return m_exportButton; }

    void showAddClientDialog();
    void showEditClientDialog(const Client& client);
    void confirmDeleteClient(const Client& client);
    void showSendEmailDialog(const Client& client);
    void showSendSmsDialog(const Client& client);
    void showExportDialog();

    // What follows a dialog (public so the flows can be driven without the dialogs).
    QCoro::Task<> addClient(NewClient client);
    QCoro::Task<> updateClient(Client client, ClientDetails details);
    QCoro::Task<> deleteClient(Client client);
    // Writes every loaded client, or only the rows the table shows, to a CSV file.
    QCoro::Task<> exportClients(bool onlyShown, QString path, bool withByteOrderMark);
    // The clients of the rows the table shows, in their order (through any proxy in front of the model).
    QList<Client> shownClients() const;

private:
    void render();
    void runAction(ClientAction action, int row);

    ClientsCubit& m_cubit;
    CampaignRepository& m_campaigns;
    QPushButton* m_addButton;
    QPushButton* m_exportButton;
    ClientsContent* m_content;
};
