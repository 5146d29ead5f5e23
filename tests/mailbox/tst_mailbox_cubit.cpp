// MailboxCubit and its repository against a local server: the exact queries of the two lists, the
// states a load publishes (a payload without "total" is an error), the actions' requests and reloads, and a
// send that fails without touching the state.
#include "gateway/gateway_session.h"

#include "blocs/mailbox/mailbox_cubit.h"
#include "support/pending_requests.h"
#include "support/state_recorder.h"
#include "support/test_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
// A received record with a sender and subject derived from the id, unread, with a fixed
// received_at.
QJsonObject email(qint64 id)
{
    return QJsonObject{{"id", id},
                       {"user_id", 1},
                       {"from_email", QStringLiteral("sender%1@x.test").arg(id)},
                       {"to_email", "me@x.test"},
                       {"subject", QStringLiteral("Subject %1").arg(id)},
                       {"is_read", false},
                       {"received_at", "2026-03-05T14:07:09Z"}};
}

// Wraps data in the success envelope with status 1, the shape every list reply in this file uses.
QByteArray envelope(const QJsonValue& data)
{
    return QJsonDocument(QJsonObject{{"status", 1}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// Builds a one-page list of count records whose total equals count. Each key named in without is
// removed afterwards, so a payload can lack total, data or last_page.
QByteArray listBody(int count, const QStringList& without = {})
{
    QJsonArray data;
    for (int i = 1; i <= count; ++i)
        data.append(email(i));
    QJsonObject page{{"data", data}, {"current_page", 1}, {"last_page", 1}, {"total", count}};
    for (const QString& key : without)
        page.remove(key);
    return envelope(page);
}

// Flattens a state into a short string so recorded sequences compare as a QStringList. A loaded
// state reads "loaded <rows> of <total>", for example "loaded 3 of 3".
QString describe(const MailboxState& state)
{
    if (std::holds_alternative<MailboxInitial>(state))
        return QStringLiteral("initial");
    if (std::holds_alternative<MailboxLoading>(state))
        return QStringLiteral("loading");
    if (const auto* loaded = std::get_if<MailboxLoaded>(&state))
        return QStringLiteral("loaded %1 of %2").arg(loaded->emails.size()).arg(loaded->total);
    // Any state not matched above is read as MailboxError; std::get throws std::bad_variant_access
    // if the variant holds something else.
    return QStringLiteral("error: ") + std::get<MailboxError>(state).message;
}

// Method, path and the fully encoded query, so the checks see the exact form encoding, for example
// "a+b%26c" for "a b&c".
QString requestLine(const RecordedRequest& request)
{
    QString line = QString::fromLatin1(request.method) + u' ' + request.url.path();
    if (request.url.hasQuery())
        line += u'?' + request.url.query(QUrl::FullyEncoded);
    return line;
}
} // namespace

class TestMailboxCubit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void receivedQuery_data();
    void receivedQuery();
    void sentQuery();
    void listPayloads_data();
    void listPayloads();
    void actionsReload_data();
    void actionsReload();
    void failedActionPublishesError();
    void sendEmailBody_data();
    void sendEmailBody();
    void failedSendKeepsTheState();
    void lastLoadStartedWins();

private:
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<GatewaySession> m_session;
    std::unique_ptr<MailboxCubit> m_cubit;
};

// Each test gets a fresh server answering with 2 received and 1 sent record, and a session whose
// token must reach the server as "Bearer token".
void TestMailboxCubit::init()
{
    m_server = std::make_unique<TestHttpServer>();
    m_server->configureApis();
    m_server->reply(QStringLiteral("/api/received-emails"), 200, listBody(2));
    m_server->reply(QStringLiteral("/api/sent-emails"), 200, listBody(1));
    m_session = std::make_unique<GatewaySession>(QStringLiteral("token"));
    // The cubit is built on the session's service, so the session is created first and reset after
    // it.
    m_cubit = std::make_unique<MailboxCubit>(*m_session->service);
}

// Pending requests are ended before anything is destroyed; the objects then go in reverse order of
// creation.
void TestMailboxCubit::cleanup()
{
    endPendingRequests();
    m_cubit.reset();
    m_session.reset();
    m_server.reset();
}

// Expected queries always start with page=1, then is_read, then search. An empty search adds
// nothing, but a single space is sent as "+".
void TestMailboxCubit::receivedQuery_data()
{
    QTest::addColumn<QVariant>("isRead");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("query");
    const QVariant none;
    QTest::newRow("no filter, no search") << none << ""
                                          << "page=1";
    QTest::newRow("read") << QVariant(true) << ""
                          << "page=1&is_read=true";
    QTest::newRow("unread") << QVariant(false) << ""
                            << "page=1&is_read=false";
    QTest::newRow("search") << none << "invoice"
                            << "page=1&search=invoice";
    QTest::newRow("filter and search, in that order, form-encoded") << QVariant(false) << "a b&c"
                                                                    << "page=1&is_read=false&search=a+b%26c";
    QTest::newRow("a space is a search (form-encoded)") << none << " "
                                                        << "page=1&search=+";
}

void TestMailboxCubit::receivedQuery()
{
    QFETCH(QVariant, isRead);
    QFETCH(QString, search);
    QFETCH(QString, query);
    // An invalid variant means no read filter.
    const std::optional<bool> filter = isRead.isValid() ? std::optional<bool>(isRead.toBool()) : std::nullopt;
    awaitTask(m_cubit->loadEmails(filter, search));
    // One load makes exactly one request.
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(requestLine(m_server->lastRequest()), QStringLiteral("GET /api/received-emails?") + query);
    QCOMPARE(m_server->lastRequest().headers.value("authorization"), QByteArray("Bearer token"));
    // Loading the inbox records the query as not sent.
    QVERIFY(!m_cubit->query().sent);
}

void TestMailboxCubit::sentQuery()
{
    StateRecorder<MailboxState> recorder(*m_cubit);
    awaitTask(m_cubit->loadSentEmails());
    QCOMPARE(requestLine(m_server->lastRequest()), QStringLiteral("GET /api/sent-emails?page=1"));
    // A sent load publishes loading, then loaded with the one record set up in init.
    QCOMPARE(recorder.described(describe), (QStringList{"loading", "loaded 1 of 1"}));
    QVERIFY(m_cubit->query().sent);
}

// A payload with a missing field or the wrong shape ends in an error naming the field; a status 0
// envelope publishes its own message.
void TestMailboxCubit::listPayloads_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("last");
    QTest::newRow("complete") << listBody(3) << "loaded 3 of 3";
    QTest::newRow("empty list") << listBody(0) << "loaded 0 of 0";
    QTest::newRow("without total") << listBody(2, {"total"}) << "error: Missing value for \"total\"";
    QTest::newRow("without data") << listBody(2, {"data"}) << "error: Missing value for \"data\"";
    QTest::newRow("without last_page")
        << listBody(2, {"last_page"}) << "error: Missing value for \"last_page\"";
    QTest::newRow("an array instead of an object")
        << envelope(QJsonArray{}) << "error: Invalid value for \"payload\"";
    QTest::newRow("service refusal") << QByteArray(R"({"status":0,"message":"Mailbox closed"})")
                                     << "error: Mailbox closed";
}

