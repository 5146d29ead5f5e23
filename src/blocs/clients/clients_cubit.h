#pragma once

#include "blocs/clients/client_details.h"
#include "blocs/clients/clients_state.h"
#include "blocs/clients/new_client.h"
#include "core/action_result.h"
#include "core/cubit.h"

#include <qcorotask.h>

class CampaignRepository;
class ClientRepository;

// The clients screen's state holder: loads the list and reloads it after every change. A failed change
// publishes ClientsError and is reported to the caller in the result (never thrown).
class ClientsCubit : public Cubit<ClientsState>
{
    Q_OBJECT
public:
    ClientsCubit(ClientRepository& clients, CampaignRepository& campaigns, QObject* parent = nullptr);

    // Publishes ClientsLoading, then ClientsLoaded or ClientsError.
    QCoro::Task<> loadClients();
    // Creates the client and reloads the list, then puts the new client into each chosen campaign in order,
    // one request at a time; a failed assignment is logged and the next one follows. A failed creation
    // assigns nothing. Once campaigns were assigned the list is read again, without a loading state, so the
    // new row shows its campaigns.
    QCoro::Task<ActionResult> createClient(NewClient client);
    // Updates (empty optional values are left out of the request), then reloads.
    QCoro::Task<ActionResult> updateClient(qint64 id, ClientDetails details);
    // Deletes, then reloads.
    QCoro::Task<ActionResult> deleteClient(qint64 id);

private:
    ActionResult fail(std::exception_ptr error);
    // Reads the list again while the table stays as it is; a failure is logged and keeps what is shown.
    QCoro::Task<> refreshClients();

    ClientRepository& m_clients;
    CampaignRepository& m_campaigns;
};
