// The simulator's account life cycle: sign-up with a one-time code, approval (nothing but
// signing out and deleting itself before it), suspension, password reset and change (which
// ends the other sessions), stored password hashes, profile photos, deletion, and the demo
// data set.
#include "support/sim_process.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The exact message the simulator sends with a 403 when an account awaiting approval uses a route.
// It is compared in full in pendingAccountMayOnlyLeave and pendingAccountCannotUseTheWebhookApi,
// so any change to the wording must be made in both places.
const QString kPendingText = QStringLiteral(
    "Your account is pending activation. An administrator must approve it before you can sign in.");

// The password hash the simulator stored for `email` in the database of `dataDir`.
QString storedHash(const QString& dataDir, const QString& email)
{
    // Opens a named connection, built from the email, so the lookup never touches Qt's default
    // connection. Because the connection is removed before returning, a later call for the same
    // email can reuse the name.
    const QString connection = QStringLiteral("hashes-") + email;
    QString hash;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dataDir + QStringLiteral("/tavri-sim.sqlite"));
        // Opens the simulator's file read-only, so reading the hash writes nothing into the data
        // the simulator uses.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // If the file cannot be opened or no row matches, the function returns an empty string.
        // The callers then read a count of 0 from section() and fail their comparison instead of
        // crashing.
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT password_hash FROM users WHERE email = ?"));
            query.addBindValue(email);
            if (query.exec() && query.next())
                hash = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return hash;
}

// Encodes a 4x4 image filled with one colour as PNG bytes in memory. Tests pass different colours
// so that two uploads carry different content.
QByteArray pngPhoto(Qt::GlobalColor color)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

class TstSimAccounts : public QObject
{
    Q_OBJECT

private:
    // One simulator is shared by every slot except those that start their own SimProcess. Accounts
    // made here are never removed, so each slot asks createAccount for fresh accounts instead of
    // relying on earlier ones.
    std::unique_ptr<SimProcess> m_sim;
    // Created once in initTestCase with the Admin flag. Its token drives verify, suspend,
    // reactivate, the users list and campaign creation.
    SimProcess::Account m_admin;

    SimProcess& sim() { return *m_sim; }

    // Returns the token from a new login. Each call opens a separate session, which
    // passwordChangeEndsTheOtherSessions relies on. A refused login has no "token" key, so the
    // result is an empty string.
    QString signIn(const SimProcess::Account& account)
    {
        return sim()
            .request("POST", "login", QJsonObject{{"email", account.email}, {"password", account.password}})
            .data()
            .toObject()
            .value("token")
            .toString();
    }