void TestMailboxCubit::listPayloads()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, last);
    m_server->reply(QStringLiteral("/api/received-emails"), 200, body);
    StateRecorder<MailboxState> recorder(*m_cubit);
    awaitTask(m_cubit->loadEmails());
    const QStringList states = recorder.described(describe);
    // Every payload gives exactly two states: loading, then either loaded or error.
    QCOMPARE(states.size(), 2);
    QCOMPARE(states.first(), QStringLiteral("loading"));
    // Only the start of the last state is compared, since the message can continue after the field
    // name (the screen test shows ": expected integer").
    QVERIFY2(states.last().startsWith(last), qPrintable(states.last()));
}

// Each action sends its request for id 7 and then reloads the first page of the list it belongs
// to, with no filter.
void TestMailboxCubit::actionsReload_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("mark read") << "markAsRead"
                               << QStringList{"PATCH /api/received-emails/7/read",
                                              "GET /api/received-emails?page=1"};
    QTest::newRow("delete received") << "deleteEmail"
                                     << QStringList{"DELETE /api/received-emails/7",
                                                    "GET /api/received-emails?page=1"};
    QTest::newRow("delete sent") << "deleteSentEmail"
                                 << QStringList{"DELETE /api/sent-emails/7", "GET /api/sent-emails?page=1"};
}

void TestMailboxCubit::actionsReload()
{
    QFETCH(QString, action);
    QFETCH(QStringList, requests);
    // Each action endpoint answers with a success envelope that carries only a message.
    const QByteArray ok = R"({"status":1,"message":"done"})";
    m_server->reply(QStringLiteral("/api/received-emails/7/read"), 200, ok);
    m_server->reply(QStringLiteral("/api/received-emails/7"), 200, ok);
    m_server->reply(QStringLiteral("/api/sent-emails/7"), 200, ok);
    // A filtered, searched list first: the reload after the action has neither.
    awaitTask(m_cubit->loadEmails(false, QStringLiteral("x")));
    // Requests counted from here belong to the action and its reload, not to the load above.
    const qsizetype before = m_server->requests().size();
    StateRecorder<MailboxState> recorder(*m_cubit);
    if (action == QLatin1String("markAsRead"))
        awaitTask(m_cubit->markAsRead(7));
    else if (action == QLatin1String("deleteEmail"))
        awaitTask(m_cubit->deleteEmail(7));
    else
        awaitTask(m_cubit->deleteSentEmail(7));
    QStringList sent;
    for (qsizetype i = before; i < m_server->requests().size(); ++i)
        sent << requestLine(m_server->requests().at(i));
    QCOMPARE(sent, requests);
    if (action == QLatin1String("markAsRead"))
        QCOMPARE(m_server->requests().at(before).body, QByteArray("{}"));
    QCOMPARE(recorder.described(describe).last().left(6), QStringLiteral("loaded"));
    // After an action the query is reset: sent only for deleteSentEmail, no filter and an empty
    // search, which drops the unread filter and the "x" set above.
    QCOMPARE(m_cubit->query(), (MailboxQuery{action == QLatin1String("deleteSentEmail"), std::nullopt, {}}));
}

