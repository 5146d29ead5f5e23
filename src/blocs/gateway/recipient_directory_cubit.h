#pragma once

#include "core/cubit.h"
#include "models/client.h"

#include <QList>
#include <qcorotask.h>

class ClientRepository;

// The clients a recipient picker offers, in the service's order.
struct RecipientDirectoryState
{
    QList<Client> clients;
    bool operator==(const RecipientDirectoryState&) const = default;
};

// Reads the business's clients once for a recipient picker. A failed read leaves the list empty (typed
// numbers still work), so it has no error state.
class RecipientDirectoryCubit : public Cubit<RecipientDirectoryState>
{
    Q_OBJECT
public:
    explicit RecipientDirectoryCubit(ClientRepository& clients, QObject* parent = nullptr);

    QCoro::Task<> loadClients();

private:
    ClientRepository* m_clients;
};
