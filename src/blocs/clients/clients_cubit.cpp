/*
 * Holds the clients screen's state and drives it through ClientRepository and CampaignRepository
 * coroutines. Each operation takes a QPointer before its first suspension and checks it after
 * every co_await, so that it ends without touching members or publishing if the cubit was
 * destroyed meanwhile. Loads publish ClientsLoading, then ClientsLoaded or ClientsError. Changes
 * call the repository, send any exception through fail, and reload with loadClients on success.
 * createClient also assigns campaigns one at a time and ends with refreshClients, which
 * republishes the list without a loading state and only logs a failure.
 */
#include "blocs/clients/clients_cubit.h"

#include "core/error_text.h"
#include "repositories/campaign_repository.h"
#include "repositories/client_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcClients, "tavri.clients", QtWarningMsg)

ClientsCubit::ClientsCubit(ClientRepository& clients, CampaignRepository& campaigns, QObject* parent)
    : Cubit<ClientsState>(ClientsInitial{}, parent), m_clients(clients), m_campaigns(campaigns)
{
}

// Shared failure path for a live cubit: it turns the exception into text once, logs it, publishes
// ClientsError and returns the same text as the caller's failure result.
ActionResult ClientsCubit::fail(std::exception_ptr error)
{
    const QString text = errorText(error);
    qCWarning(lcClients) << text;
    publish(ClientsError{text});
    return ActionResult::failure(text);
}

QCoro::Task<> ClientsCubit::loadClients()
{
    QPointer<ClientsCubit> self(this);
    publish(ClientsLoading{});
    try {
        QList<Client> clients = co_await m_clients.getClients();
        if (!self)
            co_return;
        publish(ClientsLoaded{std::move(clients)});
    } catch (...) {
        if (!self)
            co_return;
        fail(std::current_exception());
    }
}

QCoro::Task<ActionResult> ClientsCubit::createClient(NewClient client)
{
    QPointer<ClientsCubit> self(this);
    const ClientDetails& d = client.details;
    Client created;
    try {
        created = co_await m_clients.createClient(d.name, d.mobile, d.email, d.city, d.dob);
    } catch (...) {
        // The cubit is gone, so nothing may be published; the caller still gets the error text in
        // the result.
        if (!self)
            co_return ActionResult::failure(errorText(std::current_exception()));
        co_return fail(std::current_exception());
    }
    // The client was created even if the cubit died meanwhile, so the result is success with
    // nothing more done.
    if (!self)
        co_return ActionResult::success();
    // The table shows the new client before any campaign is assigned.
    co_await loadClients();
    if (!self)
        co_return ActionResult::success();
    // The loop reads the repository through this local reference rather than through the cubit's
    // member.
    CampaignRepository& campaigns = m_campaigns;
    for (const qint64 campaignId : client.campaignIds) {
        try {
            co_await campaigns.assignClientToCampaign(campaignId, created.id);
        } catch (...) {
            // A failed assignment is only logged; the loop goes on with the next campaign id and
            // the method still returns success.
            qCWarning(lcClients).noquote() << QStringLiteral("Error assigning campaign ") +
                                                  QString::number(campaignId) + QStringLiteral(": ") +
                                                  errorText(std::current_exception());
        }
        if (!self)
            co_return ActionResult::success();
    }
    // With no campaigns chosen, the list that loadClients just published is already current, so no
    // second read is made.
    if (!client.campaignIds.isEmpty())
        co_await refreshClients();
    co_return ActionResult::success();
}

QCoro::Task<> ClientsCubit::refreshClients()
{
    QPointer<ClientsCubit> self(this);
    try {
        QList<Client> clients = co_await m_clients.getClients();
        if (!self)
            co_return;
        publish(ClientsLoaded{std::move(clients)});
    } catch (...) {
        qCWarning(lcClients).noquote()
            << QStringLiteral("Could not reload the clients: ") + errorText(std::current_exception());
    }
}

QCoro::Task<ActionResult> ClientsCubit::updateClient(qint64 id, ClientDetails details)
{
    QPointer<ClientsCubit> self(this);
    try {
        co_await m_clients.updateClient(id, details.name, details.mobile, details.email, details.city,
                                        details.dob);
    } catch (...) {
        if (!self)
            co_return ActionResult::failure(errorText(std::current_exception()));
        co_return fail(std::current_exception());
    }
    if (self)
        co_await loadClients();
    co_return ActionResult::success();
}

QCoro::Task<ActionResult> ClientsCubit::deleteClient(qint64 id)
{
    QPointer<ClientsCubit> self(this);
    try {
        co_await m_clients.deleteClient(id);
    } catch (...) {
        if (!self)
            co_return ActionResult::failure(errorText(std::current_exception()));
        co_return fail(std::current_exception());
    }
    if (self)
        co_await loadClients();
    co_return ActionResult::success();
}
