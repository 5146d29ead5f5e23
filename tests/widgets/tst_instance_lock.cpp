/*
 * Tests a per-name single-instance lock. serverNameFor derives the name from a service address and
 * the user id. The first acquire on a name succeeds, and a second one fails while making the
 * holder emit activationRequested, which here is wired to raiseWindow. A socket file left with no
 * listener must not block acquire, and a destroyed lock frees its name for the next launch. Every
 * test uses a fresh random name so runs never collide.
 */
#include "core/platform/instance_lock.h"
#include "widgets/window_raise.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <QWidget>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
QString uniqueName()
{
    // Twelve characters of the UUID keep each name unique yet short. Short matters because the
    // socket path must fit in sun_path.
    return QStringLiteral("tavri_sms-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// What a crashed instance leaves: a socket file nobody listens on.
bool leaveStaleSocket(const QString& name)
{
    const QByteArray path = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zero-initialised address has to keep a terminating zero in sun_path, so a path of
    // sun_path's size or longer is refused instead of truncated.
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind creates the socket file. Closing without listen or unlink leaves that file behind with
    // nobody accepting on it.
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound && QFile::exists(QString::fromLocal8Bit(path));
}
} // namespace

// A second launch for the same user and service address brings the first window forward and steps aside.
class TestInstanceLock : public QObject
{
    Q_OBJECT

private slots:
    void namesDifferByServiceAddress()
    {
        const QString a = InstanceLock::serverNameFor(QStringLiteral("https://sms.example.test/api"));
        QCOMPARE(a, InstanceLock::serverNameFor(QStringLiteral("https://sms.example.test/api")));
        QVERIFY(a != InstanceLock::serverNameFor(QStringLiteral("http://127.0.0.1:8080/api")));
        // The numeric user id is part of the prefix, so different users on one machine get
        // different names.
        QVERIFY(a.startsWith(QStringLiteral("tavri_sms-%1-").arg(uint(::getuid()))));
    }

    void aSecondLaunchRaisesTheFirst_data()
    {
        QTest::addColumn<bool>("staleSocket");
        QTest::newRow("first run") << false;
        QTest::newRow("after a crash") << true;
    }

    void aSecondLaunchRaisesTheFirst()
    {
        QFETCH(bool, staleSocket);
        const QString name = uniqueName();
        // In the crash row a dead socket file already holds the name, and the acquire below must
        // still succeed.
        if (staleSocket)
            QVERIFY(leaveStaleSocket(name));
        InstanceLock first(name);
        QVERIFY(first.acquire());
        QWidget window;
        window.setObjectName(QStringLiteral("firstWindow"));
        window.resize(300, 200);
        // The window starts minimised so the later checks prove that raiseWindow restored and
        // showed it.
        window.showMinimized();
        connect(&first, &InstanceLock::activationRequested, &window, [&window] { raiseWindow(&window); });
        QSignalSpy raised(&first, &InstanceLock::activationRequested);

        InstanceLock second(name);
        QVERIFY(!second.acquire());
        // The activation request may arrive only once the event loop runs, so the count is polled
        // rather than read once.
        QTRY_COMPARE(raised.count(), 1);
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());

        // Another service address is another instance.
        InstanceLock other(uniqueName());
        QVERIFY(other.acquire());
        // The lock on a different name is independent: acquiring it succeeds and does not raise
        // the first window again.
        QCOMPARE(raised.count(), 1);
    }

    void theFirstInstanceGoneTheNextLaunchRuns()
    {
        const QString name = uniqueName();
        {
            InstanceLock first(name);
            QVERIFY(first.acquire());
        }
        InstanceLock next(name);
        QVERIFY(next.acquire());
    }
};

QTEST_MAIN(TestInstanceLock)
#include "tst_instance_lock.moc"
