#pragma once

#include <QByteArray>
#include <QFlags>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QProcess;
class QTemporaryDir;

// A private tavri-sim (the local stand-in for the hosted service) for one test.
//
// The constructor starts TAVRI_SIM_PATH on 127.0.0.1 with a free port (--port 0), a fresh
// data directory of its own and no seed data, and waits until it prints its
// "listening on ..." line; the destructor stops it and removes the data.
//
//     SimProcess sim;                       // or SimProcess sim(SimProcess::Seed::Demo);
//     QVERIFY2(sim.isRunning(), qPrintable(sim.output()));
//     const SimProcess::Account alice = sim.createAccount();
//     // point the code under test at sim.baseUrl() (or sim.host() as the service host
//     // with the "http://" scheme prefix) and use alice.token as the session token
//     const SimProcess::Reply reply = sim.request("GET", "clients", {}, alice.token);
//     QCOMPARE(reply.status, 200);
//
// Test control (faults, accounts, one-time codes) goes through the simulator's loopback
// control routes, which answer only requests with "Content-Type: application/json" and a
// loopback Host; see setFault() for the fault kinds. The simulator issues at most five
// one-time codes per e-mail address in ten minutes (a test that needs more uses another
// address), and after five failed sign-ins on one address it makes the next attempts wait.
class SimProcess
{
public:
    static constexpr const char* kPassword = "secret123";

    enum class Seed
    {
        None, // an empty service (only the four plans)
        Demo, // the demo data set: demo@tavri.test / demo1234, admin@tavri.test / admin1234, ...
    };

    enum AccountFlag
    {
        Unverified = 0x1, // still awaiting an administrator's approval
        Premium = 0x2,    // on the "premium" plan
        Admin = 0x4,      // user_type "super_admin"
        Suspended = 0x8,
    };
    Q_DECLARE_FLAGS(AccountFlags, AccountFlag)

    struct Account
    {
        qint64 id = 0;
        QString email;
        QString password;
        QString token;    // a valid bearer token of the account
        QJsonObject user; // the user record as the service sends it
    };

    struct Reply
    {
        int status = 0; // HTTP status; 0 when no answer came
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        QJsonValue json = QJsonValue::Undefined; // the decoded body (undefined when it is not JSON)

        QJsonObject object() const { return json.toObject(); }
        QJsonArray array() const { return json.toArray(); }
        QJsonValue data() const { return json.toObject().value(QStringLiteral("data")); } // envelope payload
        QByteArray header(const QByteArray& name) const;
    };

    // Starts the simulator with --gateway-delay-ms 50 (SMS status steps),
    // --inbound-interval-ms 0 (no simulated inbound messages unless asked for through the
    // control route) and --password-iterations 1000 (the suite signs in hundreds of times;
    // the default count costs a quarter of a second each); `extraArguments` come last and
    // override these, e.g. {"--otp-ttl-seconds", "1"}.
    explicit SimProcess(Seed seed = Seed::None, const QStringList& extraArguments = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool isRunning() const;
    quint16 port() const;
    QString host() const;    // "127.0.0.1:PORT"
    QUrl baseUrl() const;    // "http://127.0.0.1:PORT/api", the API base
    QUrl webAddress() const; // "http://127.0.0.1:PORT", the service's web address
    QString output() const;  // what the simulator printed so far (stdout and stderr)

    // A new account made directly (no sign-up flow), with a bearer token. By default it is
    // approved, free and not an administrator; `email` empty gives a unique address. Its
    // password is kPassword.
    Account createAccount(AccountFlags flags = {}, const QString& email = {});
    // The last one-time code issued for `email` (sign-up or password reset).
    QString lastOtp(const QString& email);
    // Switches a fault on: {"path": "clients" | "/absolute/path" | "prefix*", "method"?: "GET",
    // "kind": "slow" | "html500" | "empty503" | "truncated" | "unauthorized" | "trickle" | "hang" |
    // "drop_after" (carried out, then the connection closed after the head of the answer),
    // "delay_ms"?: N (slow: the wait, trickle: between body bytes; default 1000),
    // "times"?: N (default 1, negative = until resetFaults())}. False when refused.
    bool setFault(const QJsonObject& fault);
    bool resetFaults();

    // A blocking request for set-up and checks (not for the code under test). `path` is
    // relative to the API base ("clients") or absolute ("/webhook-api.html"). An object or
    // array body is sent as JSON; a null or undefined one sends no body. Redirects are not
    // followed.
    Reply request(const QByteArray& method, const QString& path,
                  const QJsonValue& body = QJsonValue::Undefined, const QString& token = {});
    // The same with a body and content type of your own.
    Reply requestRaw(const QByteArray& method, const QString& path, const QByteArray& body,
                     const QByteArray& contentType, const QList<QPair<QByteArray, QByteArray>>& headers = {});

    QUrl url(const QString& path) const; // the address request() uses for `path`

private:
    void readOutput();

    std::unique_ptr<QTemporaryDir> m_dataDir;
    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QString m_output;
    quint16 m_port = 0;
    int m_accounts = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SimProcess::AccountFlags)
