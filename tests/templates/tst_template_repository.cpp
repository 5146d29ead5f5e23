// TemplateRepository against a real local service: success is exactly the expected status, every other
// status fails with "Exception: Failed to ..." and fires nothing (no session event either, a 401 included);
// the change events are fired after the status check and before the body is decoded; the request bodies
// keep their key order; and a round trip through the simulator.
#include "templates_fixture.h"

#include "core/error_text.h"
#include "support/sim_process.h"
#include "support/test_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
// Builds one compact template object with a fixed user_id and message. The slug is only the
// lowercased name, so "Hello" gives "hello". That is enough for the canned replies, but it differs
// from the simulator, which turns "My ABC list" into "my-abc-list".
QByteArray templateJson(qint64 id, const QString& type, const QString& name)
{
    QJsonObject json;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("user_id"), 7);
    json.insert(QStringLiteral("type"), type);
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("slug"), name.toLower());
    json.insert(QStringLiteral("message"), QStringLiteral("Hi {{client_name}}"));
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// Lets data rows pick which repository call run() makes. Q_DECLARE_METATYPE below is what allows a
// QTest column to hold it.
enum class Operation
{
    Load,
    Create,
    Update,
    Delete
};

// Runs one operation; gives "ok" or the error's text form.
QString run(TemplateRepository& repository, Operation operation)
{
    // Every exception, of any type, is caught and turned into text by errorText, so rows compare
    // plain strings. Create and update pass fixed arguments and use id 5. In the status tests this
    // does not matter, because one reply answers every path.
    try {
        switch (operation) {
        case Operation::Load:
            awaitTask(repository.getTemplates());
            break;
        case Operation::Create:
            awaitTask(
                repository.createTemplate(QStringLiteral("m"), QStringLiteral("n"), QStringLiteral("SMS")));
            break;
        case Operation::Update:
            awaitTask(repository.updateTemplate(5, QStringLiteral("n"), QStringLiteral("m"),
                                                QStringLiteral("SMS")));
            break;
        case Operation::Delete:
            awaitTask(repository.deleteTemplate(5));
            break;
        }
        return QStringLiteral("ok");
    } catch (...) {
        return errorText(std::current_exception());
    }
}
} // namespace

// Must come before QTest::addColumn<Operation> can store this enum in test data.
Q_DECLARE_METATYPE(Operation)

class TestTemplateRepository : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and after each data row, so the next start() gets a stopped
    // fixture. simulatorRefusalsAreFailures also stops it in the middle of the test before
    // starting it again with another token.
    void cleanup() { m_fixture.stop(); }

    void statusMustBeExact_data();
    void statusMustBeExact();
    void eventFiresBeforeDecoding_data();
    void eventFiresBeforeDecoding();
    void bodyKeepsItsKeyOrder_data();
    void bodyKeepsItsKeyOrder();
    void requestsCarryTheTokenAndJsonHeaders();
    void listMustBeAnArrayOfTemplates();
    void simulatorRoundTrip();
    void simulatorRefusalsAreFailures();

private:
    // Shared by all tests. Its textEvents and sessionEvents are compared only after
    // deliverEvents() has run.
    TemplatesFixture m_fixture;
};

void TestTemplateRepository::statusMustBeExact_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("events");

    // The single template with id 5 is the success body for create and update. The load rows wrap
    // it as "[" + one + "]", because load reads a list.
    const QByteArray one = templateJson(5, QStringLiteral("SMS"), QStringLiteral("Hello"));
    const QByteArray list = "[" + one + "]";
    const QString loadFailed = QStringLiteral("Exception: Failed to load templates");
    const QString createFailed = QStringLiteral("Exception: Failed to create template");
    const QString updateFailed = QStringLiteral("Exception: Failed to update template");
    const QString deleteFailed = QStringLiteral("Exception: Failed to delete template");
    // Failing rows expect this empty list, meaning no change event at all.
    const QStringList none;

    QTest::newRow("load 200") << Operation::Load << 200 << list << QStringLiteral("ok") << none;
    // A 201 on load fails even with a valid list body. So load accepts exactly 200, not any 2xx.
    QTest::newRow("load 201") << Operation::Load << 201 << list << loadFailed << none;
    // A 401 is handled as an ordinary failure. The test body also checks that sessionEvents stays
    // 0 for this row.
    QTest::newRow("load 401") << Operation::Load << 401 << QByteArray(R"({"message":"Unauthenticated."})")
                              << loadFailed << none;
    QTest::newRow("load 500 html") << Operation::Load << 500 << QByteArray("<html>oops</html>") << loadFailed
                                   << none;
    QTest::newRow("create 201") << Operation::Create << 201 << one << QStringLiteral("ok")
                                << QStringList{QStringLiteral("template_created")};
    // Create succeeds only on 201. A 200 with a perfectly good template body still fails and fires
    // nothing.
    QTest::newRow("create 200 is a failure") << Operation::Create << 200 << one << createFailed << none;
    QTest::newRow("create 422") << Operation::Create << 422 << QByteArray(R"({"message":"bad"})")
                                << createFailed << none;
    QTest::newRow("update 200") << Operation::Update << 200 << one << QStringLiteral("ok")
                                << QStringList{QStringLiteral("template_updated")};
    QTest::newRow("update 201 is a failure") << Operation::Update << 201 << one << updateFailed << none;
    QTest::newRow("update 404") << Operation::Update << 404 << QByteArray("{}") << updateFailed << none;
    QTest::newRow("delete 200") << Operation::Delete << 200 << QByteArray(R"({"message":"gone"})")
                                << QStringLiteral("ok") << QStringList{QStringLiteral("template_deleted")};
    // Delete with an empty body still succeeds and fires its event. So delete's success does not
    // depend on decoding a body.
    QTest::newRow("delete 200 with no body")
        << Operation::Delete << 200 << QByteArray() << QStringLiteral("ok")
        << QStringList{QStringLiteral("template_deleted")};
    // 204 is a 2xx status with no body, yet it fails, because delete wants exactly 200.
    QTest::newRow("delete 204 is a failure")
        << Operation::Delete << 204 << QByteArray() << deleteFailed << none;
    QTest::newRow("delete 401") << Operation::Delete << 401 << QByteArray(R"({"message":"Invalid token"})")
                                << deleteFailed << none;
}

