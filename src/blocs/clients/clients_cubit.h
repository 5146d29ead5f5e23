#pragma once

#include "blocs/clients/clients_state.h"
#include "core/cubit.h"

#include <qcorotask.h>

#include <optional>

class ClientRepository;

// The clients screen's state holder: loads the list and reloads it after every change.
class ClientsCubit : public Cubit<ClientsState>
{
    Q_OBJECT
public:
    explicit ClientsCubit(ClientRepository& repository, QObject* parent = nullptr);

    ClientRepository& repository() const { return m_repository; }

    // Publishes ClientsLoading, then ClientsLoaded or ClientsError; never throws.
    QCoro::Task<> loadClients();
    // Creates, reloads, returns the created client. On a failed creation publishes ClientsError and rethrows.
    QCoro::Task<Client> createClient(QString name, QString mobile, std::optional<QString> email,
                                     std::optional<QString> city, std::optional<QString> dob);
    // Updates (values not given are left out of the request), then reloads. Failures: as createClient.
    QCoro::Task<> updateClient(qint64 id, std::optional<QString> name, std::optional<QString> mobile,
                               std::optional<QString> email, std::optional<QString> city,
                               std::optional<QString> dob);
    // Deletes, then reloads. Failures: as createClient.
    QCoro::Task<> deleteClient(qint64 id);

private:
    void publishFailure(std::exception_ptr error);

    ClientRepository& m_repository;
};
