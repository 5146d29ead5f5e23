// The simulator's account life cycle: sign-up with a one-time code, approval, suspension,
// password reset and change, profile, deletion, and the demo data set.
#include "support/sim_process.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <memory>

class TstSimAccounts : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimProcess> m_sim;
    SimProcess::Account m_admin;

    SimProcess& sim() { return *m_sim; }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(sim().isRunning(), qPrintable(sim().output()));
        m_admin = sim().createAccount(SimProcess::Admin);
    }

    void customerStatusChanges()
    {
        const auto customer = sim().createAccount(SimProcess::Unverified);
        const QJsonObject credentials{{"email", customer.email}, {"password", customer.password}};
        QCOMPARE(sim().request("POST", "login", credentials).object().value("status").toInt(), 0);

        const QJsonArray users = sim()
                                     .request("GET", "users", QJsonValue::Undefined, m_admin.token)
                                     .data()
                                     .toObject()
                                     .value("users")
                                     .toArray();
        bool listed = false;
        for (const QJsonValue& user : users) {
            QVERIFY(user.toObject().value("user_type").toString() != QLatin1String("super_admin"));
            listed = listed || user.toObject().value("id").toInteger() == customer.id;
        }
        QVERIFY(listed);

        const QString base = QStringLiteral("users/%1/").arg(customer.id);
        sim().request("PATCH", base + "verify", QJsonObject{}, m_admin.token);
        const QString token =
            sim().request("POST", "login", credentials).data().toObject().value("token").toString();
        QVERIFY(!token.isEmpty());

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
        QCOMPARE(sim()
                     .request("PATCH", QStringLiteral("users/%1/verify").arg(m_admin.id), QJsonObject{},
                              m_admin.token)
                     .status,
                 404);
    }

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
        QCOMPARE(sim()
                     .request("GET", "campaign-clients", QJsonValue::Undefined, m_admin.token)
                     .data()
                     .toArray()
                     .size(),
                 2);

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
        QCOMPARE(user.value("is_verified").toBool(), false);
        QCOMPARE(user.value("website"), QJsonValue(QJsonValue::Null));
        QVERIFY(sim()
                    .request("POST", "login", QJsonObject{{"email", email}, {"password", "secret123"}})
                    .object()
                    .value("message")
                    .toString()
                    .contains("pending activation"));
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
        SimProcess shortLived(SimProcess::Seed::None, {"--otp-ttl-seconds", "1"});
        QVERIFY2(shortLived.isRunning(), qPrintable(shortLived.output()));
        const auto account = shortLived.createAccount();
        shortLived.request("POST", "forgot-password", QJsonObject{{"email", account.email}});
        const QString code = shortLived.lastOtp(account.email);
        QCOMPARE(code.size(), 6);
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
        const auto tooShort =
            sim().request("POST", "reset-password",
                          QJsonObject{{"email", account.email}, {"otp", code}, {"password", "12345"}});
        QCOMPARE(tooShort.status, 422);
        QVERIFY(tooShort.object().value("errors").toObject().value("password").isArray());
        const auto reset =
            sim().request("POST", "reset-password",
                          QJsonObject{{"email", account.email}, {"otp", code}, {"password", "brandnew1"}});
        QCOMPARE(reset.object().value("status").toInt(), 1);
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

    void deleteAccount()
    {
        const auto account = sim().createAccount();
        sim().request("POST", "clients", QJsonObject{{"name", "c"}, {"mobile", "+61400000111"}},
                      account.token);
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
        QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, account.token).status, 401);
        QCOMPARE(sim()
                     .request("POST", "login",
                              QJsonObject{{"email", account.email}, {"password", account.password}})
                     .object()
                     .value("status")
                     .toInt(),
                 0);
    }

    void demoSeed()
    {
        SimProcess demo(SimProcess::Seed::Demo);
        QVERIFY2(demo.isRunning(), qPrintable(demo.output()));
        QVERIFY(demo.output().contains("demo business: demo@tavri.test / demo1234\n"));
        QVERIFY(demo.output().contains("administrator: admin@tavri.test / admin1234\n"));
        const QString token =
            demo.request("POST", "login", QJsonObject{{"email", "demo@tavri.test"}, {"password", "demo1234"}})
                .data()
                .toObject()
                .value("token")
                .toString();
        QVERIFY(!token.isEmpty());
        QVERIFY(demo.request("GET", "clients", QJsonValue::Undefined, token).data().toArray().size() >= 50);
        QCOMPARE(demo.request("GET", "campaigns", QJsonValue::Undefined, token).data().toArray().size(), 6);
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
        QCOMPARE(disabled, 1);
        QStringList types;
        for (const QJsonValue& t : demo.request("GET", "templates", QJsonValue::Undefined, token).array())
            types << t.toObject().value("type").toString();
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

QTEST_GUILESS_MAIN(TstSimAccounts)
#include "tst_sim_accounts.moc"