// No load comes before the delete here, so the recorder sees only the action's outcome.
void TestMailboxCubit::failedActionPublishesError()
{
    m_server->reply(QStringLiteral("/api/received-emails/7"), 404, R"({"message":"Email not found."})");
    StateRecorder<MailboxState> recorder(*m_cubit);
    awaitTask(m_cubit->deleteEmail(7));
    // A 404 whose body has only a message still publishes that message, with no loading state
    // before it.
    QCOMPARE(recorder.described(describe), QStringList{"error: Email not found."});
    QCOMPARE(m_server->requests().size(), 1); // no reload after a failure
}

// A given name is sent as written, spaces included. Without a name the to_name key is left out.
// The keys come in the order shown.
void TestMailboxCubit::sendEmailBody_data()
{
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("with a name") << QVariant(" Ann ")
                                 << QByteArray(R"({"to_email":"a@x.test","to_name":" Ann ","subject":"Hi",)"
                                               R"("body_text":"Line 1\nLine 2"})");
    QTest::newRow("without a name") << QVariant()
                                    << QByteArray(R"({"to_email":"a@x.test","subject":"Hi",)"
                                                  R"("body_text":"Line 1\nLine 2"})");
}

void TestMailboxCubit::sendEmailBody()
{
    QFETCH(QVariant, name);
    QFETCH(QByteArray, body);
    m_server->reply(QStringLiteral("/api/sent-emails"), 200, listBody(1)); // the POST's answer is ignored
    StateRecorder<MailboxState> recorder(*m_cubit);
    const std::optional<QString> toName =
        name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt;
    const ActionResult result = awaitTask(m_cubit->sendEmail(
        QStringLiteral("a@x.test"), toName, QStringLiteral("Hi"), QStringLiteral("Line 1\nLine 2")));
    QVERIFY(result.succeeded());
    // A successful send makes two requests in all: the POST, then a reload of the sent list.
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(requestLine(m_server->requests().at(0)), QStringLiteral("POST /api/sent-emails"));
    QCOMPARE(m_server->requests().at(0).body, body);
    QCOMPARE(requestLine(m_server->requests().at(1)), QStringLiteral("GET /api/sent-emails?page=1"));
    // The POST itself publishes no state; only the reload's loading and loaded are recorded.
    QCOMPARE(recorder.described(describe), (QStringList{"loading", "loaded 1 of 1"}));
}

void TestMailboxCubit::failedSendKeepsTheState()
{
    // The inbox is loaded first, so a failed send has a state it could disturb.
    awaitTask(m_cubit->loadEmails());
    m_server->reply(
        QStringLiteral("/api/sent-emails"), 422,
        R"({"message":"Invalid","errors":{"to_email":["The to email must be a valid email address."]}})");
    StateRecorder<MailboxState> recorder(*m_cubit);
    const ActionResult result = awaitTask(m_cubit->sendEmail(QStringLiteral("nobody"), std::nullopt,
                                                             QStringLiteral("Hi"), QStringLiteral("Body")));
    QVERIFY(result.failed());
    // The error reported is the first field error, not the general "Invalid".
    QCOMPARE(result.error, QStringLiteral("The to email must be a valid email address."));
    // No state is published at all, and the sending flag is cleared afterwards.
    QVERIFY(recorder.states.isEmpty());
    QVERIFY(!m_cubit->isSending());
}

void TestMailboxCubit::lastLoadStartedWins()
{
    // The inbox request hangs without an answer, and a sent load started after it has to decide
    // the state.
    ScriptedResponse slow;
    slow.body = listBody(2);
    slow.mode = ScriptedResponse::Mode::Hang;
    m_server->script(QStringLiteral("/api/received-emails"), slow);
    StateRecorder<MailboxState> recorder(*m_cubit);
    // The task is kept in a variable and never awaited, so the inbox load stays in flight.
    auto inbox = m_cubit->loadEmails();
    // Waiting until the hung request reaches the server makes sure the inbox load started before
    // the sent load.
    QTRY_COMPARE(m_server->requests().size(), 1);
    awaitTask(m_cubit->loadSentEmails());
    // Only two states are recorded across both loads, ending with the sent list; nothing arrives
    // from the hung inbox request.
    QCOMPARE(recorder.described(describe), (QStringList{"loading", "loaded 1 of 1"}));
    QVERIFY(m_cubit->query().sent);
}

QTEST_GUILESS_MAIN(TestMailboxCubit)
#include "tst_mailbox_cubit.moc"
