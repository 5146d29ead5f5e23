#include "repositories/client_repository.h"

#include "core/apis.h"
#include "core/json_body.h"
#include "core/json_reader.h"
#include "core/json_type_error.h"
#include "repositories/service_client.h"

#include <QFuture>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <qcorofuture.h>

#include <algorithm>

namespace {
// Bodies are built outside the coroutines: GCC 12 rejects braced lists inside a co_await expression.
// The keys given, in this order; a key not given is left out.
JsonBody clientBody(const std::optional<QString>& name, const std::optional<QString>& mobile,
                    const std::optional<QString>& email, const std::optional<QString>& city,
                    const std::optional<QString>& dob)
{
    JsonBody body = JsonBody::object();
    body.insertIfGiven(QStringLiteral("name"), name);
    body.insertIfGiven(QStringLiteral("mobile"), mobile);
    body.insertIfGiven(QStringLiteral("email"), email);
    body.insertIfGiven(QStringLiteral("city"), city);
    body.insertIfGiven(QStringLiteral("dob"), dob);
    return body;
}

// Reads elements [begin, end) into out[begin, end); false when an element does not read, whatever the
// error (the caller then reads the whole array on its own thread to raise the error the sequential reader
// gives). Nothing escapes a worker: the caller must see every worker finish before it touches the list.
bool readSlice(QJsonArray array, Client* out, qsizetype begin, qsizetype end) noexcept
{
    const QJsonArray& elements = array; // const access only: a detach would copy the whole array
    try {
        for (qsizetype i = begin; i < end; ++i) {
            const QJsonValue element = elements.at(i);
            if (!element.isObject())
                return false;
            out[i] = Client::fromJson(element.toObject());
        }
    } catch (...) {
        return false;
    }
    return true;
}
} // namespace

QCoro::Task<QList<Client>> ClientRepository::clientsFromPayload(QJsonValue payload)
{
    QJsonArray array = JsonReader::requireArray(payload);
    payload = QJsonValue();
    const qsizetype count = array.size();
    if (count < kOffThreadRecords)
        co_return Client::listFromJson(array);

    // One slice per core, each written in place into its own range of the list; the futures are kept in
    // locals (GCC 12 and temporaries in co_await expressions do not mix), and every one is awaited before
    // the list can go away.
    QList<Client> clients(count);
    Client* out = clients.data();
    const qsizetype slices = std::clamp<qsizetype>(QThread::idealThreadCount(), 1, 8);
    const qsizetype step = (count + slices - 1) / slices;
    QList<QFuture<bool>> futures;
    for (qsizetype begin = 0; begin < count; begin += step)
        futures.append(QtConcurrent::run(&readSlice, array, out, begin, std::min(count, begin + step)));
    // Every worker is awaited, whatever happens to another one, before the list is read or goes away.
    bool failed = false;
    for (QFuture<bool>& future : futures) {
        bool read = false;
        try {
            read = co_await future;
        } catch (...) {
            read = false;
        }
        failed = failed || !read;
    }
    if (failed)
        co_return Client::listFromJson(array); // throws the reader's error for the first bad element
    // Freeing 100,000 decoded objects takes a while: when the caller gave up its copy, a worker does it.
    QFuture<void> released =
        QtConcurrent::run([doomed = std::move(array)]() mutable { doomed = QJsonArray(); });
    Q_UNUSED(released);
    co_return clients;
}

QCoro::Task<QList<Client>> ClientRepository::getClients()
{
    // Every client at once: the list's size cap.
    const QueryParameters noQuery;
    const ResponseRules rules = ResponseRules::standard().withMaxBytes(ResponseRules::kListBytes);
    QJsonValue payload = co_await m_service.get(QStringLiteral("clients"), noQuery, rules);
    co_return co_await clientsFromPayload(std::move(payload));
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
