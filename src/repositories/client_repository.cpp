/*
 * Wraps the client endpoints of the service and reads their answers into Client records. Create
 * and update share clientBody, which leaves out every field not given. getClients fetches the raw
 * body and lets ListAnswer parse it, with clientsOf as the fallback reader. clientsFromPayload
 * turns an already-decoded array back into compact text so it takes the same ListAnswer path, with
 * no event bus.
 */
#include "repositories/client_repository.h"

#include "core/apis.h"
#include "core/json_body.h"
#include "core/json_reader.h"
#include "core/json_type_error.h"
#include "repositories/list_answer.h"
#include "repositories/service_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Bodies are built outside the coroutines: GCC 12 rejects braced lists inside a co_await expression.
// The keys given, in this order; a key not given is left out.
JsonBody clientBody(const std::optional<QString>& name, const std::optional<QString>& mobile,
                    const std::optional<QString>& email, const std::optional<QString>& city,
                    const std::optional<QString>& dob)
{
    JsonBody body = JsonBody::object();
    // createClient's name and mobile convert to engaged optionals and always appear; for
    // updateClient(id, nullopt, "555", nullopt, nullopt, nullopt) the body is just
    // {"mobile":"555"}.
    body.insertIfGiven(QStringLiteral("name"), name);
    body.insertIfGiven(QStringLiteral("mobile"), mobile);
    body.insertIfGiven(QStringLiteral("email"), email);
    body.insertIfGiven(QStringLiteral("city"), city);
    body.insertIfGiven(QStringLiteral("dob"), dob);
    return body;
}

// The general way of reading the list, for answers the direct path leaves to it.
QList<Client> clientsOf(const QJsonValue& payload)
{
    return Client::listFromJson(JsonReader::requireArray(payload));
}
} // namespace

QCoro::Task<QList<Client>> ClientRepository::clientsFromPayload(QJsonValue payload)
{
    // A non-array throws here, before anything is serialized.
    const QJsonArray array = JsonReader::requireArray(payload);
    // Re-encodes the array as compact JSON text so ListAnswer reads it like a body fresh from the
    // service.
    QByteArray text = QJsonDocument(array).toJson(QJsonDocument::Compact);
    // nullptr: this static path has no service, and so no event bus to hand over.
    co_return co_await ListAnswer::read<Client>(std::move(text), nullptr, &clientsOf);
}

QCoro::Task<QList<Client>> ClientRepository::getClients()
{
    // Every client at once: the list's size cap.
    const QueryParameters noQuery;
    const ResponseRules rules = ResponseRules::standard().withMaxBytes(ResponseRules::kListBytes);
    // Taken before the await, so nothing after it touches the repository's members.
    EventBus* const eventBus = &m_service.eventBus(); // the repository may go first
    QByteArray body = co_await m_service.getBody(QStringLiteral("clients"), noQuery, rules);
    co_return co_await ListAnswer::read<Client>(std::move(body), eventBus, &clientsOf);
}

QCoro::Task<Client> ClientRepository::createClient(QString name, QString mobile, std::optional<QString> email,
                                                   std::optional<QString> city, std::optional<QString> dob)
{
    const JsonBody body = clientBody(name, mobile, email, city, dob);
    const QJsonValue payload = co_await m_service.post(QStringLiteral("clients"), body);
    co_return Client::fromJson(JsonReader::requireObject(payload));
}

QCoro::Task<Client> ClientRepository::updateClient(qint64 id, std::optional<QString> name,
                                                   std::optional<QString> mobile,
                                                   std::optional<QString> email, std::optional<QString> city,
                                                   std::optional<QString> dob)
{
    const JsonBody body = clientBody(name, mobile, email, city, dob);
    // Sent with PUT to the client's own path; the answer must be a single client object.
    const QJsonValue payload = co_await m_service.put(Apis::client(id), body);
    co_return Client::fromJson(JsonReader::requireObject(payload));
}

QCoro::Task<> ClientRepository::deleteClient(qint64 id)
{
    co_await m_service.deleteRequest(Apis::client(id));
}

QCoro::Task<> ClientRepository::sendEmail(qint64 clientId, QString subject, QString body)
{
    const JsonBody request =
        JsonBody::object({{QStringLiteral("subject"), subject}, {QStringLiteral("body"), body}});
    co_await m_service.post(Apis::clientSendEmail(clientId), request);
}