    // The profile photo's stored name after the upload.
    QString uploadPhoto(const QString& token, const QByteArray& png)
    {
        // A hand-built multipart body whose boundary "B" must match the one given in the
        // Content-Type header below. The PNG bytes are appended raw between the part header and
        // the closing boundary, under the field name "image".
        const QByteArray body =
            "--B\r\nContent-Disposition: form-data; name=\"image\"; filename=\"me.png\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\n" +
            png + "\r\n--B--\r\n";
        // Reads user.image from the reply. If the upload is refused or that field is absent, the
        // result is an empty string, which callers check with isEmpty.
        return sim()
            .requestRaw("POST", "profile/image", body, "multipart/form-data; boundary=B",
                        {{"Authorization", "Bearer " + token.toUtf8()}})
            .data()
            .toObject()
            .value("user")
            .toObject()
            .value("image")
            .toString();
    }

private slots:
    // Runs once before every other slot. If the simulator failed to start, QVERIFY2 stops the run
    // and prints the process output.
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(sim().isRunning(), qPrintable(sim().output()));
        m_admin = sim().createAccount(SimProcess::Admin);
    }

    // Walks one unverified customer through verify, suspend and reactivate, checking login and
    // token use at each step.
    void customerStatusChanges()
    {
        const auto customer = sim().createAccount(SimProcess::Unverified);
        const QJsonObject credentials{{"email", customer.email}, {"password", customer.password}};
        // An unverified customer's login is refused with status 0 rather than an HTTP error.
        QCOMPARE(sim().request("POST", "login", credentials).object().value("status").toInt(), 0);

        const QJsonArray users = sim()
                                     .request("GET", "users", QJsonValue::Undefined, m_admin.token)
                                     .data()
                                     .toObject()
                                     .value("users")
                                     .toArray();
        bool listed = false;
        for (const QJsonValue& user : users) {
            // Each listed user is checked, so any super_admin entry in the list fails the test.
            // listed becomes true once the new customer's id appears anywhere in the list.
            QVERIFY(user.toObject().value("user_type").toString() != QLatin1String("super_admin"));
            listed = listed || user.toObject().value("id").toInteger() == customer.id;
        }
        QVERIFY(listed);

        // The trailing slash lets the action be appended directly: for id 7, base + "verify" gives
        // "users/7/verify".
        const QString base = QStringLiteral("users/%1/").arg(customer.id);
        sim().request("PATCH", base + "verify", QJsonObject{}, m_admin.token);
        const QString token =
            sim().request("POST", "login", credentials).data().toObject().value("token").toString();
        QVERIFY(!token.isEmpty());

        // Suspension also revokes the token issued after verification. The old token then gets
        // 401, and a new login is refused with a message that mentions suspension.
        const auto suspended = sim().request("PATCH", base + "suspend", QJsonObject{}, m_admin.token);
        QCOMPARE(suspended.data().toObject().value("user").toObject().value("is_suspended").toBool(), true);
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, token).status, 401);
        QVERIFY(sim()
                    .request("POST", "login", credentials)
                    .object()
                    .value("message")
                    .toString()
                    .contains("suspended"));

        sim().request("PATCH", base + "reactivate", QJsonObject{}, m_admin.token);
        QCOMPARE(sim().request("POST", "login", credentials).object().value("status").toInt(), 1);
        // The test expects 404 when the verify route is pointed at the administrator's own id.
        QCOMPARE(sim()
                     .request("PATCH", QStringLiteral("users/%1/verify").arg(m_admin.id), QJsonObject{},
                              m_admin.token)
                     .status,
                 404);
    }

    // Shows that an unverified customer can still be picked as a campaign member, and that the
    // members come back in the order of client_ids.
    void administratorCampaignOfCustomers()
    {
        // The administrator picks customers when creating, and edits the resulting clients.
        const auto first = sim().createAccount();
        const auto second = sim().createAccount(SimProcess::Unverified);
        const auto created = sim().request(
            "POST", "campaigns",
            QJsonObject{{"name", "Launch"}, {"client_ids", QJsonArray{first.id, second.id}}}, m_admin.token);
        QVERIFY2(created.object().value("status").toInt() == 1, created.body.constData());
        const QJsonObject campaign = created.data().toObject();
        QCOMPARE(campaign.value("user_count").toInt(), 2);
        const QJsonArray members = campaign.value("clients").toArray();
        QCOMPARE(members.at(0).toObject().value("email").toString(), first.email);
        QCOMPARE(members.at(1).toObject().value("email").toString(), second.email);
        // The exact count of 2 assumes no other campaign clients exist for this administrator in
        // the shared simulator when this slot runs.
        QCOMPARE(sim()
                     .request("GET", "campaign-clients", QJsonValue::Undefined, m_admin.token)
                     .data()
                     .toArray()
                     .size(),
                 2);

        // The id is taken from the campaign's own clients entry, not from second.id. The PUT then
        // keeps only that member, and the check below confirms it is the second customer.
        const qint64 keep = members.at(1).toObject().value("id").toInteger();
        const auto edited =
            sim().request("PUT", QStringLiteral("campaigns/%1").arg(campaign.value("id").toInteger()),
                          QJsonObject{{"name", "Launch 2"}, {"client_ids", QJsonArray{keep}}}, m_admin.token);
        QCOMPARE(edited.object().value("status").toInt(), 1);
        QCOMPARE(
            edited.data().toObject().value("clients").toArray().first().toObject().value("email").toString(),
            second.email);
        // Customers' own data is untouched.
        QVERIFY(
            sim().request("GET", "clients", QJsonValue::Undefined, first.token).data().toArray().isEmpty());
    }

    // Sign-up in two steps: request a code, then submit it with the profile. The code is read back
    // through lastOtp and must also appear in the simulator output.
    void signupWithOneTimeCode()
    {
        const QString email = QStringLiteral("newbiz@sim.test");
        QCOMPARE(sim()
                     .request("POST", "send-signup-otp", QJsonObject{{"email", email}})
                     .object()
                     .value("status")
                     .toInt(),
                 1);
        const QString code = sim().lastOtp(email);
        QCOMPARE(code.size(), 6);
        QVERIFY(sim().output().contains(code));
        // The wrong code is chosen so it always differs from the real one: "111111" if the real
        // code is "000000", otherwise "000000". The failure therefore can never be a lucky match.
        QJsonObject form{{"email", email},          {"otp", code == "000000" ? "111111" : "000000"},
                         {"name", "New Biz"},       {"password", "secret123"},
                         {"phone", "+61400000099"}, {"address", "1 Main St"}};
        const auto wrong = sim().request("POST", "verify-signup-otp", form);
        QCOMPARE(wrong.object().value("status").toInt(), 0);
        QCOMPARE(wrong.object().value("message").toString(), QStringLiteral("Invalid OTP."));

        form.insert("otp", code);
        const auto verified = sim().request("POST", "verify-signup-otp", form);
        QCOMPARE(verified.object().value("status").toInt(), 1);
        const QJsonObject user = verified.data().toObject().value("user").toObject();
        QVERIFY(!verified.data().toObject().value("token").toString().isEmpty());
        // The new account starts unverified, and website, which the form leaves out, comes back as
        // null.
        QCOMPARE(user.value("is_verified").toBool(), false);
        QCOMPARE(user.value("website"), QJsonValue(QJsonValue::Null));
        QVERIFY(sim()
                    .request("POST", "login", QJsonObject{{"email", email}, {"password", "secret123"}})
                    .object()
                    .value("message")
                    .toString()
                    .contains("pending activation"));
        // Once the account exists, asking again for a code for the same email is refused.
        // Submitting the already-used form a second time is refused as well.
        QCOMPARE(sim()
                     .request("POST", "send-signup-otp", QJsonObject{{"email", email}})
                     .object()
                     .value("status")
                     .toInt(),
                 0);
        QCOMPARE(sim().request("POST", "verify-signup-otp", form).object().value("status").toInt(), 0);
    }

    void oneTimeCodeExpires()
    {
        // A separate simulator with a one-second code lifetime and no seed data. The wait below
        // does not slow down or affect the shared instance.
        SimProcess shortLived(SimProcess::Seed::None, {"--otp-ttl-seconds", "1"});
        QVERIFY2(shortLived.isRunning(), qPrintable(shortLived.output()));
        const auto account = shortLived.createAccount();
        shortLived.request("POST", "forgot-password", QJsonObject{{"email", account.email}});
        const QString code = shortLived.lastOtp(account.email);
        QCOMPARE(code.size(), 6);
        // 2100 ms is more than twice the one-second lifetime, leaving a margin before the reset is
        // tried.
        QTest::qWait(2100);
        const auto reply = shortLived.request(
            "POST", "reset-password",
            QJsonObject{{"email", account.email}, {"otp", code}, {"password", "newpass1"}});
        QCOMPARE(reply.object().value("status").toInt(), 0);
        QVERIFY(reply.object().value("message").toString().contains("expired"));
    }

    void passwordReset()
    {
        const auto account = sim().createAccount();
        // A reset request for an unknown email is refused with status 0.
        QCOMPARE(sim()
                     .request("POST", "forgot-password", QJsonObject{{"email", "ghost@sim.test"}})
                     .object()
                     .value("status")
                     .toInt(),
                 0);
        QCOMPARE(sim()
                     .request("POST", "forgot-password", QJsonObject{{"email", account.email}})
                     .object()
                     .value("status")
                     .toInt(),
                 1);
        const QString code = sim().lastOtp(account.email);
        // A five-character password is rejected with 422 and an errors.password array. The same
        // code is used successfully just below, so a validation failure does not use up the code.
        const auto tooShort =
            sim().request("POST", "reset-password",
                          QJsonObject{{"email", account.email}, {"otp", code}, {"password", "12345"}});
        QCOMPARE(tooShort.status, 422);
        QVERIFY(tooShort.object().value("errors").toObject().value("password").isArray());
        const auto reset =
            sim().request("POST", "reset-password",
                          QJsonObject{{"email", account.email}, {"otp", code}, {"password", "brandnew1"}});
        QCOMPARE(reset.object().value("status").toInt(), 1);
        // A successful reset revokes the token the account held before, so it now gets 401.
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, account.token).status, 401);
        QCOMPARE(
            sim()
                .request("POST", "login", QJsonObject{{"email", account.email}, {"password", "secret123"}})
                .object()
                .value("status")
                .toInt(),
            0);
        QCOMPARE(
            sim()
                .request("POST", "login", QJsonObject{{"email", account.email}, {"password", "brandnew1"}})
                .object()
                .value("status")
                .toInt(),
            1);
        // A code is good for one use.
        QCOMPARE(sim()
                     .request("POST", "reset-password",
                              QJsonObject{{"email", account.email}, {"otp", code}, {"password", "another1"}})
                     .object()
                     .value("status")
                     .toInt(),
                 0);
    }

    // Null values for phone and website come back as null, so null clears a field rather than
    // being ignored.
    void profileAndPassword()
    {
        const auto account = sim().createAccount();
        const auto updated = sim().request("PUT", "profile",
                                           QJsonObject{{"name", "Renamed"},
                                                       {"phone", QJsonValue::Null},
                                                       {"address", "2 High St"},
                                                       {"website", QJsonValue::Null}},
                                           account.token);
        const QJsonObject user = updated.data().toObject().value("user").toObject();
        QCOMPARE(user.value("name").toString(), QStringLiteral("Renamed"));
        QCOMPARE(user.value("phone"), QJsonValue(QJsonValue::Null));
        QCOMPARE(user.value("address").toString(), QStringLiteral("2 High St"));

        // A change with the wrong current password is refused with status 0. The correct change
        // that follows shows the refusal left the password as it was.
        const auto wrongOld =
            sim().request("POST", "change-password",
                          QJsonObject{{"old_password", "nope"}, {"new_password", "changed1"}}, account.token);
        QCOMPARE(wrongOld.object().value("status").toInt(), 0);
        QCOMPARE(sim()
                     .request("POST", "change-password",
                              QJsonObject{{"old_password", account.password}, {"new_password", "changed1"}},
                              account.token)
                     .object()
                     .value("status")
                     .toInt(),
                 1);
        QCOMPARE(
            sim()
                .request("POST", "login", QJsonObject{{"email", account.email}, {"password", "changed1"}})
                .object()
                .value("status")
                .toInt(),
            1);
    }

    // The account first creates a client, so deletion is tested on an account that owns data.
    void deleteAccount()
    {
        const auto account = sim().createAccount();
        sim().request("POST", "clients", QJsonObject{{"name", "c"}, {"mobile", "+61400000111"}},
                      account.token);
        // A wrong password refuses the deletion and leaves the token working, which the 200 just
        // below confirms.
        const auto wrong =
            sim().request("DELETE", "account", QJsonObject{{"password", "wrong"}}, account.token);
        QCOMPARE(wrong.object().value("status").toInt(), 0);
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, account.token).status, 200);
        QCOMPARE(sim()
                     .request("DELETE", "account", QJsonObject{{"password", account.password}}, account.token)
                     .object()
                     .value("status")
                     .toInt(),
                 1);
        // After deletion the token gets 401 and the old credentials no longer log in.
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, account.token).status, 401);
        QCOMPARE(sim()
                     .request("POST", "login",
                              QJsonObject{{"email", account.email}, {"password", account.password}})
                     .object()
                     .value("status")
                     .toInt(),
                 0);
    }

    void pendingAccountMayOnlyLeave_data()
    {
        // Every kind of route for an account that signed up and awaits approval: its token
        // is good, but only for signing out and deleting the account.
        QTest::addColumn<QByteArray>("method");
        // Rows whose path is "users" or "plans" are recognised by the test function, which then
        // creates the pending account as an administrator.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status"); // 403: refused with the pending text
        QTest::newRow("dashboard") << QByteArray("GET") << "dashboard" << QJsonObject{} << 403;
        QTest::newRow("clients") << QByteArray("GET") << "clients" << QJsonObject{} << 403;
        QTest::newRow("new client") << QByteArray("POST") << "clients"
                                    << QJsonObject{{"name", "c"}, {"mobile", "+61400000111"}} << 403;
        QTest::newRow("campaigns") << QByteArray("GET") << "campaigns" << QJsonObject{} << 403;
        QTest::newRow("devices") << QByteArray("GET") << "v1/gateway/devices" << QJsonObject{} << 403;
        QTest::newRow("register a device")
            << QByteArray("POST") << "v1/gateway/devices/register" << QJsonObject{{"name", "Pixel"}} << 403;
        QTest::newRow("templates") << QByteArray("GET") << "templates" << QJsonObject{} << 403;
        QTest::newRow("mailbox") << QByteArray("GET") << "received-emails?page=1" << QJsonObject{} << 403;
        QTest::newRow("send an e-mail")
            << QByteArray("POST") << "sent-emails"
            << QJsonObject{{"to_email", "x@sim.test"}, {"subject", "s"}, {"body", "b"}} << 403;
        QTest::newRow("short links") << QByteArray("GET") << "short-urls" << QJsonObject{} << 403;
        QTest::newRow("profile") << QByteArray("PUT") << "profile" << QJsonObject{{"name", "n"}} << 403;
        QTest::newRow("change password")
            << QByteArray("POST") << "change-password"
            << QJsonObject{{"old_password", SimProcess::kPassword}, {"new_password", "changed1"}} << 403;
        QTest::newRow("webhook token") << QByteArray("GET") << "webhook-token" << QJsonObject{} << 403;
        QTest::newRow("new webhook token")
            << QByteArray("POST") << "webhook-token/generate" << QJsonObject{} << 403;
        QTest::newRow("customers (administrator)") << QByteArray("GET") << "users" << QJsonObject{} << 403;
        QTest::newRow("plans (administrator)") << QByteArray("GET") << "plans" << QJsonObject{} << 403;
        // Only these two rows expect 200. For them the test function also checks status 1 and that
        // the token no longer works.
        QTest::newRow("sign out") << QByteArray("POST") << "logout" << QJsonObject{} << 200;
        QTest::newRow("delete the account")
            << QByteArray("DELETE") << "account" << QJsonObject{{"password", SimProcess::kPassword}} << 200;
    }

    void pendingAccountMayOnlyLeave()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        // An administrator awaiting approval is refused the same way.
        const bool admin = path == QLatin1String("users") || path == QLatin1String("plans");
        SimProcess::AccountFlags flags = SimProcess::Unverified;
        if (admin)
            flags |= SimProcess::Admin;
        const auto pending = sim().createAccount(flags);
        // GET rows send no body. Every other method sends the row's object, which is an empty
        // object for logout.
        const QJsonValue payload = method == "GET" ? QJsonValue(QJsonValue::Undefined) : QJsonValue(body);
        const auto reply = sim().request(method, path, payload, pending.token);
        QCOMPARE(reply.status, status);
        // Refused rows end after the message check. Only the sign-out and delete rows go on to the
        // checks below.
        if (status == 403) {
            QCOMPARE(reply.object().value("message").toString(), kPendingText);
            return;
        }
        QCOMPARE(reply.object().value("status").toInt(), 1);
        // Signed out or deleted: the token is gone.
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, pending.token).status, 401);
    }

    void pendingAccountCannotUseTheWebhookApi()
    {
        const QJsonObject body{{"email", "pending-webhook@sim.test"},
                               {"password", SimProcess::kPassword},
                               {"verified", false},
                               {"webhook_token", true}};
        // The control route creates a pending account that already has a webhook token, which is
        // taken from the reply's data.
        const auto created = sim().request("POST", "/__control/accounts", body);
        const QString webhookToken = created.data().toObject().value("webhook_token").toString();
        QVERIFY(!webhookToken.isEmpty());
        const QJsonObject sms{{"phone", "+61400000000"}, {"message", "Hi"}};
        // requestRaw is used so the request can authenticate with the X-Webhook-Token header
        // instead of a bearer token. The webhook route still refuses with the pending text.
        const auto reply = sim().requestRaw("POST", "webhook/send-sms", QJsonDocument(sms).toJson(),
                                            "application/json", {{"X-Webhook-Token", webhookToken.toUtf8()}});
        QCOMPARE(reply.status, 403);
        QCOMPARE(reply.object().value("message").toString(), kPendingText);
    }

    // After approval, the token issued while pending works without signing in again: the same
    // request goes from 403 to 200.
    void approvalOpensTheRoutesToTheSameToken()
    {
        const auto pending = sim().createAccount(SimProcess::Unverified);
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, pending.token).status, 403);
        sim().request("PATCH", QStringLiteral("users/%1/verify").arg(pending.id), QJsonObject{},
                      m_admin.token);
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, pending.token).status, 200);
    }

    void passwordChangeEndsTheOtherSessions()
    {
        const auto account = sim().createAccount();
        const QString laptop = signIn(account);
        const QString phone = signIn(account);
        QVERIFY(!laptop.isEmpty() && !phone.isEmpty());
        // The change is made through the laptop session. That session keeps working, while phone
        // and the account's original token are revoked.
        const auto changed = sim().request(
            "POST", "change-password",
            QJsonObject{{"old_password", account.password}, {"new_password", "changed1"}}, laptop);
        QCOMPARE(changed.object().value("status").toInt(), 1);
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, laptop).status, 200);
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, phone).status, 401);
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, account.token).status, 401);
        // A refused change (wrong current password) ends nothing.
        const QString tablet = signIn({account.id, account.email, "changed1", {}, {}});
        QCOMPARE(sim()
                     .request("POST", "change-password",
                              QJsonObject{{"old_password", "wrong1"}, {"new_password", "changed2"}}, laptop)
                     .object()
                     .value("status")
                     .toInt(),
                 0);
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, tablet).status, 200);
    }

    // In the first row, the account is made at 1000 iterations and signs in at 2000 with the right
    // password, so 2000 is stored. The other rows keep the stored count unchanged.
    void storedHashesAreUpgradedAtSignIn_data()
    {
        QTest::addColumn<int>("before"); // the count when the account was made
        QTest::addColumn<int>("now");    // the count when it signs in
        QTest::addColumn<bool>("rightPassword");
        QTest::addColumn<int>("after"); // the count stored after the sign-in
        QTest::newRow("an older count is upgraded") << 1000 << 2000 << true << 2000;
        QTest::newRow("a wrong password upgrades nothing") << 1000 << 2000 << false << 1000;
        QTest::newRow("the current count stays") << 2000 << 2000 << true << 2000;
        QTest::newRow("a larger count is never lowered") << 3000 << 2000 << true << 3000;
    }

    void storedHashesAreUpgradedAtSignIn()
    {
        QFETCH(int, before);
        QFETCH(int, now);
        QFETCH(bool, rightPassword);
        QFETCH(int, after);
        // Both simulators use this one temporary directory, so the account made by the first is
        // found by the second.
        QTemporaryDir data;
        const QString email = QStringLiteral("upgrade@sim.test");
        {
            SimProcess earlier(SimProcess::Seed::None,
                               {"--data-dir", data.path(), "--password-iterations", QString::number(before)});
            QVERIFY2(earlier.isRunning(), qPrintable(earlier.output()));
            // earlier is destroyed at the closing brace. This happens before the hash is read and
            // before later starts on the same directory.
            earlier.createAccount({}, email);
        }
        const QString old = storedHash(data.path(), email);
        // section('$', 1, 1) takes the second '$'-separated field: for a string of the form
        // "a$1000$b" it yields "1000", which is compared with the count used at creation.
        QCOMPARE(old.section('$', 1, 1).toInt(), before);

        SimProcess later(SimProcess::Seed::None,
                         {"--data-dir", data.path(), "--password-iterations", QString::number(now)});
        QVERIFY2(later.isRunning(), qPrintable(later.output()));
        const QString password = rightPassword ? QString::fromLatin1(SimProcess::kPassword) : "wrong-one";
        const auto reply =
            later.request("POST", "login", QJsonObject{{"email", email}, {"password", password}});
        QCOMPARE(reply.object().value("status").toInt(), rightPassword ? 1 : 0);
        const QString stored = storedHash(data.path(), email);
        QCOMPARE(stored.section('$', 1, 1).toInt(), after);
        // The stored string changes exactly when the count changes. The wrong-password, same-count
        // and larger-count rows must leave the record byte for byte as it was.
        QCOMPARE(stored == old, after == before);
        // The upgraded record still takes the password.
        QCOMPARE(later
                     .request("POST", "login",
                              QJsonObject{{"email", email},
                                          {"password", QString::fromLatin1(SimProcess::kPassword)}})
                     .object()
                     .value("status")
                     .toInt(),
                 1);
    }

    // Photos are fetched from /storage/<name> without a token. A replaced photo and a deleted
    // account's photo must both answer 404.
    void replacedAndDeletedPhotosAreNoLongerServed()
    {
        const auto account = sim().createAccount();
        const QString first = uploadPhoto(account.token, pngPhoto(Qt::red));
        QVERIFY(!first.isEmpty());
        QCOMPARE(sim().request("GET", "/storage/" + first).status, 200);

        const QString second = uploadPhoto(account.token, pngPhoto(Qt::blue));
        // Each upload gets a new stored name, so the first name can be checked for 404 after the
        // replacement.
        QVERIFY(!second.isEmpty() && second != first);
        QCOMPARE(sim().request("GET", "/storage/" + first).status, 404);
        QCOMPARE(sim().request("GET", "/storage/" + second).status, 200);

        QCOMPARE(sim()
                     .request("DELETE", "account", QJsonObject{{"password", account.password}}, account.token)
                     .object()
                     .value("status")
                     .toInt(),
                 1);
        QCOMPARE(sim().request("GET", "/storage/" + second).status, 404);
    }

    // Starts its own simulator with the demo data. It checks the printed credentials, the
    // business's content, and the mix of accounts and plans the administrator sees.
    void demoSeed()
    {
        SimProcess demo(SimProcess::Seed::Demo);
        QVERIFY2(demo.isRunning(), qPrintable(demo.output()));
        // The printed lines, including the newline, must match exactly, since they are searched
        // for as whole lines.
        QVERIFY(demo.output().contains("demo business: demo@tavri.test / demo1234\n"));
        QVERIFY(demo.output().contains("administrator: admin@tavri.test / admin1234\n"));
        const QString token =
            demo.request("POST", "login", QJsonObject{{"email", "demo@tavri.test"}, {"password", "demo1234"}})
                .data()
                .toObject()
                .value("token")
                .toString();
        QVERIFY(!token.isEmpty());
        // The client count is a lower bound, while campaigns, devices and plans are compared to
        // exact counts.
        QVERIFY(demo.request("GET", "clients", QJsonValue::Undefined, token).data().toArray().size() >= 50);
        QCOMPARE(demo.request("GET", "campaigns", QJsonValue::Undefined, token).data().toArray().size(), 6);
        // The device list is the top-level array of the reply, not its data field. Each device's
        // message log, in contrast, is read from a "data" key.
        const QJsonArray devices =
            demo.request("GET", "v1/gateway/devices", QJsonValue::Undefined, token).array();
        QCOMPARE(devices.size(), 3);
        int disabled = 0;
        for (const QJsonValue& device : devices) {
            disabled += device.toObject().value("is_active").toBool() ? 0 : 1;
            const auto log = demo.request("GET",
                                          QStringLiteral("v1/gateway/devices/%1/messages?page=1&per_page=20")
                                              .arg(device.toObject().value("id").toInteger()),
                                          QJsonValue::Undefined, token);
            QVERIFY(!log.object().value("data").toArray().isEmpty());
        }
        // Exactly one of the three seeded devices must be inactive.
        QCOMPARE(disabled, 1);
        QStringList types;
        for (const QJsonValue& t : demo.request("GET", "templates", QJsonValue::Undefined, token).array())
            types << t.toObject().value("type").toString();
        // QVERIFY2 prints the missing type's name when a template type is absent.
        for (const char* type : {"SMS", "WhatsApp", "Email"})
            QVERIFY2(types.contains(type), type);
        QVERIFY(demo.request("GET", "received-emails?page=1", QJsonValue::Undefined, token)
                    .data()
                    .toObject()
                    .value("total")
                    .toInt() > 0);
        QVERIFY(demo.request("GET", "sent-emails?page=1", QJsonValue::Undefined, token)
                    .data()
                    .toObject()
                    .value("total")
                    .toInt() > 0);
        // The click counts are summed over all short links, so at least one link must have been
        // clicked.
        int clicks = 0;
        for (const QJsonValue& url :
             demo.request("GET", "short-urls", QJsonValue::Undefined, token).data().toArray())
            clicks += url.toObject().value("clicks").toInt();
        QVERIFY(clicks > 0);

        const QString admin =
            demo.request("POST", "login",
                         QJsonObject{{"email", "admin@tavri.test"}, {"password", "admin1234"}})
                .data()
                .toObject()
                .value("token")
                .toString();
        const QJsonArray users = demo.request("GET", "users", QJsonValue::Undefined, admin)
                                     .data()
                                     .toObject()
                                     .value("users")
                                     .toArray();
        int pending = 0, active = 0, suspended = 0;
        for (const QJsonValue& value : users) {
            const QJsonObject u = value.toObject();
            // Suspension is checked first, so a suspended account that is also verified counts
            // only as suspended.
            if (u.value("is_suspended").toBool())
                ++suspended;
            else if (u.value("is_verified").toBool())
                ++active;
            else
                ++pending;
        }
        QVERIFY(pending > 0 && active > 0 && suspended > 0);
        QCOMPARE(demo.request("GET", "plans", QJsonValue::Undefined, admin).data().toArray().size(), 4);
    }
};

// Runs the tests without creating a GUI application. The moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstSimAccounts)
#include "tst_sim_accounts.moc"
