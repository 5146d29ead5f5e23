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
    // assigns nothing.
    QCoro::Task<ActionResult> createClient(NewClient client);
    // Updates (empty optional values are left out of the request), then reloads.
    QCoro::Task<ActionResult> updateClient(qint64 id, ClientDetails details);
    // Deletes, then reloads.
    QCoro::Task<ActionResult> deleteClient(qint64 id);

private:
    ActionResult fail(std::exception_ptr error);

    ClientRepository& m_clients;
    CampaignRepository& m_campaigns;
};
