// Every request body the application sends, as it arrives at a real local server: the method, the path and
// the exact bytes, keys in the order the service documents them, keys not given left out, texts escaped by
// the JSON writer and sent as UTF-8.
#include "support/repository_session.h"
#include "support/test_http_server.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// One repository call; its outcome does not matter here, only what it sent.
using Call = std::function<QCoro::Task<>(RepositorySession&)>;

// Awaits the call and swallows whatever it throws, so a call that fails on the canned reply still
// completes and the test can go on to inspect what was sent.
template <typename T> QCoro::Task<> ignoring(QCoro::Task<T> task)
{
    // The catch-all also takes exceptions that do not derive from std::exception, so no row can
    // end the test through the call's outcome.
    try {
        co_await std::move(task);
    } catch (...) {
    }
}

// Builds fixed sign-up details in which only the website varies, so the two verification rows
// differ only in whether that key appears.
SignupDetails signup(std::optional<QString> website)
{
    // The fields are set here in alphabetical order, while the expected body puts email, otp,
    // name, password, phone, address and website in that order; the key order therefore comes from
    // the request writer, not from these assignments.
    SignupDetails d;
    d.address = u"Moi Avenue 5"_s;
    d.email = u"amina@example.com"_s;
    d.name = u"Amina Ltd"_s;
    d.otp = u"123456"_s;
    d.password = u"secret-pw"_s;
    d.phone = u"+254700111222"_s;
    // std::nullopt here makes the website key disappear from the body entirely, rather than being
    // sent as null.
    d.website = std::move(website);
    return d;
}
} // namespace

// Lets a std::function be held in a QVariant, which QTest::addColumn<Call> and QFETCH need for the
// call column.
Q_DECLARE_METATYPE(Call)

class TestRequestBodies : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs bodyOnTheWire once for each row this function adds, and each row's name appears
    // in the test output.
    void bodyOnTheWire_data();
    void bodyOnTheWire();
};

