#include "core/platform/keychain_credential_store.h"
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
    void initTestCase()
    {
        KeychainCredentialStore store(m_service);
        const CredentialRead probe = awaitTask(store.read(QStringLiteral("probe")));
        if (probe.status == CredentialRead::Status::Unavailable) {
            if (qEnvironmentVariableIsSet("TAVRI_REQUIRE_KEYRING"))
                QFAIL("no Secret Service is available");
            QSKIP("no Secret Service in this session");
        }
    }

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
        KeychainCredentialStore secrets(m_service);
        MemoryPreferencesStore prefs;
        {
            LocalRepository store(prefs, secrets);
            awaitTask(store.open());
            QVERIFY(store.persistsSession());
            awaitTask(store.saveToken(QStringLiteral("tok-keyring")));
        }
        QVERIFY(!prefs.contains(QStringLiteral("token")));
        LocalRepository restarted(prefs, secrets);
        awaitTask(restarted.open());
        QCOMPARE(restarted.getToken(), QStringLiteral("tok-keyring"));
        awaitTask(restarted.clearDatabase());
        QCOMPARE(int(awaitTask(secrets.read(QStringLiteral("token"))).status),
                 int(CredentialRead::Status::NotFound));
    }
};

QTEST_GUILESS_MAIN(TestKeychainStore)
#include "tst_keychain_store.moc"