void TestTemplateRepository::statusMustBeExact()
{
    QFETCH(Operation, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, outcome);
    QFETCH(QStringList, events);
    TestHttpServer server;
    // "*" answers every path with the row's status and body, so only the operation decides the
    // method and path.
    server.reply(QStringLiteral("*"), status, body);
    m_fixture.start(server.hostAndPort(), QStringLiteral("token-1"));

    // The outcome is checked first. deliverEvents() then flushes queued events into textEvents
    // before they are compared.
    QCOMPARE(run(*m_fixture.templates, operation), outcome);
    TemplatesFixture::deliverEvents();
    QCOMPARE(m_fixture.textEvents, events);
    QCOMPARE(m_fixture.sessionEvents, 0);
    // Exactly one request reaches the server, so a failing status is not retried.
    QCOMPARE(server.requests().size(), 1);
}

void TestTemplateRepository::eventFiresBeforeDecoding_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("event");
    QTest::newRow("create") << Operation::Create << 201 << QStringLiteral("template_created");
    QTest::newRow("update") << Operation::Update << 200 << QStringLiteral("template_updated");
}

void TestTemplateRepository::eventFiresBeforeDecoding()
{
    QFETCH(Operation, operation);
    QFETCH(int, status);
    QFETCH(QString, event);
    TestHttpServer server;
    // The status is the success one but the body is not JSON. The status check passes and the
    // event should fire, and then decoding throws.
    server.reply(QStringLiteral("*"), status, "this is not JSON");
    m_fixture.start(server.hostAndPort(), QStringLiteral("t"));

    const QString outcome = run(*m_fixture.templates, operation);
    // Decoding errors surface as FormatException, not as the repository's "Failed to ..." text
    // that status failures give.
    QVERIFY2(outcome.startsWith(QLatin1String("FormatException: ")), qPrintable(outcome));
    TemplatesFixture::deliverEvents();
    // The event is present although the call failed, which shows it fires before the body is read.
    QCOMPARE(m_fixture.textEvents, QStringList{event});

    // A body that is JSON but not a template fails on its reading, after the event too.
    m_fixture.textEvents.clear();
    // Swaps the reply on the same server without restarting the fixture. An array of numbers
    // parses as JSON but cannot be read as a template.
    server.reply(QStringLiteral("*"), status, "[1, 2]");
    QVERIFY(run(*m_fixture.templates, operation) != QLatin1String("ok"));
    TemplatesFixture::deliverEvents();
    QCOMPARE(m_fixture.textEvents, QStringList{event});
}

