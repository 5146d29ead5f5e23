/*
 * Loads the client list for a recipient picker in one request and publishes it as the whole new
 * state. A failure only logs a warning, so the list stays as it was.
 */
#include "blocs/gateway/recipient_directory_cubit.h"

#include "core/error_text.h"
#include "repositories/client_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcRecipients, "tavri.gateway.recipients", QtWarningMsg)

RecipientDirectoryCubit::RecipientDirectoryCubit(ClientRepository& clients, QObject* parent)
    : Cubit<RecipientDirectoryState>(RecipientDirectoryState{}, parent), m_clients(&clients)
{
}

QCoro::Task<> RecipientDirectoryCubit::loadClients()
{
    QPointer<RecipientDirectoryCubit> self(this);
    ClientRepository* clients = m_clients;
    try {
        QList<Client> list = co_await clients->getClients();
        // The holder was destroyed while the request ran, so the result is dropped.
        if (!self)
            co_return;
        publish(RecipientDirectoryState{std::move(list)});
    } catch (...) {
        if (self)
            qCWarning(lcRecipients).noquote()
                << "Loading the clients failed:" << errorText(std::current_exception());
    }
}
