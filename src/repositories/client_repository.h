#pragma once

#include "models/client.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <qcorotask.h>

#include <optional>

class ServiceClient;

// Service operations of this feature; every request goes through the session's service client.
// Optional values that are not given are left out of the request bodies (never sent as null).
class ClientRepository
{
public:
    // "clients" payloads with at least this many elements are read into records on worker threads.
    static constexpr qsizetype kOffThreadRecords = 2000;

    explicit ClientRepository(ServiceClient& service) : m_service(service) {}

    // Every client of the business, in the service's order.
    QCoro::Task<QList<Client>> getClients();
    QCoro::Task<Client> createClient(QString name, QString mobile,
                                     std::optional<QString> email = std::nullopt,
                                     std::optional<QString> city = std::nullopt,
                                     std::optional<QString> dob = std::nullopt);
    QCoro::Task<Client> updateClient(qint64 id, std::optional<QString> name, std::optional<QString> mobile,
                                     std::optional<QString> email, std::optional<QString> city,
                                     std::optional<QString> dob);
    QCoro::Task<> deleteClient(qint64 id);
    QCoro::Task<> sendEmail(qint64 clientId, QString subject, QString body);

    // Reads a "clients" payload: a JSON array of client objects, anything else fails (JsonTypeError).
    // Large arrays are read on worker threads, so the caller's event loop keeps running; pass the payload
    // with std::move to let a worker free it afterwards.
    static QCoro::Task<QList<Client>> clientsFromPayload(QJsonValue payload);

private:
    ServiceClient& m_service;
};