void TestTemplateRepository::bodyKeepsItsKeyOrder_data()
{
    QTest::addColumn<bool>("update");
    // These are optional columns. An empty optional leaves the key out, while O(QString()) sends
    // "subject":"", so an empty string still counts as present.
    QTest::addColumn<std::optional<QString>>("subject");
    QTest::addColumn<std::optional<QString>>("html");
    QTest::addColumn<QByteArray>("body");
    using O = std::optional<QString>;
    // Bodies are compared as exact bytes, so key order and compact form are both checked. The
    // order is type, name, message, then subject and html_body, each only when given.
    QTest::newRow("create sms") << false << O() << O()
                                << QByteArray(
                                       R"({"type":"SMS","name":"Promo","message":"Hi {{client_name}}"})");
    QTest::newRow("create email")
        << false << O(QStringLiteral("Hello")) << O(QStringLiteral("<p>Hi</p>"))
        << QByteArray(R"({"type":"SMS","name":"Promo","message":"Hi {{client_name}}","subject":"Hello",)"
                      R"("html_body":"<p>Hi</p>"})");
    QTest::newRow("update with html only")
        << true << O() << O(QStringLiteral("<b>x</b>"))
        << QByteArray(
               R"({"type":"SMS","name":"Promo","message":"Hi {{client_name}}","html_body":"<b>x</b>"})");
    QTest::newRow("update with an empty subject")
        << true << O(QString()) << O()
        << QByteArray(R"({"type":"SMS","name":"Promo","message":"Hi {{client_name}}","subject":""})");
}

void TestTemplateRepository::bodyKeepsItsKeyOrder()
{
    QFETCH(bool, update);
    QFETCH(std::optional<QString>, subject);
    QFETCH(std::optional<QString>, html);
    QFETCH(QByteArray, body);
    TestHttpServer server;
    // Each call gets the status it accepts: 200 for update, 201 for create. Otherwise the call
    // would throw before any check runs.
    server.reply(QStringLiteral("*"), update ? 200 : 201,
                 templateJson(9, QStringLiteral("SMS"), QStringLiteral("Promo")));
    m_fixture.start(server.hostAndPort(), QStringLiteral("t"));

    const QString name = QStringLiteral("Promo");
    const QString message = QStringLiteral("Hi {{client_name}}");
    // The argument order differs between the two calls: create takes message before name, while
    // update takes id, then name, then message.
    const Template saved = update ? awaitTask(m_fixture.templates->updateTemplate(
                                        9, name, message, QStringLiteral("SMS"), subject, html))
                                  : awaitTask(m_fixture.templates->createTemplate(
                                        message, name, QStringLiteral("SMS"), subject, html));
    // The id 9 comes from the reply body; create sends no id at all.
    QCOMPARE(saved.id, 9);
    const RecordedRequest request = server.lastRequest();
    QCOMPARE(request.method, update ? QByteArray("PUT") : QByteArray("POST"));
    QCOMPARE(request.url.path(),
             update ? QStringLiteral("/api/templates/9") : QStringLiteral("/api/templates"));
    QCOMPARE(request.body, body);
}

void TestTemplateRepository::requestsCarryTheTokenAndJsonHeaders()
{
    TestHttpServer server;
    // Each path has its own reply. lastRequest() returns whichever request came last.
    server.reply(QStringLiteral("/api/templates"), 200, "[]");
    server.reply(QStringLiteral("/api/templates/3"), 200, "{}");
    m_fixture.start(server.hostAndPort(), QStringLiteral("secret-token"));

    // "[]" decodes to an empty list, not an error.
    QCOMPARE(awaitTask(m_fixture.templates->getTemplates()).size(), 0);
    RecordedRequest request = server.lastRequest();
    QCOMPARE(request.method, QByteArray("GET"));
    // Headers are looked up by lowercase name. The token set in start() must come back with a
    // "Bearer " prefix.
    QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer secret-token"));
    QCOMPARE(request.headers.value("accept"), QByteArray("application/json"));

    awaitTask(m_fixture.templates->deleteTemplate(3));
    request = server.lastRequest();
    QCOMPARE(request.method, QByteArray("DELETE"));
    QCOMPARE(request.url.path(), QStringLiteral("/api/templates/3"));
    QCOMPARE(request.headers.value("authorization"), QByteArray("Bearer secret-token"));
}

void TestTemplateRepository::listMustBeAnArrayOfTemplates()
{
    TestHttpServer server;
    server.reply(QStringLiteral("/api/templates"), 200, R"({"status":1,"data":[]})");
    m_fixture.start(server.hostAndPort(), QStringLiteral("t"));
    // The list is plain JSON: an envelope is no list.
    QVERIFY(run(*m_fixture.templates, Operation::Load) != QLatin1String("ok"));

    // The ids are 2 then 1 and the names B then A. If the repository sorted by id or name,
    // templates[0] would not be "B".
    const QByteArray two = "[" + templateJson(2, QStringLiteral("Email"), QStringLiteral("B")) + "," +
                           templateJson(1, QStringLiteral("SMS"), QStringLiteral("A")) + "]";
    server.reply(QStringLiteral("/api/templates"), 200, two);
    const QList<Template> templates = awaitTask(m_fixture.templates->getTemplates());
    QCOMPARE(templates.size(), 2);
    QCOMPARE(templates[0].name, QStringLiteral("B")); // the service's order
    QCOMPARE(templates[1].type, QStringLiteral("SMS"));
}

