#pragma once

#include "blocs/clients/client_details.h"
#include "blocs/clients/new_client.h"
#include "models/client.h"
#include "views/clients/client_action.h"

#include <QWidget>
#include <qcorotask.h>

class CampaignRepository;
class ClientFindBar;
class ClientFinderCubit;
class ClientsContent;
class ClientsCubit;
class QPushButton;
class SegmentsCubit;
class ShownClientsActions;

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

    // Puts the search, filters and segments above the table (ClientFindBar), the table's rows and sort under
    // the finder, and the actions on the clients shown (ShownClientsActions).
    void showFinder(ClientFinderCubit& finder, SegmentsCubit& segments);

    ClientsContent* content() const { return m_content; }
    ClientFindBar* findBar() const { return m_findBar; }
    ShownClientsActions* shownClientsActions() const { return m_shownActions; }
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* importButton() const { return m_importButton; }
    QPushButton* exportButton() const { return m_exportButton; }

    void showAddClientDialog();
    void showEditClientDialog(const Client& client);
    void confirmDeleteClient(const Client& client);
    void showSendEmailDialog(const Client& client);
    void showSendSmsDialog(const Client& client);
    // The import dialog over the clients loaded now; it reads path at once when one is given (a drop).
    class ImportDialog* showImportDialog(const QString& path = {});
    void showExportDialog();

    // What follows a dialog (public so the flows can be driven without the dialogs).
    QCoro::Task<> addClient(NewClient client);
    QCoro::Task<> updateClient(Client client, ClientDetails details);
    QCoro::Task<> deleteClient(Client client);
    // Writes every loaded client, or only the rows the table shows, to a CSV file.
    QCoro::Task<> exportClients(bool onlyShown, QString path, bool withByteOrderMark);
    // The clients of the rows the table shows, in their order (through any proxy in front of the model).
    QList<Client> shownClients() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void render();
    // "Send SMS to these clients": the messaging screen's bulk tab with these numbers chosen.
    void openBulkSms(const QStringList& mobiles);
    void runAction(ClientAction action, int row);

    ClientsCubit& m_cubit;
    CampaignRepository& m_campaigns;
    QPushButton* m_addButton;
    QPushButton* m_importButton;
    QPushButton* m_exportButton;
    ClientsContent* m_content;
    ClientFindBar* m_findBar = nullptr;
    ShownClientsActions* m_shownActions = nullptr;
};
