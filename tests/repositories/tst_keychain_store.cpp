/*
 * Checks KeychainCredentialStore against a live Secret Service keyring. Each test builds a store
 * for a service name and drives its asynchronous write, read and remove through awaitTask. It then
 * checks the status and value of the CredentialRead that comes back. Some tests wrap the store in
 * a LocalRepository with in-memory preferences, to show that the session token lives only in the
 * keyring and that sign-out deletes it. The deadline tests set a deadline of zero so a request is
 * reported as failed while the keyring still completes it, then wait for hasLateRequests to clear
 * before reading what survived.
 */
#include "core/platform/keychain_credential_store.h"
#include "core/platform/session_scope.h"
#include "repositories/local_repository.h"
#include "support/memory_preferences_store.h"
#include "support/wait.h"

#include <QTest>
#include <QUuid>

// Talks to the real Secret Service. The test command runs the suite inside a D-Bus session with an
// unlocked gnome-keyring; elsewhere the test is skipped unless TAVRI_REQUIRE_KEYRING is set.
class TestKeychainStore : public QObject
{
    Q_OBJECT

    QString m_service =
        QStringLiteral("Tavri SMS test ") + QUuid::createUuid().toString(QUuid::WithoutBraces);

private slots:
    // Reads a key that was never written. NotFound is the normal answer when a keyring exists;
    // only Unavailable means there is none. A QSKIP here skips every test in the class.
    void initTestCase()
    {
        KeychainCredentialStore store(m_service);
        const CredentialRead probe = awaitTask(store.read(QStringLiteral("probe")));
        if (probe.status == CredentialRead::Status::Unavailable) {
            // With the variable set, a missing keyring fails the run instead of silently skipping
            // it.
            if (qEnvironmentVariableIsSet("TAVRI_REQUIRE_KEYRING"))
                QFAIL("no Secret Service is available");
            QSKIP("no Secret Service in this session");
        }
    }

    // A full round trip on one key. After remove, the key must read as NotFound, not Unavailable
    // and not the old value.
    void writeReadRemove()
    {
        KeychainCredentialStore store(m_service);
        QVERIFY(awaitTask(store.write(QStringLiteral("token"), QStringLiteral("s3cr3t"))));
        const CredentialRead read = awaitTask(store.read(QStringLiteral("token")));
        QCOMPARE(int(read.status), int(CredentialRead::Status::Found));
        QCOMPARE(read.value, QStringLiteral("s3cr3t"));
        QVERIFY(awaitTask(store.remove(QStringLiteral("token"))));
        QCOMPARE(int(awaitTask(store.read(QStringLiteral("token"))).status),
                 int(CredentialRead::Status::NotFound));
    }

    void sessionTokenSurvivesARestartInTheKeyring()
    {
        // The real keyring is paired with memory preferences, so after the inner scope ends only
        // the keyring can carry the token into the second repository.
        KeychainCredentialStore secrets(m_service);
        MemoryPreferencesStore prefs;
        {
            LocalRepository store(prefs, secrets);
            awaitTask(store.open());
            QVERIFY(store.persistsSession());
            awaitTask(store.saveToken(QStringLiteral("tok-keyring")));
            awaitTask(store.setUserLoggedIn());
        }
        // The token was never copied into the preferences.
        QVERIFY(!prefs.contains(QStringLiteral("token")));
        LocalRepository restarted(prefs, secrets);
        awaitTask(restarted.open());
        QCOMPARE(restarted.getToken(), QStringLiteral("tok-keyring"));
        // Signing out must delete the keyring entry as well as the in-memory session.
        awaitTask(restarted.clearDatabase());
        QCOMPARE(int(awaitTask(secrets.read(QStringLiteral("token"))).status),
                 int(CredentialRead::Status::NotFound));
    }

