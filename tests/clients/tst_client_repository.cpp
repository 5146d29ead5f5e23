// ClientRepository against a real local service: what each operation sends (keys not given are left out),
// what it reads back, and the reading of large lists on worker threads.
#include "clients_fixture.h"

#include "core/error_text.h"
#include "core/http_exception.h"
#include "core/json_type_error.h"
#include "support/test_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using Optional = std::optional<QString>;
// Lets std::optional<QString> serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Optional)

namespace {
// Wraps a payload the way the service replies: status 1 and the payload under "data", as compact
// JSON.
QByteArray envelope(const QJsonValue& data)
{
    QJsonObject object;
    object.insert(QStringLiteral("status"), 1);
    object.insert(QStringLiteral("data"), data);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A client record as the service sends it. The mobile pads the id to six digits, so id 9 gives
// "+61400000009". Odd ids carry an e-mail, and even ids an explicit null.
QJsonObject clientJson(qint64 id, const QString& name)
{
    QJsonObject json;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("mobile"), QStringLiteral("+61400%1").arg(id, 6, 10, QLatin1Char('0')));
    json.insert(QStringLiteral("email"), id % 2 ? QJsonValue(QStringLiteral("c%1@example.com").arg(id))
                                                : QJsonValue(QJsonValue::Null));
    json.insert(QStringLiteral("campaign_names"), QStringLiteral("Spring, VIP"));
    json.insert(QStringLiteral("created_at"), QStringLiteral("2025-03-04T10:20:30.000000Z"));
    return json;
}

// Ids run from 1 to count, so the element at index i has id i + 1.
QJsonArray clientArray(int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(clientJson(i + 1, QStringLiteral("Client %1").arg(i + 1)));
    return array;
}

// Returns the top-level keys of a JSON object body, sorted to match the sorted expectations; a
// body that isn't an object gives an empty list.
QStringList keysOf(const QByteArray& body)
{
    QStringList keys = QJsonDocument::fromJson(body).object().keys();
    keys.sort();
    return keys;
}
} // namespace

class TestClientRepository : public QObject
{
    Q_OBJECT

private slots:
    // Stops the fixture after each test, so each test starts it against its own server and token.
    void cleanup() { m_fixture.stop(); }

    void createSendsOnlyGivenKeys_data();
    void createSendsOnlyGivenKeys();
    void updateSendsOnlyGivenKeys();
    void deleteAndSendEmailUseTheClientPath();
    void clientsPayloadMustBeAnArray_data();
    void clientsPayloadMustBeAnArray();
    void largeListsReadLikeSmallOnes_data();
    void largeListsReadLikeSmallOnes();
    void badElementInLargeListFailsLikeTheSequentialReader();
    void simulatorRoundTrip();

private:
    ClientsFixture m_fixture;
};

// Each optional field is sent only when it is given; the expected keys are listed in sorted order.
void TestClientRepository::createSendsOnlyGivenKeys_data()
{
    QTest::addColumn<Optional>("email");
    QTest::addColumn<Optional>("city");
    QTest::addColumn<Optional>("dob");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("required only") << Optional() << Optional() << Optional() << QStringList{"mobile", "name"};
    QTest::newRow("all") << Optional("a@b.c") << Optional("Perth") << Optional("1990-05-01")
                         << QStringList{"city", "dob", "email", "mobile", "name"};
    // An empty string counts as a given value and is sent, unlike std::nullopt.
    QTest::newRow("empty text is still given") << Optional("") << Optional() << Optional("2000-01-01")
                                               << QStringList{"dob", "email", "mobile", "name"};
}

