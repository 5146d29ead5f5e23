// The simulator's API: answer shapes, authentication, isolation between accounts,
// administrator rights, validation and plan limits.
#include "support/sim_process.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <memory>

namespace {

// Returns true only for a non-empty JSON array whose items are all non-empty strings, the form
// each field takes in an "errors" map. For example, ["The email field is required."] passes, while
// [], [""], a bare string or a missing key (undefined) fail.
bool isErrorList(const QJsonValue& value)
{
    // An empty array is refused, so a field listed with no messages does not count as an error
    // list.
    if (!value.isArray() || value.toArray().isEmpty())
        return false;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString() || item.toString().isEmpty())
            return false;
    }
    return true;
}

// Builds the two-field client body (name and mobile). accountsAreIsolated uses it both to create a
// client and as the PUT body aimed at that client.
QJsonObject client(const QString& name, const QString& mobile)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("mobile"), mobile}};
}

} // namespace

class TstSimulator : public QObject
{
    Q_OBJECT

private:
    // One simulator process serves every slot in this class, so accounts and records pile up from
    // test to test. Tests that count records or hit plan limits therefore make a fresh account
    // instead of using the shared ones.
    std::unique_ptr<SimProcess> m_sim;
    // A plain account made once in initTestCase. Tests use it where the records already in the
    // account do not change what they check.
    SimProcess::Account m_business;
    // Made with the Admin flag. Only dashboardKeys and administratorEndpoints use it, as the side
    // that must see the extra keys or get 200.
    SimProcess::Account m_admin;