// Each row pairs one repository call with the method, the path and the exact body bytes the server
// must receive for it.
void TestRequestBodies::bodyOnTheWire_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body"); // empty: the request has no body

    // Converts the method to QByteArray so it has the same type as RecordedRequest::method;
    // QCOMPARE needs both sides to share one type.
    const auto row = [](const char* name, Call call, const char* method, const QString& path,
                        const QByteArray& body) {
        QTest::newRow(name) << call << QByteArray(method) << path << body;
    };

    // Accounts
    row(
        "sign-in", [](RepositorySession& s) { return ignoring(s.auth.login(u"a@b.test"_s, u"pw"_s)); },
        "POST", u"/api/login"_s, R"({"email":"a@b.test","password":"pw"})");
    // Sign-out sends an empty object, not an empty body; because the expected body is non-empty,
    // the content-type check also applies to this row.
    row(
        "sign-out", [](RepositorySession& s) { return ignoring(s.auth.logout()); }, "POST", u"/api/logout"_s,
        "{}");
    // A DELETE that carries a JSON body; the other deletions below expect no body at all.
    row(
        "account deletion", [](RepositorySession& s) { return ignoring(s.auth.deleteAccount(u"pw"_s)); },
        "DELETE", u"/api/account"_s, R"({"password":"pw"})");
    row(
        "sign-up code", [](RepositorySession& s) { return ignoring(s.auth.sendSignupOtp(u"a@b.test"_s)); },
        "POST", u"/api/send-signup-otp"_s, R"({"email":"a@b.test"})");
    // Without a website the body ends at address, and the website key is absent.
    row(
        "sign-up verification without website",
        [](RepositorySession& s) { return ignoring(s.auth.verifySignupOtp(signup(std::nullopt))); }, "POST",
        u"/api/verify-signup-otp"_s,
        R"({"email":"amina@example.com","otp":"123456","name":"Amina Ltd","password":"secret-pw",)"
        R"("phone":"+254700111222","address":"Moi Avenue 5"})");
    // The website goes last, after every required key.
    row(
        "sign-up verification with website",
        [](RepositorySession& s) {
            return ignoring(s.auth.verifySignupOtp(signup(u"https://amina.test"_s)));
        },
        "POST", u"/api/verify-signup-otp"_s,
        R"({"email":"amina@example.com","otp":"123456","name":"Amina Ltd","password":"secret-pw",)"
        R"("phone":"+254700111222","address":"Moi Avenue 5","website":"https://amina.test"})");
    row(
        "forgotten password",
        [](RepositorySession& s) { return ignoring(s.auth.forgotPassword(u"a@b.test"_s)); }, "POST",
        u"/api/forgot-password"_s, R"({"email":"a@b.test"})");
    row(
        "password reset",
        [](RepositorySession& s) {
            return ignoring(s.auth.resetPassword(u"a@b.test"_s, u"654321"_s, u"new"_s));
        },
        "POST", u"/api/reset-password"_s, R"({"email":"a@b.test","otp":"654321","password":"new"})");
    // The two passwords go out under the keys old_password and new_password, old one first.
    row(
        "password change",
        [](RepositorySession& s) { return ignoring(s.auth.changePassword(u"old"_s, u"new"_s)); }, "POST",
        u"/api/change-password"_s, R"({"old_password":"old","new_password":"new"})");
    row(
        "profile, everything given",
        [](RepositorySession& s) {
            return ignoring(
                s.auth.updateProfile(u"Amina"_s, u"+254"_s, u"Moi Avenue"_s, u"https://a.test"_s));
        },
        "PUT", u"/api/profile"_s,
        R"({"name":"Amina","phone":"+254","address":"Moi Avenue","website":"https://a.test"})");
    // The profile update sends null for each value not given, instead of leaving the key out as
    // client creation does below.
    row(
        "profile, nothing but the name",
        [](RepositorySession& s) {
            return ignoring(s.auth.updateProfile(u"Amina"_s, std::nullopt, std::nullopt, std::nullopt));
        },
        "PUT", u"/api/profile"_s, R"({"name":"Amina","phone":null,"address":null,"website":null})");
    // Like sign-out, this request has no arguments and sends an empty object.
    row(
        "webhook token", [](RepositorySession& s) { return ignoring(s.auth.generateWebhookToken()); }, "POST",
        u"/api/webhook-token/generate"_s, "{}");

    // Clients
    row(
        "new client, every key",
        [](RepositorySession& s) {
            // The expected key order is name, mobile, email, city and dob, the same order as the
            // arguments.
            return ignoring(s.clients.createClient(u"Ann"_s, u"+61400000001"_s, u"ann@x.test"_s, u"Perth"_s,
                                                   u"1990-05-01"_s));
        },
        "POST", u"/api/clients"_s,
        R"({"name":"Ann","mobile":"+61400000001","email":"ann@x.test","city":"Perth","dob":"1990-05-01"})");
    // With the three optional values absent, only the two required keys are written.
    row(
        "new client, required keys",
        [](RepositorySession& s) {
            return ignoring(s.clients.createClient(u"Ann"_s, u"+61400000001"_s, std::nullopt, std::nullopt,
                                                   std::nullopt));
        },
        "POST", u"/api/clients"_s, R"({"name":"Ann","mobile":"+61400000001"})");
    // The id goes into the path, not the body. An empty string is still sent as "", so only
    // std::nullopt drops a key: here mobile and city disappear and email stays.
    row(
        "client update, some keys",
        [](RepositorySession& s) {
            return ignoring(
                s.clients.updateClient(42, u"Bo"_s, std::nullopt, u""_s, std::nullopt, u"2000-01-01"_s));
        },
        "PUT", u"/api/clients/42"_s, R"({"name":"Bo","email":"","dob":"2000-01-01"})");
    row(
        "client e-mail",
        [](RepositorySession& s) {
            return ignoring(s.clients.sendEmail(42, u"Say \"hi\" \\ now"_s, u"Line 1\nLine 2 – é 😀\t/"_s));
        },
        "POST", u"/api/clients/42/send-email"_s,
        "{\"subject\":\"Say \\\"hi\\\" \\\\ now\",\"body\":\"Line 1\\nLine 2 \xe2\x80\x93 \xc3\xa9 "
        "\xf0\x9f\x98\x80\\t/\"}");
    // The expected body is empty, so the request must carry no body and bodyOnTheWire skips the
    // content-type check.
    row(
        "client deletion", [](RepositorySession& s) { return ignoring(s.clients.deleteClient(42)); },
        "DELETE", u"/api/clients/42"_s, "");

    // Campaigns
    row(
        "new campaign with members",
        [](RepositorySession& s) {
            // The member ids keep the order they were given (3, 1, 2) and are not sorted.
            return ignoring(s.campaigns.createCampaign(u"Spring"_s, QList<qint64>{3, 1, 2}));
        },
        "POST", u"/api/campaigns"_s, R"({"name":"Spring","client_ids":[3,1,2]})");
    // With no member list the client_ids key is left out, whereas the update below with an empty
    // list sends "client_ids":[].
    row(
        "new campaign without members",
        [](RepositorySession& s) { return ignoring(s.campaigns.createCampaign(u"Spring"_s)); }, "POST",
        u"/api/campaigns"_s, R"({"name":"Spring"})");
    row(
        "campaign update without members",
        [](RepositorySession& s) { return ignoring(s.campaigns.updateCampaign(5, u"Spring"_s, {})); }, "PUT",
        u"/api/campaigns/5"_s, R"({"name":"Spring","client_ids":[]})");
    row(
        "campaign assignment",
        [](RepositorySession& s) {
            // The id is 2^53 + 1, one past the range in which a double holds every integer; the
            // expected body has it digit for digit, so the value must never pass through a double
            // on its way out.
            return ignoring(s.campaigns.assignClientToCampaign(5, 9007199254740993));
        },
        "POST", u"/api/campaigns/5/assign-client"_s, R"({"client_id":9007199254740993})");
    row(
        "campaign e-mail",
        [](RepositorySession& s) {
            return ignoring(s.campaigns.sendCampaignEmail(5, u"News"_s, u"Hello all"_s));
        },
        "POST", u"/api/campaigns/5/send-email"_s, R"({"subject":"News","body":"Hello all"})");
    row(
        "campaign deletion", [](RepositorySession& s) { return ignoring(s.campaigns.deleteCampaign(5)); },
        "DELETE", u"/api/campaigns/5"_s, "");

    // Gateway
    row(
        "device registration",
        [](RepositorySession& s) { return ignoring(s.gateway.registerDevice(u"Pixel"_s)); }, "POST",
        u"/api/v1/gateway/devices/register"_s, R"({"name":"Pixel"})");
    // The status goes out as a JSON boolean under the camel-case key isActive, unlike the
    // snake_case keys elsewhere.
    row(
        "device switched off",
        [](RepositorySession& s) { return ignoring(s.gateway.updateDeviceStatus(7, false)); }, "PATCH",
        u"/api/v1/gateway/devices/7/status"_s, R"({"isActive":false})");
    row(
        "SMS",
        [](RepositorySession& s) {
            // The recipients stay in the given order and are sent as written, spaces included.
            return ignoring(s.gateway.sendSms(7, u"Hello"_s, {u"+61400000001"_s, u"0400 000 002"_s}));
        },
        "POST", u"/api/v1/gateway/devices/7/send-sms"_s,
        R"({"recipients":["+61400000001","0400 000 002"],"message":"Hello"})");
    row(
        "device deletion", [](RepositorySession& s) { return ignoring(s.gateway.deleteDevice(7)); }, "DELETE",
        u"/api/v1/gateway/devices/7"_s, "");

    // Templates
    row(
        "new e-mail template",
        [](RepositorySession& s) {
            // The arguments come in the order message, name, type, subject and HTML, but the body
            // is keyed type, name, message, subject and html_body. The braces and the HTML are
            // passed through, with only the inner quotes escaped.
            return ignoring(s.templates.createTemplate(u"Hi {{name}}"_s, u"Welcome"_s, u"Email"_s, u"Hello"_s,
                                                       u"<p class=\"x\">Hi</p>"_s));
        },
        "POST", u"/api/templates"_s,
        R"({"type":"Email","name":"Welcome","message":"Hi {{name}}","subject":"Hello",)"
        R"("html_body":"<p class=\"x\">Hi</p>"})");
    row(
        "new SMS template",
        [](RepositorySession& s) {
            // With no subject and no HTML given, both keys are absent.
            return ignoring(s.templates.createTemplate(u"Hi"_s, u"Short"_s, u"SMS"_s));
        },
        "POST", u"/api/templates"_s, R"({"type":"SMS","name":"Short","message":"Hi"})");
    row(
        "template update",
        [](RepositorySession& s) {
            // A subject is given and the HTML is std::nullopt, so subject is written and html_body
            // is left out.
            return ignoring(
                s.templates.updateTemplate(4, u"Short"_s, u"Bye"_s, u"WhatsApp"_s, u"S"_s, std::nullopt));
        },
        "PUT", u"/api/templates/4"_s, R"({"type":"WhatsApp","name":"Short","message":"Bye","subject":"S"})");
    row(
        "template deletion", [](RepositorySession& s) { return ignoring(s.templates.deleteTemplate(4)); },
        "DELETE", u"/api/templates/4"_s, "");

    // Mailbox
    row(
        "e-mail marked read", [](RepositorySession& s) { return ignoring(s.mail.markAsRead(3)); }, "PATCH",
        u"/api/received-emails/3/read"_s, "{}");
    row(
        "e-mail with a name",
        [](RepositorySession& s) {
            // The optional recipient name is sent as to_name, between to_email and subject.
            return ignoring(s.mail.sendEmail(u"to@x.test"_s, u"To"_s, u"Subject"_s, u"Body"_s));
        },
        "POST", u"/api/sent-emails"_s,
        R"({"to_email":"to@x.test","to_name":"To","subject":"Subject","body_text":"Body"})");
    row(
        "e-mail without a name",
        [](RepositorySession& s) {
            // Without a name, to_name is omitted and the other keys keep their order.
            return ignoring(s.mail.sendEmail(u"to@x.test"_s, std::nullopt, u"Subject"_s, u"Body"_s));
        },
        "POST", u"/api/sent-emails"_s, R"({"to_email":"to@x.test","subject":"Subject","body_text":"Body"})");
    row(
        "received e-mail deletion", [](RepositorySession& s) { return ignoring(s.mail.deleteEmail(3)); },
        "DELETE", u"/api/received-emails/3"_s, "");
    row(
        "sent e-mail deletion", [](RepositorySession& s) { return ignoring(s.mail.deleteSentEmail(3)); },
        "DELETE", u"/api/sent-emails/3"_s, "");

    // Short links
    row(
        "short link with a title",
        [](RepositorySession& s) {
            // The query characters of the link (?, = and &) go out unchanged inside the JSON
            // string.
            return ignoring(s.shortUrls.createUrl(u"https://a.test/x?y=1&z"_s, u"T"_s));
        },
        "POST", u"/api/short-urls"_s, R"({"original_url":"https://a.test/x?y=1&z","title":"T"})");
    row(
        "short link without a title",
        [](RepositorySession& s) {
            // Without a title only original_url is sent.
            return ignoring(s.shortUrls.createUrl(u"https://a.test"_s, std::nullopt));
        },
        "POST", u"/api/short-urls"_s, R"({"original_url":"https://a.test"})");
    row(
        "short link deletion", [](RepositorySession& s) { return ignoring(s.shortUrls.deleteUrl(6)); },
        "DELETE", u"/api/short-urls/6"_s, "");

    // Customers
    row(
        "customer approval", [](RepositorySession& s) { return ignoring(s.users.verifyUser(8)); }, "PATCH",
        u"/api/users/8/verify"_s, "{}");
    row(
        "customer suspension", [](RepositorySession& s) { return ignoring(s.users.suspendUser(8)); }, "PATCH",
        u"/api/users/8/suspend"_s, "{}");
    row(
        "customer reactivation", [](RepositorySession& s) { return ignoring(s.users.reactivateUser(8)); },
        "PATCH", u"/api/users/8/reactivate"_s, "{}");
    row(
        "customer e-mail set-up",
        [](RepositorySession& s) {
            // The tenant and configuration names go out under the aws_tenant_name and
            // aws_configuration_set keys.
            return ignoring(s.users.updateAwsConfig(8, u"tenant-a"_s, u"config-b"_s));
        },
        "PATCH", u"/api/users/8/aws-config"_s,
        R"({"aws_tenant_name":"tenant-a","aws_configuration_set":"config-b"})");
    row(
        "customer e-mail",
        [](RepositorySession& s) { return ignoring(s.users.sendEmail(8, u"Welcome"_s, u"Hello"_s)); }, "POST",
        u"/api/users/8/send-email"_s, R"({"subject":"Welcome","body":"Hello"})");

    // Plans
    row(
        "plan",
        [](RepositorySession& s) {
            // PlanEdit is filled in positionally: price 7.5, then the limits for SMS -1, e-mail
            // 100, campaigns 10, devices 5 and short links 0. The price is written as 7.5, and the
            // negative and zero limits are sent rather than dropped.
            return ignoring(s.plans.updatePlan(2, PlanEdit{7.5, -1, 100, 10, 5, 0}));
        },
        "PUT", u"/api/plans/2"_s,
        R"({"price":7.5,"sms_limit":-1,"email_limit":100,"campaign_limit":10,"device_limit":5,)"
        R"("short_url_limit":0})");
}

// Runs one row: sends the call to a fresh local server that accepts anything, then compares the
// first recorded request with the row.
void TestRequestBodies::bodyOnTheWire()
{
    QFETCH(Call, call);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    // A new server for each row, so the recorded requests hold only this row's traffic.
    TestHttpServer server;
    // The "*" route answers every path with a success envelope, so no row needs its own route.
    server.reply(u"*"_s, 200, R"({"status":1,"data":null})");
    RepositorySession session(server.hostAndPort());

    // Blocks until the call's coroutine finishes; ignoring makes sure this never throws.
    awaitTask(call(session));
    // Fails the row if the call sent nothing at all, before first() is reached.
    QVERIFY(!server.requests().isEmpty());
    // The first request is the one under test (an account deletion signs out after it).
    const RecordedRequest request = server.requests().first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.url.path(), path);
    QCOMPARE(request.body, body);
    // Only a request that carries a body must declare it as JSON.
    if (!body.isEmpty())
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
}

// Runs the tests under a QCoreApplication; they need an event loop but no GUI.
QTEST_GUILESS_MAIN(TestRequestBodies)
#include "tst_request_bodies.moc"
