// The simulator's own safety on a developer's machine: test control answers only
// same-machine tools (not a web page in a local browser), it does not listen beyond
// loopback by accident, its data and log are private, one-time codes cannot be re-issued
// without end to keep guessing, and passwords cannot be guessed at full speed.
#include "support/sim_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The parts of one raw HTTP reply: status code, header block up to the blank line, and body.
struct RawReply
{
    int status = 0;
    QByteArray head;
    QByteArray body;

    // Gives an empty object when the body is not a JSON object, so the checks on "message" and
    // "status" fail rather than crash.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    // Finds a header by case-insensitive name in the header block; a line with no colon, or one
    // that starts with a colon, is skipped. Returns an empty array when the header is missing, so
    // Retry-After then reads as 0.
    QByteArray header(const QByteArray& name) const
    {
        for (const QByteArray& line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

// One HTTP/1.1 request written by hand, so that the Host and Content-Type headers are
// exactly the given ones (a null `host` sends none) and the connection can come from
// another loopback address (`from`).
RawReply rawRequest(quint16 port, const QByteArray& method, const QByteArray& target, const QByteArray& host,
                    const QByteArray& contentType, const QByteArray& body, const QHostAddress& from = {})
{
    QTcpSocket socket;
    // Binding before connecting makes the connection come from the given loopback address, e.g.
    // 127.0.0.2. If the bind or the connect fails, the reply is all-default with status 0, and no
    // row expects 0.
    if (!from.isNull() && !socket.bind(from))
        return {};
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return {};
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\n";
    if (!host.isNull())
        request += "Host: " + host + "\r\n";
    // An empty type sends no Content-Type header at all, which is what the "no content type" rows
    // test.
    if (!contentType.isEmpty())
        request += "Content-Type: " + contentType + "\r\n";
    // "Connection: close" makes the server close once it has answered, and that close is what ends
    // the read loop below.
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    socket.write(request);
    QByteArray answer;
    const QDeadlineTimer deadline(20000);
    // Reads until the server closes or 20 s pass; each wait is short so a closed socket is noticed
    // quickly.
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(100);
        answer += socket.readAll();
    }
    answer += socket.readAll();
    RawReply reply;
    // The header block ends at the first blank line. With no blank line, left(-1) keeps the whole
    // answer as the head and the body stays empty.
    const qsizetype end = answer.indexOf("\r\n\r\n");
    reply.head = answer.left(end);
    reply.body = end < 0 ? QByteArray() : answer.mid(end + 4);
    // From "HTTP/1.1 415 Unsupported Media Type", splitting the first line on spaces gives "415"
    // as the second field; a shorter line gives status 0.
    const QList<QByteArray> statusLine = reply.head.left(reply.head.indexOf('\r')).split(' ');
    reply.status = statusLine.size() >= 2 ? statusLine.at(1).toInt() : 0;
    return reply;
}

// The simulator's host() as bytes, used as the Host header by the tests whose Host is not the
// point.
QByteArray loopbackHost(const SimProcess& sim)
{
    return sim.host().toUtf8();
}

// Returns the permission bits of the path, including the setuid, setgid and sticky bits, or -1 if
// stat fails. The tests print it in octal, so 0600 compares as "600".
int modeOf(const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace

class TstSimSafety : public QObject
{
    Q_OBJECT

private:
    // The shared simulator used through sim(). It is started once in initTestCase; tests that need
    // their own flags or fresh counters start another.
    std::unique_ptr<SimProcess> m_sim;
    int m_emails = 0;

    SimProcess& sim() { return *m_sim; }
    QString uniqueEmail() { return QStringLiteral("safety%1@sim.test").arg(++m_emails); }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        // Stops the whole run with the simulator's output when it did not start, since every row
        // through sim() needs it.
        QVERIFY2(sim().isRunning(), qPrintable(sim().output()));
    }

    // Each row pairs a Host and a Content-Type with the expected status: 200 accepted, 415 for a
    // type other than JSON, 403 for a host that is not loopback. The row with a foreign host and
    // text/plain expects 403, so a wrong host wins over a wrong type.
    void controlRoutesAnswerOnlyLocalTools_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("host"); // "{port}" stands for the simulator's port
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<int>("status");
        const QByteArray accounts = "/__control/accounts";
        const QByteArray own = "127.0.0.1:{port}";
        const QByteArray json = "application/json";
        QTest::newRow("accounts: JSON") << QByteArray("POST") << accounts << own << json << 200;
        // Parameters after the media type, and its letter case, do not matter.
        QTest::newRow("accounts: JSON with charset")
            << QByteArray("POST") << accounts << own << QByteArray("application/json; charset=utf-8") << 200;
        QTest::newRow("accounts: JSON in capitals")
            << QByteArray("POST") << accounts << own << QByteArray("Application/JSON") << 200;
        QTest::newRow("accounts: localhost")
            << QByteArray("POST") << accounts << QByteArray("localhost:{port}") << json << 200;
        QTest::newRow("accounts: IPv6 loopback")
            << QByteArray("POST") << accounts << QByteArray("[::1]:{port}") << json << 200;
        // A loopback Host without a port is accepted.
        QTest::newRow("accounts: loopback without port")
            << QByteArray("POST") << accounts << QByteArray("127.0.0.1") << json << 200;
        // text/plain, form and multipart are the types a browser can POST from a web page without
        // a CORS preflight, so all three must be refused.
        QTest::newRow("accounts: text/plain (a web page's simple POST)")
            << QByteArray("POST") << accounts << own << QByteArray("text/plain") << 415;
        QTest::newRow("accounts: form") << QByteArray("POST") << accounts << own
                                        << QByteArray("application/x-www-form-urlencoded") << 415;
        QTest::newRow("accounts: multipart")
            << QByteArray("POST") << accounts << own << QByteArray("multipart/form-data; boundary=x") << 415;
        QTest::newRow("accounts: no content type")
            << QByteArray("POST") << accounts << own << QByteArray() << 415;
        // A type that only starts with "application/json" is not JSON.
        QTest::newRow("accounts: JSON-like type")
            << QByteArray("POST") << accounts << own << QByteArray("application/json-patch+json") << 415;
        QTest::newRow("accounts: foreign host")
            << QByteArray("POST") << accounts << QByteArray("evil.example") << json << 403;
        QTest::newRow("accounts: rebound name with port")
            << QByteArray("POST") << accounts << QByteArray("evil.example:{port}") << json << 403;
        // Host names that merely begin with a loopback name or address are foreign.
        QTest::newRow("accounts: name starting with the loopback address")
            << QByteArray("POST") << accounts << QByteArray("127.0.0.1.evil.example:{port}") << json << 403;
        QTest::newRow("accounts: name starting with localhost")
            << QByteArray("POST") << accounts << QByteArray("localhost.evil.example") << json << 403;
        QTest::newRow("accounts: port that is not a number")
            << QByteArray("POST") << accounts << QByteArray("127.0.0.1:evil") << json << 403;
        // A null array sends no Host header at all.
        QTest::newRow("accounts: no host") << QByteArray("POST") << accounts << QByteArray() << json << 403;
        QTest::newRow("accounts: foreign host and text/plain")
            << QByteArray("POST") << accounts << QByteArray("evil.example") << QByteArray("text/plain")
            << 403;
        const QByteArray otp = "/__control/otp?email=nobody%40sim.test";
        // JSON from the own host passes both checks and reaches the route itself, which answers
        // 404 because no code was issued for this address.
        QTest::newRow("otp: JSON (no code issued)") << QByteArray("GET") << otp << own << json << 404;
        // Even a GET without a body must carry the JSON type.
        QTest::newRow("otp: no content type") << QByteArray("GET") << otp << own << QByteArray() << 415;
        QTest::newRow("otp: foreign host")
            << QByteArray("GET") << otp << QByteArray("evil.example") << json << 403;
        QTest::newRow("fault: text/plain")
            << QByteArray("POST") << QByteArray("/__control/fault") << own << QByteArray("text/plain") << 415;
        QTest::newRow("reset: foreign host") << QByteArray("POST") << QByteArray("/__control/reset")
                                             << QByteArray("evil.example") << json << 403;
        QTest::newRow("inbound: text/plain") << QByteArray("POST") << QByteArray("/__control/inbound") << own
                                             << QByteArray("text/plain") << 415;
    }

    void controlRoutesAnswerOnlyLocalTools()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, contentType);
        QFETCH(int, status);
        // A null host stays null so that no header is sent; otherwise "{port}" becomes the running
        // port.
        if (!host.isNull())
            host.replace("{port}", QByteArray::number(sim().port()));
        // A fresh address per row, so the login check below only sees what this row's request did.
        const QString email = uniqueEmail();
        QByteArray body;
        // Each route gets a body it would accept, so a refusal comes only from Host or
        // Content-Type. The accounts body asks for an administrator with password secret123.
        if (target.endsWith("/accounts"))
            body = QJsonDocument(QJsonObject{{"email", email}, {"password", "secret123"}, {"admin", true}})
                       .toJson(QJsonDocument::Compact);
        else if (target.endsWith("/fault"))
            body = R"({"path":"clients","kind":"html500","times":-1})";
        else if (target.endsWith("/inbound"))
            body = R"({"kind":"email"})";
        const RawReply reply = rawRequest(sim().port(), method, target, host, contentType, body);
        QCOMPARE(reply.status, status);
        // Every refusal must carry a string "message" in its JSON; the accepted rows are not
        // checked here.
        QVERIFY2(reply.json().value("message").isString() || status == 200, reply.body.constData());
        // Listing clients still answers 200, so the refused fault was never applied.
        if (target.endsWith("/fault")) {
            // The refused fault was not switched on.
            const auto account = sim().createAccount();
            QCOMPARE(sim().request("GET", "clients", QJsonValue::Undefined, account.token).status, 200);
        }
        if (!target.endsWith("/accounts"))
            return;
        // A refused request changed nothing: the administrator was not created.
        const auto login =
            sim().request("POST", "login", QJsonObject{{"email", email}, {"password", "secret123"}});
        // Signing in succeeds (status 1) only if the account was created, so each 403 and 415 row
        // shows nothing was made.
        QCOMPARE(login.object().value("status").toInt(), status == 200 ? 1 : 0);
        if (status == 200)
            QVERIFY(!reply.json().value("data").toObject().value("token").toString().isEmpty());
    }

    // Listening beyond loopback needs --allow-remote; loopback names start without it.
    void onlyLoopbackUnlessAllowed_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("starts");
        QTest::newRow("any IPv4 address") << QStringList{"--host", "0.0.0.0"} << false;
        QTest::newRow("any IPv6 address") << QStringList{"--host", "::"} << false;
        QTest::newRow("a network address") << QStringList{"--host", "192.0.2.10"} << false;
        QTest::newRow("a host name") << QStringList{"--host", "example.com"} << false;
        QTest::newRow("any IPv4 address, allowed")
            << QStringList{"--host", "0.0.0.0", "--allow-remote"} << true;
        QTest::newRow("127.0.0.1") << QStringList{"--host", "127.0.0.1"} << true;
        QTest::newRow("localhost") << QStringList{"--host", "localhost"} << true;
    }

    void onlyLoopbackUnlessAllowed()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, starts);
        if (starts) {
            // Rows that must start go through SimProcess with no seed, then create an account to
            // show the server answers. The warning in the output appears exactly when
            // --allow-remote is given.
            SimProcess started(SimProcess::Seed::None, arguments);
            QVERIFY2(started.isRunning(), qPrintable(started.output()));
            QVERIFY(!started.createAccount().token.isEmpty());
            QCOMPARE(started.output().contains("warning: --allow-remote"),
                     arguments.contains("--allow-remote"));
            return;
        }
        // Refused rows run the binary directly with a throwaway data directory and port 0, so its
        // exit code and output can be read.
        QTemporaryDir data;
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(TAVRI_SIM_PATH),
                      QStringList{"--port", "0", "--seed", "none", "--data-dir", data.path()} + arguments);
        QVERIFY(process.waitForFinished(15000));
        const QString output = QString::fromUtf8(process.readAll());
        // The process must end normally with a nonzero code (a refusal, not a crash), name the
        // flag and the refused host, and never reach "listening on".
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() != 0, qPrintable(output));
        QVERIFY2(output.contains("--allow-remote") && output.contains(arguments.at(1)), qPrintable(output));
        QVERIFY(!output.contains("listening on"));
    }

    void dataIsPrivate_data()
    {
        QTest::addColumn<bool>("olderDatabase");
        QTest::newRow("new data directory") << false;
        QTest::newRow("world-readable database of an older run") << true;
    }

    void dataIsPrivate()
    {
        QFETCH(bool, olderDatabase);
        QTemporaryDir home;
        // "made-here" does not exist yet, so in the new-directory row the simulator must create
        // both it and "data".
        const QString parent = home.filePath("made-here");
        const QString dir = parent + "/data";
        const QString database = dir + "/tavri-sim.sqlite";
        if (olderDatabase) {
            {
                SimProcess first(SimProcess::Seed::None, {"--data-dir", dir});
                QVERIFY2(first.isRunning(), qPrintable(first.output()));
            }
            QVERIFY(QFile::exists(database));
            QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                   QFile::ExeOther));
            for (const QString& file : QDir(dir).entryList(QDir::Files))
                QVERIFY(QFile::setPermissions(dir + '/' + file, QFile::ReadOwner | QFile::WriteOwner |
                                                                    QFile::ReadGroup | QFile::ReadOther));
        }
        SimProcess sim(SimProcess::Seed::None, {"--data-dir", dir});
        QVERIFY2(sim.isRunning(), qPrintable(sim.output()));
        const auto account = sim.createAccount();
        // Asking for a password reset makes the simulator write a one-time code, so the database
        // and its journal hold a secret when their modes are checked.
        QCOMPARE(sim.request("POST", "forgot-password", QJsonObject{{"email", account.email}}).status, 200);

        QVERIFY(QFile::exists(database));
        const QStringList files = QDir(dir).entryList(QDir::Files);
        QVERIFY(files.contains("tavri-sim.sqlite-wal")); // the journal holds the same secrets
        // Every file in the data directory, the journal included, must be 0600.
        for (const QString& file : files)
            QCOMPARE(QString::number(modeOf(dir + '/' + file), 8), QStringLiteral("600"));
        // A directory the simulator makes is its owner's; one that existed keeps its mode.
        QCOMPARE(QString::number(modeOf(dir), 8),
                 olderDatabase ? QStringLiteral("755") : QStringLiteral("700"));
        // Only in the new-directory row did the simulator make the parent, so only then is its
        // mode checked.
        if (!olderDatabase)
            QCOMPARE(QString::number(modeOf(parent), 8), QStringLiteral("700"));
    }

    void logIsPrivate()
    {
        // The log holds one-time codes; a log file the caller opened becomes the owner's only.
        QTemporaryDir home;
        // The log is made beforehand and set to 0644; the simulator's standard output is appended
        // to it.
        const QString log = home.filePath("tavri-sim.log");
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                               QFile::ReadOther));
        QProcess process;
        process.setStandardOutputFile(log, QIODevice::Append);
        process.start(QStringLiteral(TAVRI_SIM_PATH),
                      {"--port", "0", "--seed", "none", "--data-dir", home.filePath("data")});
        QVERIFY(process.waitForStarted());
        const QDeadlineTimer deadline(30000);
        QByteArray written;
        // Reads the file again until the simulator has written "listening on", has exited, or 30 s
        // have passed.
        while (!written.contains("listening on") && !deadline.hasExpired() &&
               process.state() == QProcess::Running) {
            QTest::qWait(50);
            QFile reader(log);
            if (reader.open(QIODevice::ReadOnly))
                written = reader.readAll();
        }
        process.terminate();
        process.waitForFinished(10000);
        QVERIFY2(written.contains("listening on"), written.constData());
        // After the simulator has run, the file must be 0600 although it was made 0644.
        QCOMPARE(QString::number(modeOf(log), 8), QStringLiteral("600"));
    }

    void oneTimeCodesPerAddressAreLimited_data()
    {
        // Steps: "signup:X" (a sign-up code for the new address X), "reset" (a password-reset
        // code for the account's address), "unknown" (a reset for nobody, refused) and
        // "registered" (a sign-up code for the account's address, refused), each with the HTTP
        // status expected. "@2:" or "@3:" in front sends it from 127.0.0.2 or 127.0.0.3.
        QTest::addColumn<QStringList>("steps");
        // Five codes per address, then 429; address b has its own count.
        QTest::newRow("sign-up codes for one address")
            << QStringList{"signup:a=200", "signup:a=200", "signup:a=200", "signup:a=200",
                           "signup:a=200", "signup:a=429", "signup:b=200"};
        QTest::newRow("reset codes") << QStringList{"reset=200", "reset=200", "reset=200",
                                                    "reset=200", "reset=200", "reset=429"};
        // "unknown" and "registered" answer 200 with status 0; because they do not count, five
        // resets still follow before the 429.
        QTest::newRow("refused requests issue nothing and do not count")
            << QStringList{"unknown=200", "registered=200", "unknown=200", "reset=200", "reset=200",
                           "reset=200",   "reset=200",      "reset=200",   "reset=429"};
        QTest::newRow("other machines count for the same address")
            << QStringList{"signup:a=200", "@2:signup:a=200", "@3:signup:a=200", "@2:signup:a=200",
                           "signup:a=200", "@3:signup:a=429", "@2:reset=200",    "signup:a=429"};
        // Eleven sign-up codes and a reset from one machine are all issued, because no single
        // address goes past five.
        QTest::newRow("one machine may ask for many addresses")
            << QStringList{"signup:a=200", "signup:a=200", "signup:a=200", "signup:a=200", "signup:a=200",
                           "signup:b=200", "signup:b=200", "signup:b=200", "signup:b=200", "signup:b=200",
                           "signup:c=200", "reset=200",    "signup:a=429"};
        // "A" sends the same address in capitals: two "a", two "A", one "a", so the third "A" is
        // the sixth request and gets 429.
        QTest::newRow("letter case does not make another address") << QStringList{
            "signup:a=200", "signup:a=200", "signup:A=200", "signup:A=200", "signup:a=200", "signup:A=429"};
    }

    void oneTimeCodesPerAddressAreLimited()
    {
        QFETCH(QStringList, steps);
        // A fresh simulator per row, so every row's counts start at zero.
        SimProcess limited;
        QVERIFY2(limited.isRunning(), qPrintable(limited.output()));
        const auto account = limited.createAccount();
        // A prefix unique to the row, e.g. "safety7", keeps its addresses apart from those of
        // earlier rows.
        const QString prefix = uniqueEmail().section('@', 0, 0);
        QString lastKind;
        QString lastEmail;
        for (const QString& step : steps) {
            QString kind = step.section('=', 0, 0);
            const int status = step.section('=', 1).toInt();
            QHostAddress from;
            if (kind.startsWith('@')) {
                from = QHostAddress(QStringLiteral("127.0.0.%1").arg(kind.mid(1, 1)));
                kind = kind.mid(3);
            }
            const QString purpose = kind.section(':', 0, 0);
            QString email = account.email;
            if (purpose == "signup") {
                const QString label = kind.section(':', 1);
                email = QStringLiteral("%1-%2@sim.test").arg(prefix, label.toLower());
                if (label != label.toLower())
                    email = email.toUpper();
            } else if (purpose == "unknown") {
                email = "ghost@sim.test";
            }
            // "registered" uses the sign-up route with the existing account's address; every other
            // step asks for a password reset.
            const QByteArray path = purpose == "signup" || purpose == "registered" ? "/api/send-signup-otp"
                                                                                   : "/api/forgot-password";
            const RawReply reply =
                rawRequest(limited.port(), "POST", path, loopbackHost(limited), "application/json",
                           QJsonDocument(QJsonObject{{"email", email}}).toJson(), from);
            QVERIFY2(reply.status == status, qPrintable(step + ": " + QString::fromUtf8(reply.body)));
            // A refusal must say "try again" and give a Retry-After between 1 and 600 seconds.
            if (status == 429) {
                QVERIFY(reply.json().value("message").toString().contains("try again"));
                const int retryAfter = reply.header("Retry-After").toInt();
                QVERIFY2(retryAfter >= 1 && retryAfter <= 600, reply.head.constData());
                continue;
            }
            // Only real sign-ups and resets issue a code and answer status 1; the refused kinds
            // answer status 0 inside a 200.
            const bool issued = purpose == "signup" || purpose == "reset";
            QCOMPARE(reply.json().value("status").toInt(), issued ? 1 : 0);
            if (issued) {
                lastKind = purpose;
                lastEmail = email;
            }
        }
        // A refused request left the last code issued valid.
        const QString code = limited.lastOtp(lastEmail);
        QCOMPARE(code.size(), 6);
        // The last code is used the way it was issued: a reset code sets a new password, a sign-up
        // code finishes the sign-up.
        if (lastKind == "reset") {
            const auto reset =
                limited.request("POST", "reset-password",
                                QJsonObject{{"email", lastEmail}, {"otp", code}, {"password", "brandnew1"}});
            QCOMPARE(reset.object().value("status").toInt(), 1);
        } else {
            const auto verified = limited.request("POST", "verify-signup-otp",
                                                  QJsonObject{{"email", lastEmail},
                                                              {"otp", code},
                                                              {"name", "Limited"},
                                                              {"password", "secret123"},
                                                              {"phone", "+61400000001"},
                                                              {"address", "1 Main St"}});
            QCOMPARE(verified.object().value("status").toInt(), 1);
        }
    }

    void failedSignInsMakeTheAddressWait_data()
    {
        // Two failures are free, then the address waits 1 s, doubling to at most 2 s. Steps:
        // "wrong" / "right" (the account's password or not), "ghost" (an address with no
        // account), "second" (another account's right password), each with "=1" or "=0" (the
        // envelope's status) or "=429:N" (refused, Retry-After N); "@2:" in front sends it from
        // 127.0.0.2; "+N" lets N ms pass.
        QTest::addColumn<QStringList>("steps");
        // After two free failures the address already waits 1 s, and even the right password is
        // refused.
        QTest::newRow("after the free failures even the right password waits")
            << QStringList{"wrong=0", "wrong=0", "wrong=429:1", "right=429:1"};
        // After the 1 s wait, a third failure is taken (status 0) and doubles the wait to 2 s, the
        // cap.
        QTest::newRow("the wait grows with each further failure")
            << QStringList{"wrong=0", "wrong=0", "+1100", "wrong=0", "right=429:2"};
        // The success after the wait clears the count, so two failures are free again.
        QTest::newRow("a success starts afresh")
            << QStringList{"wrong=0", "wrong=0", "+1100", "right=1", "wrong=0", "wrong=0", "wrong=429:1"};
        QTest::newRow("another machine waits too") << QStringList{"wrong=0", "wrong=0", "@2:right=429:1"};
        // A second account signs in while the first address waits.
        QTest::newRow("another address does not wait")
            << QStringList{"wrong=0", "wrong=0", "second=1", "right=429:1"};
        QTest::newRow("an address without an account waits the same")
            << QStringList{"ghost=0", "ghost=0", "ghost=429:1"};
    }

    void failedSignInsMakeTheAddressWait()
    {
        QFETCH(QStringList, steps);
        // Two free failures, a first wait of 1000 ms and a cap of 2000 ms give the 1 and 2 s in
        // the rows above.
        SimProcess braked(SimProcess::Seed::None, {"--sign-in-free-failures", "2", "--sign-in-delay-ms",
                                                   "1000", "--sign-in-max-delay-ms", "2000"});
        QVERIFY2(braked.isRunning(), qPrintable(braked.output()));
        const auto account = braked.createAccount();
        const auto second = braked.createAccount();
        for (const QString& step : steps) {
            if (step.startsWith('+')) {
                // "+N" lets real time pass, because the simulator keeps its own clock.
                QTest::qWait(step.mid(1).toInt());
                continue;
            }
            QString kind = step.section('=', 0, 0);
            const QString expected = step.section('=', 1);
            QHostAddress from;
            if (kind.startsWith('@')) {
                from = QHostAddress(QStringLiteral("127.0.0.%1").arg(kind.mid(1, 1)));
                kind = kind.mid(3);
            }
            QJsonObject credentials{{"email", account.email}, {"password", account.password}};
            if (kind == "wrong")
                credentials.insert("password", "not-the-password");
            else if (kind == "ghost")
                credentials.insert("email", "ghost@sim.test");
            else if (kind == "second")
                credentials.insert("email", second.email);
            const RawReply reply = rawRequest(braked.port(), "POST", "/api/login", loopbackHost(braked),
                                              "application/json", QJsonDocument(credentials).toJson(), from);
            // The answer becomes text to compare with the step: "429:" plus Retry-After for a
            // refusal, otherwise the envelope's status, or -1 when there is none.
            const QString got = reply.status == 429 ? QStringLiteral("429:") +
                                                          QString::fromLatin1(reply.header("Retry-After"))
                                                    : QString::number(reply.json().value("status").toInt(-1));
            QVERIFY2(got == expected, qPrintable(step + " answered " + got + ": " + reply.body));
            if (reply.status == 429) {
                const QString seconds = expected.section(':', 1);
                // The message gives the same number of seconds, in the singular for 1.
                QCOMPARE(reply.json().value("message").toString(),
                         QStringLiteral("Too many failed sign-in attempts. Please try again in %1 %2.")
                             .arg(seconds, seconds == "1" ? "second" : "seconds"));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstSimSafety)
#include "tst_sim_safety.moc"
