#include "core/platform/platform_services.h"
#include "core/platform/settings_preferences_store.h"
#include "repositories/local_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/wait.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {
User sampleUser()
{
    const QJsonObject json{{"id", 7},
                           {"name", "Ann's Bakery"},
                           {"email", "ann@bakery.test"},
                           {"user_type", "user"},
                           {"phone", "+15550100"},
                           {"is_premium", true},
                           {"plan_type", "premium"},
                           {"is_verified", true},
                           {"premium_expires_at", "2027-01-31T23:59:59.000000Z"},
                           {"image", "ann.png"},
                           {"created_at", "2026-03-05T14:07:09.123456Z"},
                           {"updated_at", "2026-03-06T08:00:00Z"},
                           {"devices_count", 2}};
    return User::fromJson(json);
}
} // namespace

class TestLocalRepository : public QObject
{
    Q_OBJECT

private slots:
    void freshInstallationHasNoSession()
    {
        MemoryPreferencesStore prefs;
        FakeCredentialStore secrets;
        LocalRepository store(prefs, secrets);
        awaitTask(store.open());
        QCOMPARE(store.getToken(), QString());
        QVERIFY(!store.getUser().has_value());
        QVERIFY(!store.isUserLoggedIn());
    }

    void savedSessionReadsBackAndSurvivesARestart()
    {
        MemoryPreferencesStore prefs;
        FakeCredentialStore secrets;
        {
            LocalRepository store(prefs, secrets);
            awaitTask(store.open());
            awaitTask(store.saveToken(QStringLiteral("tok-1")));
            awaitTask(store.saveUser(sampleUser()));
            awaitTask(store.setUserLoggedIn());
            QCOMPARE(store.getToken(), QStringLiteral("tok-1"));
            QCOMPARE(store.getUser(), std::optional<User>(sampleUser()));
            QVERIFY(store.isUserLoggedIn());
        }
        // The token lives in the credential store only; the user and the flag in the preferences.
        QCOMPARE(secrets.secrets.value("token"), QStringLiteral("tok-1"));
        QVERIFY(!prefs.contains("token"));
        QCOMPARE(prefs.value("UserLoggedIn").toBool(), true);
        QVERIFY(QJsonDocument::fromJson(prefs.value("user").toString().toUtf8()).isObject());

        LocalRepository restarted(prefs, secrets);
        awaitTask(restarted.open());
        QCOMPARE(restarted.getToken(), QStringLiteral("tok-1"));
        QCOMPARE(restarted.getUser(), std::optional<User>(sampleUser()));
        QVERIFY(restarted.isUserLoggedIn());
    }

    void clearDatabaseRemovesEverything()
    {
        MemoryPreferencesStore prefs;
        FakeCredentialStore secrets;
        prefs.setValue("something_else", 1);
        LocalRepository store(prefs, secrets);
        awaitTask(store.open());
        awaitTask(store.saveToken(QStringLiteral("tok")));
        awaitTask(store.saveUser(sampleUser()));
        awaitTask(store.setUserLoggedIn());
        awaitTask(store.clearDatabase());
        QCOMPARE(store.getToken(), QString());
        QVERIFY(!store.getUser().has_value());
        QVERIFY(!store.isUserLoggedIn());
        QVERIFY(prefs.values.isEmpty());
        QVERIFY(secrets.secrets.isEmpty());
    }

    void tokenLeftInPreferencesMovesToTheCredentialStore()
    {
        MemoryPreferencesStore prefs;
        FakeCredentialStore secrets;
        prefs.setValue("token", "legacy");
        LocalRepository store(prefs, secrets);
        awaitTask(store.open());
        QCOMPARE(store.getToken(), QStringLiteral("legacy"));
        QCOMPARE(secrets.secrets.value("token"), QStringLiteral("legacy"));
        QVERIFY(!prefs.contains("token"));
    }

    void withoutKeyringTheSessionStaysInMemory()
    {
        MemoryPreferencesStore prefs;
        FakeCredentialStore secrets(false);
        prefs.setValue("token", "legacy-in-clear");
        {
            LocalRepository store(prefs, secrets);
            awaitTask(store.open());
            QVERIFY(!store.persistsSession());
            QCOMPARE(store.getToken(), QStringLiteral("legacy-in-clear"));
            awaitTask(store.saveToken(QStringLiteral("tok")));
            awaitTask(store.saveUser(sampleUser()));
            awaitTask(store.setUserLoggedIn());
            // Usable for this run...
            QCOMPARE(store.getToken(), QStringLiteral("tok"));
            QVERIFY(store.isUserLoggedIn());
            QCOMPARE(store.getUser(), std::optional<User>(sampleUser()));
        }
        // ...but nothing was written, and no token is left in the clear.
        QVERIFY2(prefs.values.isEmpty(), qPrintable(prefs.values.keys().join(',')));
        LocalRepository next(prefs, secrets);
        awaitTask(next.open());
        QVERIFY(!next.isUserLoggedIn());
        QVERIFY(!next.getUser().has_value());
    }

    void aPersistedSessionIsNotRestoredWhenTheKeyringIsGone()
    {
        MemoryPreferencesStore prefs;
        FakeCredentialStore secrets;
        {
            LocalRepository store(prefs, secrets);
            awaitTask(store.open());
            awaitTask(store.saveToken(QStringLiteral("tok")));
            awaitTask(store.saveUser(sampleUser()));
            awaitTask(store.setUserLoggedIn());
        }
        secrets.available = false;
        LocalRepository store(prefs, secrets);
        awaitTask(store.open());
        QVERIFY(!store.isUserLoggedIn());
    }

    void aStoredUserThatIsNotJsonFails()
    {
        MemoryPreferencesStore prefs;
        FakeCredentialStore secrets;
        prefs.setValue("user", "{not json");
        LocalRepository store(prefs, secrets);
        awaitTask(store.open());
        QVERIFY_THROWS_EXCEPTION(std::exception, store.getUser());
        prefs.setValue("user", "[1]");
        QVERIFY_THROWS_EXCEPTION(std::exception, store.getUser());
    }

    void sharedInstanceIsOpenedOnce()
    {
        PlatformServices::registerPreferences(std::make_unique<MemoryPreferencesStore>());
        PlatformServices::registerCredentialStore(std::make_unique<FakeCredentialStore>());
        LocalRepository* first = awaitTask(LocalRepository::instance());
        LocalRepository* second = awaitTask(LocalRepository::instance());
        QCOMPARE(first, second);
        QVERIFY(first->isOpen());
    }

    void preferencesFileIsReadableByItsOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        SettingsPreferencesStore prefs(path);
        prefs.setValue(QStringLiteral("user"), QStringLiteral("{\"name\":\"x\"}"));
        const auto perms = QFileInfo(path).permissions();
        QVERIFY(perms & QFileDevice::ReadOwner);
        QVERIFY(perms & QFileDevice::WriteOwner);
        QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                           QFileDevice::WriteOther)));
        SettingsPreferencesStore reopened(path);
        QCOMPARE(reopened.value(QStringLiteral("user")).toString(), QStringLiteral("{\"name\":\"x\"}"));
    }
};

QTEST_GUILESS_MAIN(TestLocalRepository)
#include "tst_local_repository.moc"
