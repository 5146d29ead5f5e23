#include "blocs/clients/clients_cubit.h"

#include "core/error_text.h"
#include "repositories/client_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcClients, "tavri.clients", QtWarningMsg)

ClientsCubit::ClientsCubit(ClientRepository& repository, QObject* parent)
    : Cubit<ClientsState>(ClientsInitial{}, parent), m_repository(repository)
{
}

void ClientsCubit::publishFailure(std::exception_ptr error)
{
    const QString text = errorText(error);
    qCWarning(lcClients) << text;
    publish(ClientsError{text});
}

QCoro::Task<> ClientsCubit::loadClients()
{
    QPointer<ClientsCubit> self(this);
    publish(ClientsLoading{});
    try {
        QList<Client> clients = co_await m_repository.getClients();
        if (!self)
            co_return;
        publish(ClientsLoaded{std::move(clients)});
    } catch (...) {
        if (!self)
            co_return;
        publishFailure(std::current_exception());
    }
}

QCoro::Task<Client> ClientsCubit::createClient(QString name, QString mobile, std::optional<QString> email,
                                               std::optional<QString> city, std::optional<QString> dob)
{
    QPointer<ClientsCubit> self(this);
    Client created;
    try {
        created = co_await m_repository.createClient(name, mobile, email, city, dob);
    } catch (...) {
        if (self)
            publishFailure(std::current_exception());
        throw;
    }
    if (self)
        co_await loadClients();
    co_return created;
}

QCoro::Task<> ClientsCubit::updateClient(qint64 id, std::optional<QString> name,
                                         std::optional<QString> mobile, std::optional<QString> email,
                                         std::optional<QString> city, std::optional<QString> dob)
{
    QPointer<ClientsCubit> self(this);
    try {
        co_await m_repository.updateClient(id, name, mobile, email, city, dob);
    } catch (...) {
        if (self)
            publishFailure(std::current_exception());
        throw;
    }
    if (self)
        co_await loadClients();
}

QCoro::Task<> ClientsCubit::deleteClient(qint64 id)
{
    QPointer<ClientsCubit> self(this);
    try {
        co_await m_repository.deleteClient(id);
    } catch (...) {
        if (self)
            publishFailure(std::current_exception());
        throw;
    }
    if (self)
        co_await loadClients();
}
