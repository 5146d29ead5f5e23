// The simulated gateway phones and mail, the webhook API, short links, uploads and the
// service's web pages.
#include "support/sim_process.h"

#include <QBuffer>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <memory>

namespace {

// A 16-byte sample used as the upload body. The explicit length keeps the embedded zero bytes that
// the char* constructor would otherwise cut off at the first \0. Downloads are compared with it
// byte for byte.
const QByteArray kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// Fetches one page of 20 entries from a device's message log and returns only its "data" array. If
// the reply has no "data", Qt's toArray gives an empty array, so a failed request looks like an
// empty log.
QJsonArray messages(SimProcess& sim, const QString& token, qint64 device, int page = 1)
{
    return sim
        .request("GET",
                 QStringLiteral("v1/gateway/devices/%1/messages?page=%2&per_page=20").arg(device).arg(page),
                 QJsonValue::Undefined, token)
        .object()
        .value("data")
        .toArray();
}

// Gives the status strings in log order. An entry without "status" gives an empty string.
QStringList statuses(const QJsonArray& list)
{
    QStringList out;
    for (const QJsonValue& m : list)
        out << m.toObject().value("status").toString();
    return out;
}

} // namespace

// Test cases for the gateway, mail, webhook, short link, upload and web page routes. They use one
// shared simulator process, but each test makes its own account, so logs and lists do not overlap
// between tests.
class TstSimGateway : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimProcess> m_sim;

    SimProcess& sim() { return *m_sim; }

    // Reads data.device.id from the registration reply. toInteger returns 0 if any step of that
    // path is missing.
    qint64 registerDevice(const QString& token, const QString& name = QStringLiteral("Phone"))
    {
        return sim()
            .request("POST", "v1/gateway/devices/register", QJsonObject{{"name", name}}, token)
            .data()
            .toObject()
            .value("device")
            .toObject()
            .value("id")
            .toInteger();
    }

    // Sends the bytes exactly as given with the chosen Content-Type, so malformed or hand-built
    // multipart bodies reach the server unchanged.
    SimProcess::Reply upload(const QString& token, const QByteArray& contentType, const QByteArray& body)
    {
        return sim().requestRaw("POST", "profile/image", body, contentType,
                                {{"Authorization", "Bearer " + token.toUtf8()}});
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(sim().isRunning(), qPrintable(sim().output()));
    }

    // Two recipients queue two entries. The newest entry is shown first with type "sent", and the
    // statuses later change to delivered.
    void smsMovesToDelivered()
    {
        const auto account = sim().createAccount(SimProcess::Premium);
        const qint64 device = registerDevice(account.token);
        const auto sent = sim().request(
            "POST", QStringLiteral("v1/gateway/devices/%1/send-sms").arg(device),
            QJsonObject{{"recipients", QJsonArray{"+61400000001", "+61400000002"}}, {"message", "Hello"}},
            account.token);
        QCOMPARE(sent.object().value("status").toInt(), 1);
        QCOMPARE(sent.data().toObject().value("queued").toInt(), 2);
        const QJsonObject first = messages(sim(), account.token, device).first().toObject();
        QCOMPARE(first.value("type").toString(), QStringLiteral("sent"));
        QCOMPARE(first.value("body").toString(), QStringLiteral("Hello"));
        // QTRY re-runs messages() until both entries read "delivered" or 10 s have passed.
        QTRY_COMPARE_WITH_TIMEOUT(statuses(messages(sim(), account.token, device)),
                                  QStringList({"delivered", "delivered"}), 10000);
        // The devices list is a bare JSON array (.array()), not wrapped in data, and sending sets
        // the device's last_seen.
        const QJsonObject devices =
            sim()
                .request("GET", "v1/gateway/devices", QJsonValue::Undefined, account.token)
                .array()
                .first()
                .toObject();
        QVERIFY(devices.value("last_seen").isString());
    }

    // A disabled device refuses at the application level: HTTP 200 with envelope status 0 and a
    // message that mentions "disabled", and nothing is added to the log.
    void disabledDeviceRefusesToSend()
    {
        const auto account = sim().createAccount();
        const qint64 device = registerDevice(account.token);
        const QString base = QStringLiteral("v1/gateway/devices/%1").arg(device);
        QCOMPARE(sim()
                     .request("PATCH", base + "/status", QJsonObject{{"isActive", false}}, account.token)
                     .object()
                     .value("status")
                     .toInt(),
                 1);
        // The request field is camel case (isActive) but the list returns snake case is_active.
        QCOMPARE(sim()
                     .request("GET", "v1/gateway/devices", QJsonValue::Undefined, account.token)
                     .array()
                     .first()
                     .toObject()
                     .value("is_active")
                     .toBool(),
                 false);
        const auto refused = sim().request(
            "POST", base + "/send-sms",
            QJsonObject{{"recipients", QJsonArray{"+61400000001"}}, {"message", "x"}}, account.token);
        QCOMPARE(refused.status, 200);
        QCOMPARE(refused.object().value("status").toInt(), 0);
        QVERIFY(refused.object().value("message").toString().contains("disabled"));
        QVERIFY(messages(sim(), account.token, device).isEmpty());
    }

    void smsRateLimitPerDevice()
    {
        // A separate process with Seed::None and a limit of three SMS. Using it keeps this limit
        // away from the shared simulator.
        SimProcess limited(SimProcess::Seed::None, {QStringLiteral("--sms-rate"), QStringLiteral("3")});
        QVERIFY2(limited.isRunning(), qPrintable(limited.output()));
        const auto account = limited.createAccount(SimProcess::Premium);
        auto deviceOf = [&](const QString& name) {
            return limited
                .request("POST", "v1/gateway/devices/register", QJsonObject{{"name", name}}, account.token)
                .data()
                .toObject()
                .value("device")
                .toObject()
                .value("id")
                .toInteger();
        };
        const qint64 first = deviceOf(QStringLiteral("One"));
        const qint64 second = deviceOf(QStringLiteral("Two"));
        auto send = [&](qint64 device, const QJsonArray& to) {
            return limited.request("POST", QStringLiteral("v1/gateway/devices/%1/send-sms").arg(device),
                                   QJsonObject{{"recipients", to}, {"message", "Hello"}}, account.token);
        };
        // Two of the three allowed for the first device.
        QCOMPARE(send(first, {"+61400000001", "+61400000002"}).status, 200);
        // Two more would make four in the minute: refused as a whole, nothing stored.
        const auto over = send(first, {"+61400000003", "+61400000004"});
        QCOMPARE(over.status, 429);
        QVERIFY(!over.object().value("message").toString().isEmpty());
        QVERIFY(over.header("Retry-After").toInt() >= 1);
        QCOMPARE(messages(limited, account.token, first).size(), 2);
        // One more makes exactly three, which is still allowed. The refused batch counted nothing
        // against the limit.
        QCOMPARE(send(first, {"+61400000003"}).status, 200);
        // The limit is per device.
        QCOMPARE(send(second, {"+61400000005", "+61400000006", "+61400000007"}).status, 200);
    }

    // drop_after sends the answer's head and then cuts the connection, after the SMS has already
    // been stored. The log check shows that exactly one entry exists, with the sent body and
    // address.
    void droppedConnectionAfterTheSmsWasStored()
    {
        const auto account = sim().createAccount(SimProcess::Premium);
        const qint64 device = registerDevice(account.token);
        // No "times" is given, so this one send-sms request uses up the fault.
        QVERIFY(
            sim().setFault({{"path", "v1/gateway/devices/*"}, {"method", "POST"}, {"kind", "drop_after"}}));
        const auto dropped = sim().request(
            "POST", QStringLiteral("v1/gateway/devices/%1/send-sms").arg(device),
            QJsonObject{{"recipients", QJsonArray{"+61400000009"}}, {"message", "Stored"}}, account.token);
        // The answer's head came, its body never did: the client cannot know the outcome.
        QVERIFY(dropped.body.isEmpty());
        QVERIFY(dropped.json.isUndefined());
        const QJsonArray log = messages(sim(), account.token, device);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().toObject().value("body").toString(), QStringLiteral("Stored"));
        QCOMPARE(log.first().toObject().value("address").toString(), QStringLiteral("+61400000009"));
    }

    void messageLogPages()
    {
        const auto account = sim().createAccount(SimProcess::Premium);
        const qint64 device = registerDevice(account.token);
        QJsonArray recipients;
        // The number is zero-padded to two digits, so i = 3 gives "+61400000103" and the range
        // runs from +61400000100 to +61400000124.
        for (int i = 0; i < 25; ++i)
            recipients.append(QStringLiteral("+614000001%1").arg(i, 2, 10, QLatin1Char('0')));
        sim().request("POST", QStringLiteral("v1/gateway/devices/%1/send-sms").arg(device),
                      QJsonObject{{"recipients", recipients}, {"message", "Bulk"}}, account.token);
        const auto page1 = sim().request(
            "GET", QStringLiteral("v1/gateway/devices/%1/messages?page=1&per_page=20").arg(device),
            QJsonValue::Undefined, account.token);
        // The messages list is a bare pagination object with no status envelope.
        QVERIFY(!page1.object().contains("status"));
        QCOMPARE(page1.object().value("data").toArray().size(), 20);
        QCOMPARE(page1.object().value("total").toInt(), 25);
        // last_page is 25 entries at 20 per page, rounded up, which gives 2. Page 2 holds the
        // other 5, and page 3 is empty instead of an error.
        QCOMPARE(page1.object().value("last_page").toInt(), 2);
        QCOMPARE(messages(sim(), account.token, device, 2).size(), 5);
        QCOMPARE(messages(sim(), account.token, device, 3).size(), 0);
    }

    void inboundMessages()
    {
        const auto account = sim().createAccount();
        const qint64 device = registerDevice(account.token);
        // The control endpoint puts an inbound SMS into this user's log, so a device has to be
        // registered first. The entry at the top is of type received and has a sender address.
        sim().request("POST", "/__control/inbound", QJsonObject{{"kind", "sms"}, {"user_id", account.id}});
        const QJsonObject received = messages(sim(), account.token, device).first().toObject();
        QCOMPARE(received.value("type").toString(), QStringLiteral("received"));
        QVERIFY(!received.value("address").toString().isEmpty());

        // An inbound mail starts unread. The is_read=true filter goes from 0 to 1 only after the
        // PATCH to read.
        sim().request("POST", "/__control/inbound", QJsonObject{{"kind", "email"}, {"user_id", account.id}});
        const auto inbox = sim()
                               .request("GET", "received-emails?page=1", QJsonValue::Undefined, account.token)
                               .data()
                               .toObject();
        QCOMPARE(inbox.value("total").toInt(), 1);
        const QJsonObject mail = inbox.value("data").toArray().first().toObject();
        QCOMPARE(mail.value("is_read").toBool(), true == false);
        const qint64 id = mail.value("id").toInteger();
        QCOMPARE(
            sim()
                .request("GET", "received-emails?page=1&is_read=true", QJsonValue::Undefined, account.token)
                .data()
                .toObject()
                .value("total")
                .toInt(),
            0);
        sim().request("PATCH", QStringLiteral("received-emails/%1/read").arg(id), QJsonObject{},
                      account.token);
        QCOMPARE(
            sim()
                .request("GET", "received-emails?page=1&is_read=true", QJsonValue::Undefined, account.token)
                .data()
                .toObject()
                .value("total")
                .toInt(),
            1);
        // A search on the first word of the generated subject finds the mail. The URL-encoded term
        // "%zzz" matches nothing.
        const QString word = mail.value("subject").toString().split(' ').first();
        QCOMPARE(
            sim()
                .request("GET", "received-emails?page=1&search=" + word, QJsonValue::Undefined, account.token)
                .data()
                .toObject()
                .value("total")
                .toInt(),
            1);
        QCOMPARE(
            sim()
                .request("GET", "received-emails?page=1&search=%25zzz", QJsonValue::Undefined, account.token)
                .data()
                .toObject()
                .value("total")
                .toInt(),
            0);
    }

    // The campaign contains a client with a mail address and one without. Only the first gets a
    // mail: the sent list total is 1, and direct sending to the client without mail fails with
    // status 0.
    void mailReachesSentListAndAccounts()
    {
        const auto sender = sim().createAccount(SimProcess::Premium);
        const auto member = sim().createAccount();
        const qint64 withMail =
            sim()
                .request("POST", "clients",
                         QJsonObject{{"name", "Member"}, {"mobile", "+61400000201"}, {"email", member.email}},
                         sender.token)
                .data()
                .toObject()
                .value("id")
                .toInteger();
        const qint64 withoutMail =
            sim()
                .request("POST", "clients", QJsonObject{{"name", "No mail"}, {"mobile", "+61400000202"}},
                         sender.token)
                .data()
                .toObject()
                .value("id")
                .toInteger();
        const qint64 campaign =
            sim()
                .request("POST", "campaigns",
                         QJsonObject{{"name", "All"}, {"client_ids", QJsonArray{withMail, withoutMail}}},
                         sender.token)
                .data()
                .toObject()
                .value("id")
                .toInteger();
        QCOMPARE(sim()
                     .request("POST", QStringLiteral("campaigns/%1/send-email").arg(campaign),
                              QJsonObject{{"subject", "News"}, {"body", "Hello all"}}, sender.token)
                     .object()
                     .value("status")
                     .toInt(),
                 1);
        QCOMPARE(sim()
                     .request("POST", QStringLiteral("clients/%1/send-email").arg(withoutMail),
                              QJsonObject{{"subject", "s"}, {"body", "b"}}, sender.token)
                     .object()
                     .value("status")
                     .toInt(),
                 0);
        const QJsonObject sent =
            sim().request("GET", "sent-emails?page=1", QJsonValue::Undefined, sender.token).data().toObject();
        QCOMPARE(sent.value("total").toInt(), 1);
        QCOMPARE(sent.value("data").toArray().first().toObject().value("to_email").toString(), member.email);
        // The client's address belongs to another account, so the campaign mail also appears in
        // that account's received list.
        const QJsonObject inbox =
            sim()
                .request("GET", "received-emails?page=1", QJsonValue::Undefined, member.token)
                .data()
                .toObject();
        QCOMPARE(inbox.value("total").toInt(), 1);
        QCOMPARE(inbox.value("data").toArray().first().toObject().value("subject").toString(),
                 QStringLiteral("News"));
    }

    void webhookApi()
    {
        const auto account = sim().createAccount(SimProcess::Premium);
        registerDevice(account.token, QStringLiteral("Gateway"));
        // No webhook token exists until one is generated, and the reply holds JSON null.
        QCOMPARE(sim()
                     .request("GET", "webhook-token", QJsonValue::Undefined, account.token)
                     .data()
                     .toObject()
                     .value("webhook_token"),
                 QJsonValue(QJsonValue::Null));
        const QString token = sim()
                                  .request("POST", "webhook-token/generate", QJsonObject{}, account.token)
                                  .data()
                                  .toObject()
                                  .value("webhook_token")
                                  .toString();
        QVERIFY(token.size() >= 40);
        QCOMPARE(sim()
                     .request("GET", "webhook-token", QJsonValue::Undefined, account.token)
                     .data()
                     .toObject()
                     .value("webhook_token")
                     .toString(),
                 token);

        const QJsonObject sms{{"phone", "+61400000000"},
                              {"message", "Hi {{client_name}}"},
                              {"template_data", QJsonObject{{"client_name", "Jo"}}}};
        // Without the X-Webhook-Token header, the webhook route answers 401.
        QCOMPARE(sim()
                     .requestRaw("POST", "webhook/send-sms", QJsonDocument(sms).toJson(), "application/json")
                     .status,
                 401);
        const auto queued = sim().requestRaw("POST", "webhook/send-sms", QJsonDocument(sms).toJson(),
                                             "application/json", {{"X-Webhook-Token", token.toUtf8()}});
        QCOMPARE(queued.object().value("status").toInt(), 1);
        // Webhook sends pick the device themselves and report its id. The stored body has its
        // {{client_name}} placeholder filled from template_data.
        const qint64 device = queued.data().toObject().value("device_id").toInteger();
        QCOMPARE(messages(sim(), account.token, device).first().toObject().value("body").toString(),
                 QStringLiteral("Hi Jo"));

        const QJsonObject bulk{{"recipients", QJsonArray{"+61400000001", "+61400000002", "+61400000003"}},
                               {"message", "B"}};
        QCOMPARE(sim()
                     .requestRaw("POST", "webhook/send-bulk-sms", QJsonDocument(bulk).toJson(),
                                 "application/json", {{"X-Webhook-Token", token.toUtf8()}})
                     .data()
                     .toObject()
                     .value("queued")
                     .toInt(),
                 3);

        // The template is stored under name "Receipt" and looked up below by the slug "receipt".
        sim().request(
            "POST", "templates",
            QJsonObject{
                {"type", "Email"},
                {"name", "Receipt"},
                {"message", "Thanks {{client_name}}"},
                {"subject", "Receipt for {{client_name}}"},
                {"html_body", "<p>{{client_name}}</p>{{#items}}<li>{{product}} x {{qty}}</li>{{/items}}"}},
            account.token);
        // template_data has no client_name, yet the subject comes out as "Receipt for John", so
        // to_name fills client_name. The {{#items}} section is repeated once for each array
        // element, in order.
        const QJsonObject mail{
            {"to_email", "john@example.com"},
            {"to_name", "John"},
            {"template_slug", "receipt"},
            {"template_data",
             QJsonObject{{"items", QJsonArray{QJsonObject{{"product", "Tea"}, {"qty", "2"}},
                                              QJsonObject{{"product", "Cake"}, {"qty", "1"}}}}}}};
        QCOMPARE(sim()
                     .requestRaw("POST", "webhook/send-email", QJsonDocument(mail).toJson(),
                                 "application/json", {{"X-Webhook-Token", token.toUtf8()}})
                     .object()
                     .value("status")
                     .toInt(),
                 1);
        const QJsonObject sent =
            sim()
                .request("GET", "sent-emails?page=1", QJsonValue::Undefined, account.token)
                .data()
                .toObject()
                .value("data")
                .toArray()
                .first()
                .toObject();
        QCOMPARE(sent.value("subject").toString(), QStringLiteral("Receipt for John"));
        QCOMPARE(sent.value("body_html").toString(),
                 QStringLiteral("<p>John</p><li>Tea x 2</li><li>Cake x 1</li>"));

        const QJsonObject bulkMail{
            {"template_slug", "receipt"},
            {"recipients", QJsonArray{QJsonObject{{"to_email", "a@example.com"}},
                                      QJsonObject{{"to_email", "b@example.com"}, {"to_name", "Bea"}}}}};
        // One mail per recipient. The first recipient has no to_name.
        QCOMPARE(sim()
                     .requestRaw("POST", "webhook/send-bulk-email", QJsonDocument(bulkMail).toJson(),
                                 "application/json", {{"X-Webhook-Token", token.toUtf8()}})
                     .data()
                     .toObject()
                     .value("sent")
                     .toInt(),
                 2);

        // Generating again replaces the token, so the old one gets 401.
        sim().request("POST", "webhook-token/generate", QJsonObject{}, account.token);
        QCOMPARE(sim()
                     .requestRaw("POST", "webhook/send-sms", QJsonDocument(sms).toJson(), "application/json",
                                 {{"X-Webhook-Token", token.toUtf8()}})
                     .status,
                 401);
    }

    void shortLinksCountClicks()
    {
        const auto account = sim().createAccount();
        const QJsonObject link =
            sim()
                .request("POST", "short-urls",
                         QJsonObject{{"original_url", "https://example.com/a?b=c"}, {"title", "T"}},
                         account.token)
                .data()
                .toObject();
        const QString code = link.value("short_code").toString();
        QVERIFY(!code.isEmpty());
        QCOMPARE(link.value("clicks").toInt(), 0);
        // short_url is the web address followed by "/s/" and the code.
        QCOMPARE(link.value("short_url").toString(), sim().webAddress().toString() + "/s/" + code);
        // Both the /s/ and /api/ prefixes redirect to the original URL, query included. Each visit
        // counts, which gives 2 clicks.
        for (const QString& path : {"/s/" + code, "/api/" + code}) {
            const auto visit = sim().request("GET", path);
            QCOMPARE(visit.status, 302);
            QCOMPARE(visit.header("Location"), QByteArray("https://example.com/a?b=c"));
        }
        QCOMPARE(sim()
                     .request("GET", "short-urls", QJsonValue::Undefined, account.token)
                     .data()
                     .toArray()
                     .first()
                     .toObject()
                     .value("clicks")
                     .toInt(),
                 2);
        QCOMPARE(sim().request("GET", "/s/zzzzzz").status, 404);
    }

    void profileImageUpload_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // The part always claims octet-stream. Success rows expect the stored file to be served as
        // image/png anyway. Each row adds the CRLF that ends the part.
        const QByteArray part = "Content-Disposition: form-data; name=\"image\"; filename=\"photo.png\"\r\n"
                                "Content-Type: application/octet-stream\r\n\r\n" +
                                kPng;
        // The boundary is quoted and contains ".", "=" and "_", which have to be taken literally.
        QTest::newRow("quoted boundary")
            << QByteArray("multipart/form-data; boundary=\"boundary_.oOo._AbC=\"")
            << "--boundary_.oOo._AbC=\r\n" + part + "\r\n--boundary_.oOo._AbC=--\r\n"
            << 200;
        // Text before the first delimiter is ignored, and the closing delimiter has no trailing
        // CRLF.
        QTest::newRow("plain boundary and preamble") << QByteArray("multipart/form-data; boundary=XyZ")
                                                     << "preamble\r\n--XyZ\r\n" + part + "\r\n--XyZ--" << 200;
        QTest::newRow("not an image")
            << QByteArray("multipart/form-data; boundary=XyZ")
            << QByteArray("--XyZ\r\nContent-Disposition: form-data; name=\"image\"; "
                          "filename=\"a.txt\"\r\n\r\nhello\r\n--XyZ--")
            << 422;
        // The valid bytes are followed by 2 MiB of filler in the same part, and that part is
        // refused with 422.
        QTest::newRow("too large") << QByteArray("multipart/form-data; boundary=XyZ")
                                   << "--XyZ\r\n" + part + QByteArray(2 * 1024 * 1024, 'x') + "\r\n--XyZ--"
                                   << 422;
        QTest::newRow("other field name")
            << QByteArray("multipart/form-data; boundary=XyZ")
            << "--XyZ\r\n" + QByteArray(part).replace("name=\"image\"", "name=\"photo\"") + "\r\n--XyZ--"
            << 422;
        // Every failing row expects errors.image to be an array, including the one with the wrong
        // field name and the one that is not multipart.
        QTest::newRow("not multipart") << QByteArray("application/json") << QByteArray("{}") << 422;
    }

    void profileImageUpload()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const auto account = sim().createAccount();
        const auto reply = upload(account.token, contentType, body);
        QCOMPARE(reply.status, status);
        if (status != 200) {
            QVERIFY(reply.object().value("errors").toObject().value("image").isArray());
            return;
        }
        // The stored path is returned relative to /storage/, and fetching it returns exactly kPng.
        const QString image = reply.data().toObject().value("user").toObject().value("image").toString();
        QVERIFY(!image.isEmpty());
        const auto served = sim().request("GET", "/storage/" + image);
        QCOMPARE(served.status, 200);
        QCOMPARE(served.body, kPng);
        QCOMPARE(served.header("Content-Type"), QByteArray("image/png"));
    }

    void uploadFromQtMultipart()
    {
        // The desktop client's own multipart writer (quoted boundary, octet-stream part).
        const auto account = sim().createAccount();
        QNetworkAccessManager network;
        QNetworkRequest request(sim().url("profile/image"));
        request.setRawHeader("Authorization", "Bearer " + account.token.toUtf8());
        // QHttpMultiPart makes its own boundary and part framing, unlike the hand-built bodies
        // above.
        auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        QHttpPart filePart;
        filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QVariant("form-data; name=\"image\"; filename=\"photo.png\""));
        filePart.setHeader(QNetworkRequest::ContentTypeHeader, QVariant("application/octet-stream"));
        filePart.setBody(kPng);
        multiPart->append(filePart);
        QNetworkReply* reply = network.post(request, multiPart);
        // The multipart object has to stay alive until the upload ends. Making the reply its
        // parent deletes it together with the reply.
        multiPart->setParent(reply);
        QEventLoop loop;
        // A local event loop blocks until the reply finishes, because this test is not using the
        // SimProcess helpers.
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
        QVERIFY(!body.value("data").toObject().value("user").toObject().value("image").toString().isEmpty());
        reply->deleteLater();
    }

    void signupWithPhoto()
    {
        const QString email = QStringLiteral("photo@sim.test");
        // The OTP is sent first, and lastOtp then reads the code that the simulator issued for
        // this address.
        sim().request("POST", "send-signup-otp", QJsonObject{{"email", email}});
        QByteArray body;
        // Each text field ends with CRLF, so the next "--B" delimiter starts on its own line.
        auto field = [&body](const QByteArray& name, const QString& value) {
            body += "--B\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value.toUtf8() +
                    "\r\n";
        };
        field("email", email);
        field("otp", sim().lastOtp(email));
        field("name", QStringLiteral("Photo Biz"));
        field("password", QStringLiteral("secret123"));
        field("phone", QStringLiteral("+61400000300"));
        field("address", QStringLiteral("3 Lane"));
        body += "--B\r\nContent-Disposition: form-data; name=\"image\"; filename=\"me.png\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\n" +
                kPng + "\r\n--B--\r\n";
        // The boundary is declared quoted as "B" while the body uses a bare --B. The image part
        // goes through signup and is stored on the new user.
        const auto reply =
            sim().requestRaw("POST", "verify-signup-otp", body, "multipart/form-data; boundary=\"B\"");
        QCOMPARE(reply.object().value("status").toInt(), 1);
        QVERIFY(!reply.data().toObject().value("user").toObject().value("image").toString().isEmpty());
    }

    void webPages()
    {
        const auto docs = sim().request("GET", "/webhook-api.html");
        QCOMPARE(docs.status, 200);
        QVERIFY(docs.header("Content-Type").startsWith("text/html"));
        // The documentation page shows full webhook URLs built from the simulator's own web
        // address.
        QVERIFY(docs.body.contains(sim().webAddress().toString().toUtf8() + "/api/webhook/send-sms"));
        QVERIFY(docs.body.contains("X-Webhook-Token"));
        const auto apk = sim().request("GET", "/downloads/tavri_sms_mobile.apk");
        QCOMPARE(apk.status, 200);
        QCOMPARE(apk.header("Content-Type"), QByteArray("application/vnd.android.package-archive"));
        // A storage path that goes up into the parent directory gets 404, not the file.
        QCOMPARE(sim().request("GET", "/storage/../tavri-sim.sqlite").status, 404);
    }
};

QTEST_GUILESS_MAIN(TstSimGateway)
#include "tst_sim_gateway.moc"