void TestClientRepository::createSendsOnlyGivenKeys()
{
    QFETCH(Optional, email);
    QFETCH(Optional, city);
    QFETCH(Optional, dob);
    QFETCH(QStringList, keys);
    TestHttpServer server;
    server.reply(QStringLiteral("/api/clients"), 200, envelope(clientJson(9, QStringLiteral("Ann"))));
    m_fixture.start(server.hostAndPort(), QStringLiteral("token-1"));

    // A blank name still reaches the service. The result is the client read from the reply, so its
    // id is the reply's 9.
    const Client created = awaitTask(
        m_fixture.clients->createClient(QStringLiteral("  "), QStringLiteral("+61 4"), email, city, dob));
    QCOMPARE(created.id, 9);
    QCOMPARE(server.requests().size(), 1);
    const RecordedRequest request = server.lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.url.path(), QStringLiteral("/api/clients"));
    QCOMPARE(keysOf(request.body), keys);
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QCOMPARE(body.value(QStringLiteral("name")).toString(), QStringLiteral("  ")); // sent as typed
    if (email)
        QCOMPARE(body.value(QStringLiteral("email")).toString(), *email);
    // The token passed to start is sent as a Bearer authorization header.
    QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer token-1"));
}

void TestClientRepository::updateSendsOnlyGivenKeys()
{
    TestHttpServer server;
    server.reply(QStringLiteral("/api/clients/42"), 200, envelope(clientJson(42, QStringLiteral("Bo"))));
    m_fixture.start(server.hostAndPort(), QStringLiteral("t"));

    // Email and city are std::nullopt, so both must be left out of the PUT body.
    awaitTask(m_fixture.clients->updateClient(42, QStringLiteral("Bo"), QStringLiteral("1"), std::nullopt,
                                              std::nullopt, QStringLiteral("1990-05-01")));
    const RecordedRequest request = server.lastRequest();
    QCOMPARE(request.method, QByteArray("PUT"));
    QCOMPARE(keysOf(request.body), (QStringList{"dob", "mobile", "name"}));
    // No key is sent with a JSON null value.
    QVERIFY(!request.body.contains("null"));
}

void TestClientRepository::deleteAndSendEmailUseTheClientPath()
{
    TestHttpServer server;
    // The delete reply has a message but no data, and it still counts as a success.
    server.reply(QStringLiteral("/api/clients/5"), 200,
                 R"({"status":1,"message":"Client deleted successfully"})");
    server.reply(QStringLiteral("/api/clients/5/send-email"), 200, R"({"status":1,"message":"sent"})");
    m_fixture.start(server.hostAndPort(), QStringLiteral("t"));

    awaitTask(m_fixture.clients->deleteClient(5));
    awaitTask(m_fixture.clients->sendEmail(5, QStringLiteral("Hi"), QStringLiteral("Body")));
    // Requests are recorded in the order sent: the DELETE first, then a POST to the send-email
    // path with subject and body keys.
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(server.requests().at(0).method, QByteArray("DELETE"));
    QCOMPARE(server.requests().at(1).method, QByteArray("POST"));
    QCOMPARE(server.requests().at(1).url.path(), QStringLiteral("/api/clients/5/send-email"));
    QCOMPARE(keysOf(server.requests().at(1).body), (QStringList{"body", "subject"}));
}

// Each body is a successful reply whose data is not an array of client objects.
void TestClientRepository::clientsPayloadMustBeAnArray_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("object") << envelope(clientJson(1, QStringLiteral("A")));
    QTest::newRow("null data") << QByteArray(R"({"status":1})");
    QTest::newRow("text") << envelope(QStringLiteral("clients"));
    QTest::newRow("array of texts") << envelope(QJsonArray{QStringLiteral("a")});
}

void TestClientRepository::clientsPayloadMustBeAnArray()
{
    QFETCH(QByteArray, body);
    TestHttpServer server;
    server.reply(QStringLiteral("/api/clients"), 200, body);
    m_fixture.start(server.hostAndPort(), QStringLiteral("t"));
    // Each such body must make getClients throw JsonTypeError.
    try {
        awaitTask(m_fixture.clients->getClients());
        QFAIL("a payload that is not an array of clients was accepted");
    } catch (const JsonTypeError&) {
    }
}

// Sizes around kOffThreadRecords; the last is three times it plus 7, so the records don't split
// evenly. Each result is compared with Client::listFromJson on the same array.
void TestClientRepository::largeListsReadLikeSmallOnes_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one below the worker threshold") << int(ClientRepository::kOffThreadRecords - 1);
    QTest::newRow("at the threshold") << int(ClientRepository::kOffThreadRecords);
    QTest::newRow("uneven slices") << int(ClientRepository::kOffThreadRecords * 3 + 7);
}