void TestTemplateRepository::simulatorRoundTrip()
{
    SimProcess sim;
    // If the simulator failed to start, its captured output becomes the failure message.
    QVERIFY2(sim.isRunning(), qPrintable(sim.output()));
    const SimProcess::Account account = sim.createAccount();
    m_fixture.start(sim.host(), account.token);
    TemplateRepository& repository = *m_fixture.templates;

    const Template sms = awaitTask(repository.createTemplate(
        QStringLiteral("Hi {{client_name}}"), QStringLiteral("My ABC list"), QStringLiteral("SMS")));
    QVERIFY(sms.id > 0);
    // The simulator builds the slug from the name, so "My ABC list" becomes "my-abc-list".
    QCOMPARE(sms.slug, std::optional<QString>(QStringLiteral("my-abc-list")));
    const Template email = awaitTask(
        repository.createTemplate(QStringLiteral("Hello"), QStringLiteral("Welcome"), QStringLiteral("Email"),
                                  QStringLiteral("Hi there"), QStringLiteral("<h1>Hello</h1>")));
    QCOMPARE(email.htmlBody, std::optional<QString>(QStringLiteral("<h1>Hello</h1>")));

    // The update also changes the type from SMS to WhatsApp, and the reply must echo both the new
    // name and the new type.
    const Template updated = awaitTask(repository.updateTemplate(
        sms.id, QStringLiteral("Renamed"), QStringLiteral("Bye"), QStringLiteral("WhatsApp")));
    QCOMPARE(updated.name, QStringLiteral("Renamed"));
    QCOMPARE(updated.type, QStringLiteral("WhatsApp"));

    QList<Template> all = awaitTask(repository.getTemplates());
    QCOMPARE(all.size(), 2);
    // Both created templates are listed. After the email one is deleted, only the renamed sms
    // template remains.
    awaitTask(repository.deleteTemplate(email.id));
    all = awaitTask(repository.getTemplates());
    QCOMPARE(all.size(), 1);
    QCOMPARE(all[0].id, sms.id);

    TemplatesFixture::deliverEvents();
    // Events come in call order, two creates, one update and one delete; the two loads add none.
    QCOMPARE(m_fixture.textEvents,
             (QStringList{QStringLiteral("template_created"), QStringLiteral("template_created"),
                          QStringLiteral("template_updated"), QStringLiteral("template_deleted")}));
    QCOMPARE(m_fixture.sessionEvents, 0);
}

void TestTemplateRepository::simulatorRefusalsAreFailures()
{
    SimProcess sim;
    QVERIFY2(sim.isRunning(), qPrintable(sim.output()));
    // Starts with a token the simulator rejects, which the comment below says is a 401.
    m_fixture.start(sim.host(), QStringLiteral("not-a-token"));
    // A 401: the repository's own message, and no sign-out event.
    QCOMPARE(run(*m_fixture.templates, Operation::Load),
             QStringLiteral("Exception: Failed to load templates"));

    // Stops the fixture before starting it again with a real account token; the same simulator
    // keeps running.
    m_fixture.stop();
    const SimProcess::Account account = sim.createAccount();
    m_fixture.start(sim.host(), account.token);
    // A 422 (unknown type) and a 404 (no such template).
    try {
        // Called directly instead of through run(), because run() always creates type "SMS". "Fax"
        // is an unknown type and is expected to be refused with a 422.
        awaitTask(m_fixture.templates->createTemplate(QStringLiteral("m"), QStringLiteral("n"),
                                                      QStringLiteral("Fax")));
        QFAIL("created a template of an unknown type");
    } catch (...) {
        QCOMPARE(errorText(std::current_exception()), QStringLiteral("Exception: Failed to create template"));
    }
    // run() deletes and updates id 5, which the fresh account is expected not to have, so both
    // calls fail with 404.
    QCOMPARE(run(*m_fixture.templates, Operation::Delete),
             QStringLiteral("Exception: Failed to delete template"));
    QCOMPARE(run(*m_fixture.templates, Operation::Update),
             QStringLiteral("Exception: Failed to update template"));
    // Asks the simulator to answer template requests as unauthorized even though the token is
    // valid, and checks that it accepted the fault.
    QVERIFY(sim.setFault(QJsonObject{{"path", "templates"}, {"kind", "unauthorized"}}));
    QCOMPARE(run(*m_fixture.templates, Operation::Load),
             QStringLiteral("Exception: Failed to load templates"));
    TemplatesFixture::deliverEvents();
    // Across every refusal in this test, no change event and no session event fired.
    QVERIFY(m_fixture.textEvents.isEmpty());
    QCOMPARE(m_fixture.sessionEvents, 0);
}

// A main without a GUI is enough, since the tests need only an event loop and networking.
QTEST_GUILESS_MAIN(TestTemplateRepository)
#include "tst_template_repository.moc"