    // Dereferences m_sim without a check, so it is valid only once initTestCase has created the
    // process.
    SimProcess& sim() { return *m_sim; }

private slots:
    // QTest runs this once before any other slot. If it fails, every later slot would dereference
    // a simulator that never started.
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        // On failure the message is the process output, which shows why the simulator did not
        // start.
        QVERIFY2(sim().isRunning(), qPrintable(sim().output()));
        m_business = sim().createAccount();
        m_admin = sim().createAccount(SimProcess::Admin);
        QVERIFY(!m_business.token.isEmpty());
        QVERIFY(!m_admin.token.isEmpty());
    }

    // Each row picks an account kind, the password to send, the envelope "status" expected (1 or
    // 0) and a piece of text the error message must contain. The message column is only read when
    // status is 0.
    void loginAnswers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("right password") << "verified"
                                        << "secret123" << 1 << "";
        QTest::newRow("wrong password") << "verified"
                                        << "secret124" << 0 << "Invalid email or password.";
        // An unknown address must get exactly the same text as a wrong password.
        QTest::newRow("unknown e-mail") << "unknown"
                                        << "secret123" << 0 << "Invalid email or password.";
        QTest::newRow("suspended") << "suspended"
                                   << "secret123" << 0 << "suspended";
        QTest::newRow("awaiting approval") << "unverified"
                                           << "secret123" << 0 << "pending activation";
    }

    void loginAnswers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QString, message);
        QString email = QStringLiteral("nobody@sim.test");
        // Every kind except "unknown" gets its own new account, so rows never share login state.
        // The "right password" row relies on createAccount giving accounts the password secret123.
        if (kind != QLatin1String("unknown")) {
            // Empty flags give an ordinary verified account. "verified" rows set no flag.
            SimProcess::AccountFlags flags;
            if (kind == QLatin1String("unverified"))
                flags |= SimProcess::Unverified;
            if (kind == QLatin1String("suspended"))
                flags |= SimProcess::Suspended;
            email = sim().createAccount(flags).email;
        }
        const auto reply =
            sim().request("POST", "login", QJsonObject{{"email", email}, {"password", password}});
        // A refused login still answers HTTP 200. Refusal shows only as status 0 inside the body.
        QCOMPARE(reply.status, 200);
        // The default of -1 makes a missing "status" key match neither 0 nor 1, so it fails
        // instead of passing as 0.
        QCOMPARE(reply.object().value("status").toInt(-1), status);
        if (status == 1) {
            const QJsonObject data = reply.data().toObject();
            // Only a minimum length of 40 characters is checked, not the token's format.
            QVERIFY(data.value("token").toString().size() >= 40);
            QCOMPARE(data.value("user").toObject().value("email").toString(), email);
            QCOMPARE(data.value("user").toObject().value("user_type").toString(), QStringLiteral("user"));
            // The user object sent back must not carry the stored password hash.
            QVERIFY(!data.value("user").toObject().contains("password_hash"));
        } else {
            // A refused login must have no "data" key at all, not just an empty one.
            QVERIFY(!reply.object().contains("data"));
            // The check is a substring match. For example, "suspended" passes for any message that
            // contains that word. The actual message is printed when it fails.
            QVERIFY2(reply.object().value("message").toString().contains(message),
                     qPrintable(reply.object().value("message").toString()));
        }
    }

    void loginWithoutFieldsIs422()
    {
        // An empty body is a validation failure (422), not a login refusal (200 with status 0)
        // like the rows above.
        const auto reply = sim().request("POST", "login", QJsonObject{});
        QCOMPARE(reply.status, 422);
        QVERIFY(reply.object().value("message").isString());
        const QJsonObject errors = reply.object().value("errors").toObject();
        QVERIFY(isErrorList(errors.value("email")));
        QVERIFY(isErrorList(errors.value("password")));
    }

    void validationErrorsKeepFieldOrder()
    {
        // Fields are listed in the order the form has them, not sorted.
        const auto reply = sim().request("POST", "clients", QJsonObject{{"email", "bad"}}, m_business.token);
        QCOMPARE(reply.status, 422);
        // The raw body is searched because QJsonObject keeps its keys sorted, which would hide the
        // order the server wrote them in. indexOf gives -1 for a missing key, so name > 0 also
        // proves "name" is present.
        const qsizetype name = reply.body.indexOf("\"name\":");
        const qsizetype mobile = reply.body.indexOf("\"mobile\":");
        const qsizetype email = reply.body.indexOf("\"email\":");
        // Sorted order would put email first. The form order required here is name, then mobile,
        // then email.
        QVERIFY(name > 0 && name < mobile && mobile < email);
        // The message is the first field's error plus a count of the rest. Here there are three
        // errors (name missing, mobile missing, email malformed), which gives "(and 2 more
        // errors)".
        QCOMPARE(reply.object().value("message").toString(),
                 QStringLiteral("The name field is required. (and 2 more errors)"));
    }

    // "envelope array" means {status: 1, data: [...]}. "envelope object" has an object in data.
    // "envelope page" has data as an object holding a data array and paging numbers. "raw" means a
    // bare top-level array with no envelope.
    void answerShapes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shape");
        QTest::newRow("clients") << "clients"
                                 << "envelope array";
        QTest::newRow("campaigns") << "campaigns"
                                   << "envelope array";
        QTest::newRow("campaign-clients") << "campaign-clients"
                                          << "envelope array";
        QTest::newRow("short-urls") << "short-urls"
                                    << "envelope array";
        QTest::newRow("plans") << "plans"
                               << "envelope array";
        QTest::newRow("dashboard") << "dashboard"
                                   << "envelope object";
        QTest::newRow("webhook-token") << "webhook-token"
                                       << "envelope object";
        QTest::newRow("received-emails") << "received-emails?page=1"
                                         << "envelope page";
        QTest::newRow("sent-emails") << "sent-emails?page=1"
                                     << "envelope page";
        QTest::newRow("devices") << "v1/gateway/devices"
                                 << "raw array";
        QTest::newRow("templates") << "templates"
                                   << "raw array";
    }

    void answerShapes()
    {
        QFETCH(QString, path);
        QFETCH(QString, shape);
        const auto reply = sim().request("GET", path, QJsonValue::Undefined, m_business.token);
        QCOMPARE(reply.status, 200);
        // The Content-Type must be exactly application/json, with no charset suffix.
        QCOMPARE(reply.header("Content-Type"), QByteArray("application/json"));
        // Raw shapes stop here because they have no "status" key to check.
        if (shape.startsWith(QLatin1String("raw"))) {
            QVERIFY(reply.json.isArray());
            return;
        }
        QCOMPARE(reply.object().value("status").toInt(), 1);
        if (shape == QLatin1String("envelope array")) {
            QVERIFY(reply.data().isArray());
        } else if (shape == QLatin1String("envelope object")) {
            QVERIFY(reply.data().isObject());
        } else {
            const QJsonObject page = reply.data().toObject();
            QVERIFY(page.value("data").isArray());
            // QJsonValue stores every JSON number as a double, so isDouble is the check for "is a
            // number".
            for (const char* key : {"current_page", "last_page", "total"})
                QVERIFY2(page.value(key).isDouble(), key);
        }
    }

    void recordsCarryTheirKeys()
    {
        // A fresh account, so the plan limits and earlier records of the shared account play no
        // part.
        const QString token = sim().createAccount().token;
        const auto created = sim().request(
            "POST", "clients",
            QJsonObject{{"name", "Ada"}, {"mobile", "+61400000001"}, {"dob", "1990-02-03"}}, token);
        QCOMPARE(created.object().value("status").toInt(), 1);
        const QJsonObject c = created.data().toObject();
        for (const char* key : {"id", "name", "mobile", "email", "city", "dob", "campaigns", "campaign_names",
                                "created_at", "updated_at"})
            QVERIFY2(c.contains(key), key);
        // The email that was left out must come back as an explicit null, not be dropped. This is
        // why the key loop above uses contains rather than checking values.
        QCOMPARE(c.value("email"), QJsonValue(QJsonValue::Null));

        const auto device =
            sim().request("POST", "v1/gateway/devices/register", QJsonObject{{"name", "  "}}, token);
        // The device sits one level deeper than other records, under data.device.
        const QJsonObject d = device.data().toObject().value("device").toObject();
        for (const char* key : {"id", "name", "apiKey", "is_active", "last_seen", "created_at"})
            QVERIFY2(d.contains(key), key);
        QCOMPARE(d.value("name").toString(), QStringLiteral("  "));
        QCOMPARE(d.value("is_active").toBool(), true);

        const auto tpl = sim().request("POST", "templates",
                                       QJsonObject{{"type", "Email"},
                                                   {"name", "My Offer!"},
                                                   {"message", "m"},
                                                   {"subject", "s"},
                                                   {"html_body", "<p>{{client_name}}</p>"}},
                                       token);
        // Templates answer 201 with the record as the top-level object, not inside an envelope.
        QCOMPARE(tpl.status, 201);
        // The slug comes from the name. For example, "My Offer!" is lower-cased, the space becomes
        // a hyphen and "!" is dropped, giving "my-offer".
        QCOMPARE(tpl.object().value("slug").toString(), QStringLiteral("my-offer"));
        QVERIFY(tpl.object().value("created_at").isString());
        // The lack of a "status" key confirms the template reply has no envelope.
        QVERIFY(!tpl.object().contains("status"));
    }

    void templateMessageMayBeLeftToTheHtml_data()
    {
        // An e-mail template can be all HTML; every other template needs its message text.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonValue>("message"); // undefined: the key is left out
        QTest::addColumn<QJsonValue>("html");
        QTest::addColumn<bool>("accepted");
        // Marks a column value as absent, so the test body leaves that key out of the request.
        const QJsonValue none(QJsonValue::Undefined);
        const QJsonValue html(QStringLiteral("<h1>Spring sale</h1>"));
        QTest::newRow("e-mail, empty message, HTML") << "Email" << QJsonValue("") << html << true;
        QTest::newRow("e-mail, no message, HTML") << "Email" << none << html << true;
        QTest::newRow("e-mail, message and HTML") << "Email" << QJsonValue("Spring sale") << html << true;
        // With no usable HTML, an empty message is refused even for an e-mail template.
        QTest::newRow("e-mail, empty message, no HTML") << "Email" << QJsonValue("") << none << false;
        // HTML that is only whitespace counts the same as no HTML.
        QTest::newRow("e-mail, empty message, blank HTML")
            << "Email" << QJsonValue("") << QJsonValue("  \n") << false;
        // For SMS and WhatsApp the HTML does not stand in for the message text.
        QTest::newRow("SMS, empty message, HTML") << "SMS" << QJsonValue("") << html << false;
        QTest::newRow("WhatsApp, empty message, HTML") << "WhatsApp" << QJsonValue("") << html << false;
    }

    void templateMessageMayBeLeftToTheHtml()
    {
        QFETCH(QString, type);
        QFETCH(QJsonValue, message);
        QFETCH(QJsonValue, html);
        QFETCH(bool, accepted);
        QJsonObject body{{"type", type}, {"name", "Spring"}};
        // Undefined leaves the key out entirely. This is different from the rows that send "" as
        // the message.
        if (!message.isUndefined())
            body.insert("message", message);
        if (!html.isUndefined())
            body.insert("html_body", html);
        const auto created = sim().request("POST", "templates", body, m_business.token);
        if (!accepted) {
            QCOMPARE(created.status, 422);
            // The refusal is reported against the "message" field, even in rows where the HTML is
            // what is missing.
            QVERIFY(created.object().value("errors").toObject().value("message").isArray());
            return;
        }
        QCOMPARE(created.status, 201);
        // For rows that send no HTML or message, toString() on undefined gives an empty string.
        // The reply's value is then expected to read as empty too.
        QCOMPARE(created.object().value("html_body").toString(), html.toString());
        QCOMPARE(created.object().value("message").toString(), message.toString());
        // An edit may leave the message empty the same way.
        body.insert("message", "");
        // The id comes from the top-level object because template replies have no data envelope.
        const auto updated =
            sim().request("PUT", QStringLiteral("templates/%1").arg(created.object().value("id").toInteger()),
                          body, m_business.token);
        QCOMPARE(updated.status, 200);
        // QString equality treats null and empty strings as equal, so this passes for "" as well
        // as for a missing or null message.
        QCOMPARE(updated.object().value("message").toString(), QString());
    }

    void dashboardKeys()
    {
        const QJsonObject business =
            sim().request("GET", "dashboard", QJsonValue::Undefined, m_business.token).data().toObject();
        // A business dashboard shows counts for its own account only.
        for (const char* key : {"total_clients", "total_campaigns", "total_messages", "messages_today",
                                "total_emails", "emails_today", "total_devices", "total_templates"})
            QVERIFY2(business.value(key).isDouble(), key);
        // Keys covering the whole system, such as all_messages, must not reach a business account.
        QVERIFY(!business.contains("all_messages"));
        const QJsonObject admin =
            sim().request("GET", "dashboard", QJsonValue::Undefined, m_admin.token).data().toObject();
        // The admin dashboard uses a different set of keys: its own counts under my_, plus
        // system-wide and customer counts.
        for (const char* key :
             {"pending_customers", "total_customers", "my_devices", "my_templates", "my_campaigns",
              "my_total_messages", "my_messages_today", "all_devices", "all_messages", "all_messages_today"})
            QVERIFY2(admin.value(key).isDouble(), key);
    }

    // The rows mix enveloped, raw, admin-only and record-specific paths. The authentication check
    // must answer 401 in every case: before the rights check (users would otherwise be 403) and
    // before the record lookup (clients/1 would otherwise be 404).
    void missingOrWrongTokenIs401_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::newRow("clients") << QByteArray("GET") << "clients";
        QTest::newRow("devices (raw)") << QByteArray("GET") << "v1/gateway/devices";
        QTest::newRow("templates (raw)") << QByteArray("GET") << "templates";
        QTest::newRow("logout") << QByteArray("POST") << "logout";
        QTest::newRow("profile") << QByteArray("PUT") << "profile";
        QTest::newRow("users (admin)") << QByteArray("GET") << "users";
        QTest::newRow("delete client") << QByteArray("DELETE") << "clients/1";
    }

    void missingOrWrongTokenIs401()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        // Each row is tried twice: with an empty token and with a made-up one.
        for (const QString& token : {QString(), QStringLiteral("not-a-token")}) {
            // An empty object is sent as the body for every method, GET included.
            const auto reply = sim().request(method, path, QJsonObject{}, token);
            QCOMPARE(reply.status, 401);
            QVERIFY(reply.object().value("message").isString());
        }
    }

    void logoutRevokesOnlyThatToken()
    {
        const auto account = sim().createAccount();
        const QJsonObject credentials{{"email", account.email}, {"password", account.password}};
        // Logging in again with the same credentials gives a second token alongside the one
        // createAccount returned.
        const QString second =
            sim().request("POST", "login", credentials).data().toObject().value("token").toString();
        QVERIFY(!second.isEmpty());
        // Each login must issue its own token, otherwise revoking one would revoke both.
        QVERIFY(second != account.token);
        QCOMPARE(
            sim().request("POST", "logout", QJsonObject{}, account.token).object().value("status").toInt(),
            1);
        // Logout revokes only the token it was called with. The other login stays valid.
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, account.token).status, 401);
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, second).status, 200);
    }

    void accountsAreIsolated()
    {
        // Account a creates one record of each kind. Account b must then neither see them nor
        // reach them by id.
        const auto a = sim().createAccount(SimProcess::Premium);
        const auto b = sim().createAccount(SimProcess::Premium);
        const qint64 clientId =
            sim()
                .request("POST", "clients", client("Alice's client", "+61400000010"), a.token)
                .data()
                .toObject()
                .value("id")
                .toInteger();
        const qint64 campaignId =
            sim()
                .request("POST", "campaigns",
                         QJsonObject{{"name", "A"}, {"client_ids", QJsonArray{clientId}}}, a.token)
                .data()
                .toObject()
                .value("id")
                .toInteger();
        const qint64 deviceId =
            sim()
                .request("POST", "v1/gateway/devices/register", QJsonObject{{"name", "A phone"}}, a.token)
                .data()
                .toObject()
                .value("device")
                .toObject()
                .value("id")
                .toInteger();
        const qint64 templateId =
            sim()
                .request("POST", "templates", QJsonObject{{"type", "SMS"}, {"name", "t"}, {"message", "m"}},
                         a.token)
                .object()
                .value("id")
                .toInteger();
        const qint64 urlId =
            sim()
                .request("POST", "short-urls", QJsonObject{{"original_url", "https://a.example"}}, a.token)
                .data()
                .toObject()
                .value("id")
                .toInteger();
        const qint64 sentId =
            sim()
                .request("POST", "sent-emails",
                         QJsonObject{{"to_email", "x@example.com"}, {"subject", "s"}, {"body_text", "b"}},
                         a.token)
                .data()
                .toObject()
                .value("id")
                .toInteger();
        // toInteger() gives 0 when the key is missing, so each id being above 0 shows that every
        // create above succeeded.
        QVERIFY(clientId > 0 && campaignId > 0 && deviceId > 0 && templateId > 0 && urlId > 0 && sentId > 0);

        // The enveloped lists of b must be empty even though a has records in each.
        for (const QString& path : {QStringLiteral("clients"), QStringLiteral("campaigns"),
                                    QStringLiteral("short-urls"), QStringLiteral("campaign-clients")})
            QVERIFY2(sim().request("GET", path, QJsonValue::Undefined, b.token).data().toArray().isEmpty(),
                     qPrintable(path));
        // Devices and templates answer raw arrays, so they are read with array() rather than
        // data().
        QVERIFY(sim().request("GET", "v1/gateway/devices", QJsonValue::Undefined, b.token).array().isEmpty());
        QVERIFY(sim().request("GET", "templates", QJsonValue::Undefined, b.token).array().isEmpty());
        // The sent-emails page is checked by its total, which must be 0 for b.
        QCOMPARE(sim()
                     .request("GET", "sent-emails?page=1", QJsonValue::Undefined, b.token)
                     .data()
                     .toObject()
                     .value("total")
                     .toInt(),
                 0);

        // Each entry reads, changes or deletes one of a's records by its id, using b's token.
        // Every one must answer 404.
        const struct
        {
            QByteArray method;
            QString path;
            QJsonObject body;
        } attempts[] = {
            {"PUT", QStringLiteral("clients/%1").arg(clientId), client("x", "1")},
            {"DELETE", QStringLiteral("clients/%1").arg(clientId), {}},
            {"POST",
             QStringLiteral("clients/%1/send-email").arg(clientId),
             {{"subject", "s"}, {"body", "b"}}},
            {"GET", QStringLiteral("campaigns/%1").arg(campaignId), {}},
            {"PUT",
             QStringLiteral("campaigns/%1").arg(campaignId),
             {{"name", "x"}, {"client_ids", QJsonArray{}}}},
            {"DELETE", QStringLiteral("campaigns/%1").arg(campaignId), {}},
            {"POST", QStringLiteral("campaigns/%1/assign-client").arg(campaignId), {{"client_id", clientId}}},
            {"PATCH", QStringLiteral("v1/gateway/devices/%1/status").arg(deviceId), {{"isActive", false}}},
            {"GET", QStringLiteral("v1/gateway/devices/%1/messages?page=1&per_page=20").arg(deviceId), {}},
            {"POST",
             QStringLiteral("v1/gateway/devices/%1/send-sms").arg(deviceId),
             {{"recipients", QJsonArray{"+61400000000"}}, {"message", "hi"}}},
            {"DELETE", QStringLiteral("v1/gateway/devices/%1").arg(deviceId), {}},
            {"PUT",
             QStringLiteral("templates/%1").arg(templateId),
             {{"type", "SMS"}, {"name", "x"}, {"message", "x"}}},
            {"DELETE", QStringLiteral("templates/%1").arg(templateId), {}},
            {"DELETE", QStringLiteral("short-urls/%1").arg(urlId), {}},
            {"DELETE", QStringLiteral("sent-emails/%1").arg(sentId), {}},
        };
        for (const auto& attempt : attempts) {
            // GET requests send no body. Other methods send the entry's body, so the request would
            // pass validation if ownership were ignored.
            const auto reply = sim().request(attempt.method, attempt.path,
                                             attempt.method == "GET" ? QJsonValue(QJsonValue::Undefined)
                                                                     : QJsonValue(attempt.body),
                                             b.token);
            // On failure the message gives the method, the path and the status actually returned.
            QVERIFY2(reply.status == 404, qPrintable(attempt.method + ' ' + attempt.path + " -> " +
                                                     QString::number(reply.status)));
        }
        // B cannot put A's client into its own campaign either.
        const auto foreign = sim().request(
            "POST", "campaigns", QJsonObject{{"name", "B"}, {"client_ids", QJsonArray{clientId}}}, b.token);
        // Naming a client that belongs to another account is refused as invalid input (422), not
        // 404.
        QCOMPARE(foreign.status, 422);

        // After b's attempts, a's records must be unchanged. The campaign keeps its name and its
        // one client, the device is still active despite the PATCH, and the template and short URL
        // survive the DELETEs.
        const QJsonObject campaign = sim()
                                         .request("GET", QStringLiteral("campaigns/%1").arg(campaignId),
                                                  QJsonValue::Undefined, a.token)
                                         .data()
                                         .toObject();
        QCOMPARE(campaign.value("name").toString(), QStringLiteral("A"));
        QCOMPARE(campaign.value("clients").toArray().size(), 1);
        QCOMPARE(sim()
                     .request("GET", "v1/gateway/devices", QJsonValue::Undefined, a.token)
                     .array()
                     .first()
                     .toObject()
                     .value("is_active")
                     .toBool(),
                 true);
        QCOMPARE(sim().request("GET", "templates", QJsonValue::Undefined, a.token).array().size(), 1);
        QCOMPARE(sim().request("GET", "short-urls", QJsonValue::Undefined, a.token).data().toArray().size(),
                 1);
    }

    // "%1" in a path is filled with the id of a new customer made for each row.
    void administratorEndpoints_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("list customers") << QByteArray("GET") << "users" << QJsonObject();
        QTest::newRow("approve") << QByteArray("PATCH") << "users/%1/verify" << QJsonObject();
        // An AWS configuration set of a single space is accepted.
        QTest::newRow("aws config") << QByteArray("PATCH") << "users/%1/aws-config"
                                    << QJsonObject{{"aws_tenant_name", "t"}, {"aws_configuration_set", " "}};
        QTest::newRow("e-mail a customer") << QByteArray("POST") << "users/%1/send-email"
                                           << QJsonObject{{"subject", "Hello"}, {"body", "Welcome"}};
        QTest::newRow("edit plan") << QByteArray("PUT") << "plans/1"
                                   << QJsonObject{{"price", 0},        {"sms_limit", 50},
                                                  {"email_limit", 50}, {"campaign_limit", 3},
                                                  {"device_limit", 1}, {"short_url_limit", 3}};
    }

    // Each row runs twice with the same payload: first as the business account, which must get 403
    // with a message, then as the admin, which must get 200 with status 1.
    void administratorEndpoints()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        // A new unverified customer per row gives the verify row an account still waiting for
        // approval.
        const auto customer = sim().createAccount(SimProcess::Unverified);
        // arg() is called only when the path has a placeholder. plans/1 and users are used as they
        // stand.
        const QString resolved = path.contains(QLatin1String("%1")) ? path.arg(customer.id) : path;
        // GET sends no body, matching how the other GET calls here are made.
        const QJsonValue payload = method == "GET" ? QJsonValue(QJsonValue::Undefined) : QJsonValue(body);
        const auto refused = sim().request(method, resolved, payload, m_business.token);
        QCOMPARE(refused.status, 403);
        QVERIFY(refused.object().value("message").isString());
        const auto allowed = sim().request(method, resolved, payload, m_admin.token);
        QCOMPARE(allowed.status, 200);
        QCOMPARE(allowed.object().value("status").toInt(), 1);
    }

    void invalidInputIs422_data()
    {
        // Each row names one request and the fields whose error lists must appear. {device} and
        // {campaign} in a path are placeholders filled in per row.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("client without name and mobile")
            << QByteArray("POST") << "clients" << QJsonObject() << QStringList{"name", "mobile"};
        QTest::newRow("client e-mail")
            << QByteArray("POST") << "clients"
            << QJsonObject{{"name", "n"}, {"mobile", "1"}, {"email", "no-at-sign"}} << QStringList{"email"};
        QTest::newRow("client date of birth")
            << QByteArray("POST") << "clients"
            << QJsonObject{{"name", "n"}, {"mobile", "2"}, {"dob", "31/12/1990"}} << QStringList{"dob"};
        QTest::newRow("template type")
            << QByteArray("POST") << "templates"
            << QJsonObject{{"type", "Fax"}, {"name", "n"}, {"message", "m"}} << QStringList{"type"};
        // "false" is a string, not a JSON boolean, so the type check fails even though the text
        // reads as a valid value.
        QTest::newRow("device status as text")
            << QByteArray("PATCH") << "v1/gateway/devices/{device}/status"
            << QJsonObject{{"isActive", "false"}} << QStringList{"isActive"};
        // "3" is a string, so it is refused even though it looks like an id.
        QTest::newRow("client id as text") << QByteArray("POST") << "campaigns/{campaign}/assign-client"
                                           << QJsonObject{{"client_id", "3"}} << QStringList{"client_id"};
        QTest::newRow("sms without recipients")
            << QByteArray("POST") << "v1/gateway/devices/{device}/send-sms"
            << QJsonObject{{"recipients", QJsonArray()}, {"message", "m"}} << QStringList{"recipients"};
        QTest::newRow("mail address") << QByteArray("POST") << "sent-emails"
                                      << QJsonObject{{"to_email", "x"}, {"subject", "s"}, {"body_text", "b"}}
                                      << QStringList{"to_email"};
        QTest::newRow("short link address")
            << QByteArray("POST") << "short-urls" << QJsonObject{{"original_url", "not a url"}}
            << QStringList{"original_url"};
        // The old password is correct for a new account. Only the five-character new password is
        // at fault.
        QTest::newRow("new password length")
            << QByteArray("POST") << "change-password"
            << QJsonObject{{"old_password", "secret123"}, {"new_password", "12345"}}
            << QStringList{"new_password"};
    }

    void invalidInputIs422()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QStringList, fields);
        // A fresh account per row, with its own device and campaign, so the paths point at records
        // this account owns. The 422 then comes from validation, not from a 404.
        const auto account = sim().createAccount(SimProcess::Premium);
        const qint64 device =
            sim()
                .request("POST", "v1/gateway/devices/register", QJsonObject{{"name", "d"}}, account.token)
                .data()
                .toObject()
                .value("device")
                .toObject()
                .value("id")
                .toInteger();
        // The campaign is created with a name only and no client_ids.
        const qint64 campaign = sim()
                                    .request("POST", "campaigns", QJsonObject{{"name", "c"}}, account.token)
                                    .data()
                                    .toObject()
                                    .value("id")
                                    .toInteger();
        // QString::replace works in place and returns the string, so both placeholders are filled
        // in the local copy of the row's path.
        path.replace("{device}", QString::number(device)).replace("{campaign}", QString::number(campaign));
        const auto reply = sim().request(method, path, body, account.token);
        QCOMPARE(reply.status, 422);
        QVERIFY(!reply.object().value("message").toString().isEmpty());
        const QJsonObject errors = reply.object().value("errors").toObject();
        // Only the listed fields are required. The reply may also report other fields.
        for (const QString& field : fields)
            QVERIFY2(isErrorList(errors.value(field)), qPrintable(field));
    }

    // A default account is on the free plan, which these checks show allows three short URLs and
    // one device.
    void freePlanLimitsRefuse()
    {
        const auto account = sim().createAccount();
        for (int i = 0; i < 3; ++i) {
            const auto made = sim().request(
                "POST", "short-urls",
                QJsonObject{{"original_url", QStringLiteral("https://x.example/%1").arg(i)}}, account.token);
            // Each of the first three short URLs must succeed.
            QCOMPARE(made.object().value("status").toInt(), 1);
        }
        const auto refused = sim().request(
            "POST", "short-urls", QJsonObject{{"original_url", "https://x.example/4"}}, account.token);
        // The fourth is refused by envelope status 0. The HTTP status is not checked here.
        QCOMPARE(refused.object().value("status").toInt(), 0);
        QVERIFY(refused.object().value("message").toString().contains("limit reached"));
        // The refused link is not stored, so the list still holds three.
        QCOMPARE(
            sim().request("GET", "short-urls", QJsonValue::Undefined, account.token).data().toArray().size(),
            3);

        // The reply to the first device is ignored. Only the second one, which goes over the
        // limit, is checked.
        sim().request("POST", "v1/gateway/devices/register", QJsonObject{{"name", "one"}}, account.token);
        QVERIFY(
            sim()
                .request("POST", "v1/gateway/devices/register", QJsonObject{{"name", "two"}}, account.token)
                .object()
                .value("message")
                .toString()
                .contains("limit reached"));
    }
};

// QTEST_GUILESS_MAIN runs the test without a GUI application, since only HTTP requests are made.
QTEST_GUILESS_MAIN(TstSimulator)
#include "tst_simulator.moc"