void TestClientRepository::largeListsReadLikeSmallOnes()
{
    QFETCH(int, count);
    const QJsonArray array = clientArray(count);
    const QList<Client> expected = Client::listFromJson(array);
    // clientsFromPayload returns a task, and awaitTask waits for its list.
    const QList<Client> read = awaitTask(ClientRepository::clientsFromPayload(array));
    QCOMPARE(read.size(), count);
    QVERIFY(read == expected); // same records, same order
}

// Twice kOffThreadRecords elements, with two broken ones at different indices: a text id at 3001
// and a non-object at 3500.
void TestClientRepository::badElementInLargeListFailsLikeTheSequentialReader()
{
    QJsonArray array = clientArray(int(ClientRepository::kOffThreadRecords) * 2);
    QJsonObject broken = array.at(3001).toObject();
    broken.insert(QStringLiteral("id"), QStringLiteral("3002")); // a number sent as text
    array.replace(3001, broken);
    array.replace(3500, QStringLiteral("not an object"));

    // Records the sequential reader's message, which the off-thread reader must give too.
    QString sequential;
    try {
        Client::listFromJson(array);
    } catch (const JsonTypeError& error) {
        sequential = error.message();
    }
    // Makes sure the sequential reader really failed; an empty message would make the later
    // comparison prove nothing.
    QVERIFY(!sequential.isEmpty());
    try {
        awaitTask(ClientRepository::clientsFromPayload(array));
        QFAIL("a broken element was accepted");
    } catch (const JsonTypeError& error) {
        QCOMPARE(error.message(), sequential);
    }
}

// Runs the repository against a started simulator with a fresh account: it creates two clients,
// updates one, lists them, deletes one and deletes it again.
void TestClientRepository::simulatorRoundTrip()
{
    SimProcess sim;
    // If the simulator failed to start, its output is shown with the failure.
    QVERIFY2(sim.isRunning(), qPrintable(sim.output()));
    const SimProcess::Account account = sim.createAccount();
    m_fixture.start(sim.host(), account.token);
    ClientRepository& repository = *m_fixture.clients;

    const Client first = awaitTask(repository.createClient(
        QStringLiteral("Ann Lee"), QStringLiteral("+61411111111"), QStringLiteral("ann@example.com"),
        std::nullopt, QStringLiteral("1990-05-01")));
    const Client second =
        awaitTask(repository.createClient(QStringLiteral("Bo Chan"), QStringLiteral("+61422222222")));
    // Fields not given on create come back as std::nullopt.
    QCOMPARE(first.email, Optional(QStringLiteral("ann@example.com")));
    QCOMPARE(first.city, Optional());
    QCOMPARE(first.dob, Optional(QStringLiteral("1990-05-01")));

    // An update without "email" keeps the stored address.
    const Client updated =
        awaitTask(repository.updateClient(first.id, QStringLiteral("Ann Leigh"), std::nullopt, std::nullopt,
                                          QStringLiteral("Perth"), std::nullopt));
    QCOMPARE(updated.name, QStringLiteral("Ann Leigh"));
    QCOMPARE(updated.email, Optional(QStringLiteral("ann@example.com")));
    QCOMPARE(updated.city, Optional(QStringLiteral("Perth")));

    QList<Client> listed = awaitTask(repository.getClients());
    QCOMPARE(listed.size(), 2);
    QCOMPARE(listed.at(0).id, second.id); // the service's order: newest first
    QCOMPARE(listed.at(1).name, QStringLiteral("Ann Leigh"));

    awaitTask(repository.deleteClient(second.id));
    listed = awaitTask(repository.getClients());
    QCOMPARE(listed.size(), 1);
    // Deleting the same id a second time must throw HttpException carrying the service's not-found
    // message.
    try {
        awaitTask(repository.deleteClient(second.id));
        QFAIL("deleting a deleted client succeeded");
    } catch (const HttpException& error) {
        QCOMPARE(error.message(), QStringLiteral("Client not found."));
    }
}

QTEST_MAIN(TestClientRepository)
#include "tst_client_repository.moc"