    // Two service addresses, two keyring entries: a token stored for one is not found for the other.
    void eachServiceHasItsOwnEntry()
    {
        // Both addresses share this UUID path and differ only in port, so the two service names
        // can differ only because of the port.
        const QString unique = QUuid::createUuid().toString(QUuid::WithoutBraces);
        KeychainCredentialStore first(SessionScope(QStringLiteral("http://127.0.0.1:8080/") + unique));
        KeychainCredentialStore second(SessionScope(QStringLiteral("http://127.0.0.1:8081/") + unique));
        QVERIFY(first.service() != second.service());
        QVERIFY(awaitTask(first.write(QStringLiteral("token"), QStringLiteral("first-token"))));
        QCOMPARE(int(awaitTask(second.read(QStringLiteral("token"))).status),
                 int(CredentialRead::Status::NotFound));
        QCOMPARE(awaitTask(first.read(QStringLiteral("token"))).value, QStringLiteral("first-token"));
        // Deletes the entry, since this scope's service name is not m_service and would otherwise
        // stay in the keyring.
        QVERIFY(awaitTask(first.remove(QStringLiteral("token"))));
    }

    // then names the request sent after the late write (empty for none); found and value give the
    // final read expected once every late request has finished.
    void aRequestThatMissesItsDeadlineDoesNotOutliveLaterOnes_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("value");

        // The write was reported as failed: when it lands, it is undone.
        QTest::newRow("nothing after it") << QString() << false << QString();
        QTest::newRow("a removal after it") << QStringLiteral("remove") << false << QString();
        QTest::newRow("a write after it") << QStringLiteral("write") << true << QStringLiteral("later-token");
    }

    void aRequestThatMissesItsDeadlineDoesNotOutliveLaterOnes()
    {
        QFETCH(QString, then);
        QFETCH(bool, found);
        QFETCH(QString, value);
        // A fresh key per row, so a late write from an earlier row cannot land on this row's key.
        const QString key = QStringLiteral("late-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        KeychainCredentialStore store(m_service);
        // With a deadline of zero the write is reported as failed before the keyring answers. If
        // it answered in time anyway, the late case cannot be set up.
        store.setDeadline(0);
        if (awaitTask(store.write(key, QStringLiteral("late-token"))))
            QSKIP("the keyring answered before a deadline of zero");
        // Follow-up requests get a deadline far above zero but below the 20000 ms wait used at the
        // QTRY below, so they are not late themselves.
        store.setDeadline(15000);
        if (then == QLatin1String("remove"))
            QVERIFY(awaitTask(store.remove(key)));
        else if (then == QLatin1String("write"))
            QVERIFY(awaitTask(store.write(key, QStringLiteral("later-token"))));

        // Polls until no late request is pending, so the late write and its undo are done before
        // the read. In the "write" row this shows that undoing the late write did not delete the
        // later token.
        QTRY_VERIFY_WITH_TIMEOUT(!store.hasLateRequests(), 20000);
        const CredentialRead read = awaitTask(store.read(key));
        QCOMPARE(read.status == CredentialRead::Status::Found, found);
        QCOMPARE(read.value, value);
        awaitTask(store.remove(key));
    }

    // Sign-in met a keyring that answered too late (the session stayed in memory), and the token landed
    // afterwards: signing out removes it.
    void noTokenRemainsAfterSignOut()
    {
        // The repository opens under the default deadline; only the token write below gets the
        // zero deadline.
        KeychainCredentialStore secrets(m_service);
        MemoryPreferencesStore prefs;
        LocalRepository store(prefs, secrets);
        awaitTask(store.open());
        secrets.setDeadline(0);
        if (awaitTask(store.saveToken(QStringLiteral("tok-late"))))
            QSKIP("the keyring answered before a deadline of zero");
        // A token write reported as failed leaves the session in memory only.
        QVERIFY(!store.persistsSession());
        secrets.setDeadline(15000);
        QVERIFY(awaitTask(store.clearDatabase()));
        // Once the late write has landed, the entry must still be gone, whether it was undone or
        // removed after landing.
        QTRY_VERIFY_WITH_TIMEOUT(!secrets.hasLateRequests(), 20000);
        QCOMPARE(int(awaitTask(secrets.read(QStringLiteral("token"))).status),
                 int(CredentialRead::Status::NotFound));
    }
};

// Runs the suite under a QCoreApplication, which gives the asynchronous tasks an event loop
// without needing a display.
QTEST_GUILESS_MAIN(TestKeychainStore)
#include "tst_keychain_store.moc"
