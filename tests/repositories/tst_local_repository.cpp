/*
 * Checks how LocalRepository splits a session across two injected stores: the user record and
 * signed-in flag go to a preferences store, the token to a credential store.
 * MemoryPreferencesStore and FakeCredentialStore let tests count reads, script failures and make
 * writes land late. A session is signed in with saveToken, saveUser and setUserLoggedIn. A second
 * repository built on the same stores stands for a restart. The SessionScope tests check that each
 * service address gets its own keyring service name and preferences file. The
 * SettingsPreferencesStore tests write real files in temporary directories, using
 * ReadOnlyDirectory and FullDisk to make writes fail.
 */
#include "core/platform/platform_services.h"
#include "core/platform/session_scope.h"
#include "core/platform/settings_preferences_store.h"
#include "repositories/local_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <csignal>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Builds one fixed User through User::fromJson, with strings, numbers, booleans and timestamps, so
// a session read back after a restart can be compared field by field.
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

// Differs from sampleUser only in name, which lets two stored sessions be told apart.
User renamedUser(const QString& name)
{
    User user = sampleUser();
    user.name = name;
    return user;
}

// Makes a directory read-only for the test's lifetime. The superuser ignores permissions, so as the
// superuser the directory is made immutable instead (files in it stay writable, none can be created).
class ReadOnlyDirectory
{
public:
    // QProcess::execute returns the program's exit code, so only a chattr that ran and exited with
    // 0 counts. ok() stays false otherwise and the callers skip.
    explicit ReadOnlyDirectory(const QString& path) : m_path(path)
    {
        if (geteuid() == 0)
            m_ok = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
        else
            m_ok = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Undoes the change whether or not it took, so QTemporaryDir can delete the directory
    // afterwards.
    ~ReadOnlyDirectory()
    {
        if (geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        else
            QFile::setPermissions(m_path,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool ok() const { return m_ok; }

private:
    QString m_path;
    bool m_ok = false;
};

// Files may grow to a few bytes only while it lives: writes past that fail as on a full disk.
class FullDisk
{
public:
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default kills the process. Ignoring the
    // signal makes the write fail with an error instead.
    FullDisk()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        // The saved limits are restored by the destructor.
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        // Only the soft limit is lowered; the hard limit is unchanged, so the destructor can raise
        // the soft limit back. A 4096-character value is far above 512 bytes and cannot be
        // written.
        small.rlim_cur = 512;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};
} // namespace

class TestLocalRepository : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        // The preferences of every scope go to a directory of this test, never to the user's own.
        QVERIFY(m_config.isValid());
        // QSettings picks up this user-scope path when a settings object is built, so it must be
        // set before any scope-based SettingsPreferencesStore is created.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    }

    // Empty stores: open finds no token, no user and no flag.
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

    // The keyring is asked only when the preferences say a session was stored; a stored session whose token
    // the keyring no longer holds is signed out and its record removed.
    void theStartAsksTheKeyringOnlyForAStoredSession_data()
    {
        // marker stands for a flag and user record in the preferences, as a stored session leaves
        // them.
        QTest::addColumn<bool>("marker");
        QTest::addColumn<bool>("tokenInKeyring");
        // reads is the number of credential reads expected during open.
        QTest::addColumn<int>("reads");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("first start") << false << false << 0 << false;
        // A token sits in the keyring but the preferences hold no session, so open must not read
        // it: zero reads, signed out.
        QTest::newRow("signed out, a token left behind") << false << true << 0 << false;
        QTest::newRow("stored session") << true << true << 1 << true;
        // The preferences claim a session but the keyring lacks its token: one read, then signed
        // out, and the flag is expected to be removed.
        QTest::newRow("stored session, token gone") << true << false << 1 << false;
    }

    void theStartAsksTheKeyringOnlyForAStoredSession()
    {
        QFETCH(bool, marker);
        QFETCH(bool, tokenInKeyring);
        QFETCH(int, reads);
        QFETCH(bool, signedIn);
        MemoryPreferencesStore prefs;
        FakeCredentialStore secrets;
        if (marker) {
            prefs.setValue(LocalRepository::kLoggedInKey, true);
            prefs.setValue(LocalRepository::kUserKey,
                           QString::fromUtf8(QJsonDocument(sampleUser().toJson()).toJson()));
        }
        if (tokenInKeyring)
            secrets.secrets.insert(LocalRepository::kTokenKey, QStringLiteral("tok"));
        LocalRepository store(prefs, secrets);
        awaitTask(store.open());
        QCOMPARE(secrets.reads, reads);
        QCOMPARE(store.isUserLoggedIn(), signedIn);
        QCOMPARE(store.getUser().has_value(), signedIn);
        QCOMPARE(store.getToken(), signedIn ? QStringLiteral("tok") : QString());
        // The flag survives only for a session that was restored. An orphaned flag is dropped, so
        // the next start does not ask the keyring again.
        QCOMPARE(prefs.contains(LocalRepository::kLoggedInKey), signedIn);

        // Signing in afterwards stores the session as on any start.
        awaitTask(store.saveToken(QStringLiteral("tok-2")));
        awaitTask(store.saveUser(sampleUser()));
        awaitTask(store.setUserLoggedIn());
        // Whatever state open left, a new sign-in writes the new token under kTokenKey.
        QCOMPARE(secrets.secrets.value(LocalRepository::kTokenKey), QStringLiteral("tok-2"));
        LocalRepository restarted(prefs, secrets);
        awaitTask(restarted.open());
        QCOMPARE(restarted.getToken(), QStringLiteral("tok-2"));
        QVERIFY(restarted.isUserLoggedIn());
    }

    // After sign-out the next start leaves the keyring alone.
    void aSignedOutSessionIsNotLookedForAtTheNextStart()
    {
        MemoryPreferencesStore prefs;
        FakeCredentialStore secrets;
        {
            LocalRepository store(prefs, secrets);
            awaitTask(store.open());
            awaitTask(store.saveToken(QStringLiteral("tok")));
            awaitTask(store.saveUser(sampleUser()));
            awaitTask(store.setUserLoggedIn());
            QVERIFY(awaitTask(store.clearDatabase()));
        }
        // Counts only the reads made by the second open.
        const int readsBefore = secrets.reads;
        LocalRepository next(prefs, secrets);
        awaitTask(next.open());
        QCOMPARE(secrets.reads, readsBefore);
        QVERIFY(!next.isUserLoggedIn());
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
        // The literal keys checked here show how the stored session is laid out: no token in the
        // preferences, the flag as a boolean, and the user as JSON text that parses to an object.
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
        // An unrelated key set before open; the empty check below shows clearDatabase clears the
        // whole preferences store, not just the session keys.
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

    // A token left in the preferences under "token" is moved at open: readable as before, copied
    // to the credential store, and removed from the preferences.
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
        // This fake is built with false; the test expects that to make persistsSession false.
        FakeCredentialStore secrets(false);
        prefs.setValue("token", "legacy-in-clear");
        {
            LocalRepository store(prefs, secrets);
            awaitTask(store.open());
            QVERIFY(!store.persistsSession());
            // The legacy token is still usable for this run.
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
        // The flag and user are still in the preferences, but the keyring is now unavailable, so
        // the session is expected not to be restored.
        secrets.available = false;
        LocalRepository store(prefs, secrets);
        awaitTask(store.open());
        QVERIFY(!store.isUserLoggedIn());
    }

    void aStoredUserThatIsNotJsonReadsAsNone()
    {
        MemoryPreferencesStore prefs;
        FakeCredentialStore secrets;
        // Malformed JSON as the stored user.
        prefs.setValue("user", "{not json");
        LocalRepository store(prefs, secrets);
        awaitTask(store.open());
        QVERIFY(!store.getUser().has_value());
        // Well-formed JSON that is an array, not an object, must also read as no user.
        prefs.setValue("user", "[1]");
        QVERIFY(!store.getUser().has_value());
    }

    void sharedInstanceIsOpenedOnce()
    {
        // instance() takes its stores from these registrations.
        PlatformServices::registerPreferences(std::make_unique<MemoryPreferencesStore>());
        PlatformServices::registerCredentialStore(std::make_unique<FakeCredentialStore>());
        LocalRepository* first = awaitTask(LocalRepository::instance());
        LocalRepository* second = awaitTask(LocalRepository::instance());
        // The same pointer both times, and already open, shows the shared repository is created
        // and opened once.
        QCOMPARE(first, second);
        QVERIFY(first->isOpen());
    }

    void scopes_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("isDefault");

        // The other rows are derived from the built default, so they hold for whatever address the
        // build uses.
        const QString built = SessionScope::defaultServiceAddress();
        const QUrl url(built);
        const QString defaultPort =
            url.port() == -1 && url.scheme() == QLatin1String("https") ? QStringLiteral(":443") : QString();
        QString spelled = built;
        spelled.replace(url.host(), url.host().toUpper() + defaultPort);
        QTest::newRow("the address the application is built for") << built << true;
        QTest::newRow("the same address spelled otherwise") << spelled + QLatin1Char('/') << true;
        QUrl plain(built);
        // Swaps http and https while keeping host and path; a different scheme must make a
        // different scope.
        plain.setScheme(plain.scheme() == QLatin1String("http") ? QStringLiteral("https")
                                                                : QStringLiteral("http"));
        QTest::newRow("the same host over the other scheme") << plain.toString() << false;
        QTest::newRow("the local service") << QStringLiteral("http://127.0.0.1:8080/api") << false;
        // Brackets and colons in an IPv6 host must still give a file-name-safe preferences name.
        QTest::newRow("an IPv6 address") << QStringLiteral("http://[::1]:8080/api") << false;
    }

    // The default address keeps the names of earlier versions; any other gets names of its own that are
    // usable as a file name.
    void scopes()
    {
        QFETCH(QString, address);
        QFETCH(bool, isDefault);
        const SessionScope scope(address);
        QCOMPARE(scope.isDefault(), isDefault);
        // The default scope keeps fixed keyring and preferences names, and its file sits in the
        // application's directory under the path set in initTestCase.
        if (isDefault) {
            QCOMPARE(scope.keychainService(), QStringLiteral("Tavri SMS"));
            QCOMPARE(scope.preferencesName(), QStringLiteral("tavri_sms"));
            QVERIFY(
                SettingsPreferencesStore(scope).fileName().endsWith(QStringLiteral("/Tavri/tavri_sms.conf")));
            return;
        }
        QVERIFY(scope.keychainService() != QStringLiteral("Tavri SMS"));
        // A non-default keyring service name carries the address itself.
        QVERIFY(scope.keychainService().contains(scope.serviceAddress()));
        // Only letters, digits, dot, underscore and hyphen may follow the prefix, so the slashes
        // and colons of an address cannot reach the file name.
        QVERIFY2(QRegularExpression(QStringLiteral("^tavri_sms-[A-Za-z0-9._-]+$"))
                     .match(scope.preferencesName())
                     .hasMatch(),
                 qPrintable(scope.preferencesName()));
    }

    void addressesThatReadAlikeGetDistinctFiles()
    {
        // These two addresses differ only in one character, ':' versus '/'. Mapping both
        // characters to the same replacement would give them the same names; they must differ.
        const SessionScope port(QStringLiteral("http://127.0.0.1:8080/api"));
        const SessionScope path(QStringLiteral("http://127.0.0.1/8080/api"));
        QVERIFY(port.preferencesName() != path.preferencesName());
        QVERIFY(port.keychainService() != path.keychainService());
    }

    // A token issued by one service is never sent to another: each address has its own keyring entry and
    // preferences file, and signing in or out of one leaves the other's session alone.
    void aSessionStoredForOneServiceIsNotUsedForAnother()
    {
        const SessionScope real(SessionScope::defaultServiceAddress());
        const SessionScope local(QStringLiteral("http://127.0.0.1:8080/api"));
        // One fake credential store per keyring service name, so two scopes share an entry exactly
        // when their names match.
        std::map<QString, FakeCredentialStore> keyring; // entries by keyring service name
        // Opens a repository on the scope's own entry in keyring, creating the entry on first use.
        const auto open = [&keyring](const SessionScope& scope, SettingsPreferencesStore& prefs) {
            auto store = std::make_unique<LocalRepository>(prefs, keyring[scope.keychainService()]);
            awaitTask(store->open());
            return store;
        };

        // Real files under the directory set in initTestCase; one file per scope is checked next.
        SettingsPreferencesStore localPrefs(local);
        SettingsPreferencesStore realPrefs(real);
        QVERIFY(localPrefs.fileName() != realPrefs.fileName());
        {
            auto store = open(local, localPrefs);
            QVERIFY(awaitTask(store->saveToken(QStringLiteral("local-token"))));
            QVERIFY(awaitTask(store->saveUser(renamedUser(QStringLiteral("Local")))));
            QVERIFY(awaitTask(store->setUserLoggedIn()));
        }
        {
            // The default scope must see nothing of the local session written just before.
            auto store = open(real, realPrefs);
            QCOMPARE(store->getToken(), QString());
            QVERIFY(!store->getUser().has_value());
            QVERIFY(!store->isUserLoggedIn());
            QVERIFY(awaitTask(store->saveToken(QStringLiteral("real-token"))));
            QVERIFY(awaitTask(store->saveUser(renamedUser(QStringLiteral("Real")))));
            QVERIFY(awaitTask(store->setUserLoggedIn()));
        }
        {
            // New preferences objects on the same scope stand for a restart.
            SettingsPreferencesStore reopened(local);
            auto store = open(local, reopened);
            QCOMPARE(store->getToken(), QStringLiteral("local-token"));
            QCOMPARE(store->getUser()->name, QStringLiteral("Local"));
            // Signs out of the local scope only; the block below shows the default scope's session
            // outlived it.
            QVERIFY(awaitTask(store->clearDatabase()));
        }
        SettingsPreferencesStore reopened(real);
        auto store = open(real, reopened);
        QCOMPARE(store->getToken(), QStringLiteral("real-token"));
        QCOMPARE(store->getUser()->name, QStringLiteral("Real"));
        QVERIFY(store->isUserLoggedIn());
        QVERIFY(awaitTask(store->clearDatabase()));
    }

    void signOutLeavesNoTokenInTheKeyring_data()
    {
        // failingRemovals is how many remove calls the fake fails before one succeeds.
        QTest::addColumn<int>("failingRemovals");
        QTest::addColumn<bool>("writesLandLate");
        // removed is the expected result of clearDatabase. With 1 failure a second try succeeds;
        // with 2 the failure is reported and the token stays.
        QTest::addColumn<bool>("removed");

        QTest::newRow("removal succeeds") << 0 << false << true;
        QTest::newRow("removal fails once and is tried again") << 1 << false << true;
        QTest::newRow("removal fails twice: reported") << 2 << false << false;
        // The keyring missed the write's deadline (the session went to memory) but stored the token later.
        QTest::newRow("a write reported as failed landed after all") << 0 << true << true;
    }

    void signOutLeavesNoTokenInTheKeyring()
    {
        QFETCH(int, failingRemovals);
        QFETCH(bool, writesLandLate);
        QFETCH(bool, removed);
        MemoryPreferencesStore prefs;
        FakeCredentialStore secrets;
        // The fake then reports a token write as failed yet stores the token, as a keyring
        // answering past the deadline would.
        secrets.writesLandLate = writesLandLate;
        LocalRepository store(prefs, secrets);
        awaitTask(store.open());
        if (writesLandLate)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("No secure credential store")));
        // saveToken is expected to return false exactly when the write landed late.
        QCOMPARE(awaitTask(store.saveToken(QStringLiteral("tok"))), !writesLandLate);
        awaitTask(store.saveUser(sampleUser()));
        awaitTask(store.setUserLoggedIn());
        // In every row the token is in the keyring before sign-out.
        QCOMPARE(secrets.secrets.value(QStringLiteral("token")), QStringLiteral("tok"));

        secrets.failingRemovals = failingRemovals;
        if (!removed)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be removed")));
        QCOMPARE(awaitTask(store.clearDatabase()), removed);
        // The token stays in the keyring only when clearDatabase reported failure.
        QCOMPARE(secrets.secrets.contains(QStringLiteral("token")), !removed);
        // Signed out in any case.
        QCOMPARE(store.getToken(), QString());
        QVERIFY(!store.isUserLoggedIn());
        QVERIFY(!store.getUser().has_value());
    }

    // A full disk: every write says so, the session works for this run, and a sign-out that cannot reach
    // the file still signs out and removes the token.
    void failedPreferencesWritesAreReported()
    {
        MemoryPreferencesStore prefs;
        FakeCredentialStore secrets;
        LocalRepository store(prefs, secrets);
        awaitTask(store.open());
        QVERIFY(awaitTask(store.saveToken(QStringLiteral("tok"))));
        QVERIFY(awaitTask(store.saveUser(sampleUser())));

        // From here on every write to the fake preferences fails.
        prefs.persists = false;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be saved")));
        QVERIFY(!awaitTask(store.saveUser(renamedUser(QStringLiteral("Renamed")))));
        // A failed save still updates the in-memory user for this run.
        QCOMPARE(store.getUser()->name, QStringLiteral("Renamed"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be saved")));
        QVERIFY(!awaitTask(store.setUserLoggedIn()));
        QVERIFY(store.isUserLoggedIn());

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be cleared")));
        // Clearing the preferences fails, yet the session is emptied in memory and the keyring
        // token is removed.
        QVERIFY(!awaitTask(store.clearDatabase()));
        QVERIFY(!store.isUserLoggedIn());
        QVERIFY(!store.getUser().has_value());
        QVERIFY(secrets.secrets.isEmpty());
    }

    void aWriteThatCannotReachTheFileIsReported_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("full disk") << QStringLiteral("full disk");
        QTest::newRow("read-only directory") << QStringLiteral("read-only directory");
        // In this row the preferences path lies under a regular file, so no directory can be made
        // for it.
        QTest::newRow("directory that is a file") << QStringLiteral("blocked");
    }

    void aWriteThatCannotReachTheFileIsReported()
    {
        QFETCH(QString, failure);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("prefs.ini"));
        // The blocker file takes the name the path would need as a directory.
        if (failure == QLatin1String("blocked")) {
            QFile blocker(dir.filePath(QStringLiteral("blocker")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            path = dir.filePath(QStringLiteral("blocker/prefs.ini"));
        }
        SettingsPreferencesStore prefs(path);
        // In the other rows a first small write succeeds, so the file exists before the failure is
        // set up.
        if (failure != QLatin1String("blocked"))
            QVERIFY(prefs.setValue(QStringLiteral("UserLoggedIn"), true));

        // 4096 characters, far above FullDisk's 512-byte limit.
        const QString large(4096, QLatin1Char('u'));
        std::optional<ReadOnlyDirectory> readOnly;
        std::optional<FullDisk> full;
        if (failure == QLatin1String("read-only directory")) {
            // The whole temporary directory is made read-only, not just the file.
            readOnly.emplace(dir.path());
            if (!readOnly->ok())
                QSKIP("cannot make a directory read-only here");
        } else if (failure == QLatin1String("full disk")) {
            full.emplace();
        }
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Could not save the preferences")));
        QVERIFY(!prefs.setValue(QStringLiteral("user"), large));
        full.reset();
        // The failed write is still visible to this process.
        QCOMPARE(prefs.value(QStringLiteral("user")).toString(), large); // this run keeps it
        QFile file(path);
        // Either there is no readable file, or it holds no run of the long value, so nothing of
        // the failed write reached disk.
        QVERIFY(!file.open(QIODevice::ReadOnly) || !file.readAll().contains("uuuu"));
    }

    // The file is replaced through a new file, which a read-only directory refuses: the session is then
    // emptied where it is rather than left to come back at the next start.
    void aClearedSessionStaysClearedInAReadOnlyDirectory()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        SettingsPreferencesStore prefs(path);
        // Both keys are written while the directory is still writable, so the file exists with a
        // stored session.
        QVERIFY(prefs.setValue(QStringLiteral("user"), QStringLiteral("{\"name\":\"x\"}")));
        QVERIFY(prefs.setValue(QStringLiteral("UserLoggedIn"), true));
        ReadOnlyDirectory readOnly(dir.path());
        if (!readOnly.ok())
            QSKIP("cannot make a directory read-only here");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Could not save the preferences")));
        // Despite the warning, clear reports success, because the existing file was emptied in
        // place.
        QVERIFY(prefs.clear());
        QVERIFY(!prefs.contains(QStringLiteral("UserLoggedIn")));
        // What the next start reads (this process shares one copy of the file's data between its
        // QSettings objects, so the file itself is read).
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        // The file on disk holds neither session key, so the next start finds nothing.
        QVERIFY2(!onDisk.contains("UserLoggedIn") && !onDisk.contains("user"), onDisk.constData());
    }

    void preferencesFileKeepsAnyText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");

        // Rows cover characters with meaning in INI files or in QSettings' value syntax; each must
        // read back unchanged.
        QTest::newRow("a stored user")
            << QStringLiteral("user") << QString::fromUtf8(QJsonDocument(sampleUser().toJson()).toJson());
        QTest::newRow("quotes and backslashes") << QStringLiteral("k") << QStringLiteral(R"(a "b" \c\ \"d)");
        QTest::newRow("list and comment characters") << QStringLiteral("k") << QStringLiteral("a,b;c=d#e[f]");
        // Text that starts like QSettings' typed-value syntax must come back as plain text, not be
        // parsed as a typed value.
        QTest::newRow("typed-value markers") << QStringLiteral("k") << QStringLiteral("@Variant(\0\0\0\x1)");
        QTest::newRow("a lone @") << QStringLiteral("k") << QStringLiteral("@");
        // The literal is split after each hex escape because C++ would otherwise read the
        // following hex letters or digits as part of that escape.
        QTest::newRow("controls before hex digits") << QStringLiteral("k")
                                                    << QStringLiteral("\x01"
                                                                      "a\x7f"
                                                                      "F\x1b"
                                                                      "0");
        QTest::newRow("line breaks and tabs") << QStringLiteral("k") << QStringLiteral("a\nb\r\nc\td");
        QTest::newRow("letters, emoji, separators")
            << QStringLiteral("k") << QStringLiteral("caf\u00e9 \U0001F389 \u2028\u202e");
        QTest::newRow("surrounding spaces") << QStringLiteral("k") << QStringLiteral("  padded  ");
        QTest::newRow("empty") << QStringLiteral("k") << QString();
        // QSettings treats '/' in a key as a group separator, so this key also checks groups and a
        // space in a key.
        QTest::newRow("a key with a slash and a space") << QStringLiteral("a/b c") << QStringLiteral("v");
    }

    // The file is written by the store and read by QSettings at the next start: every text comes back.
    void preferencesFileKeepsAnyText()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        {
            SettingsPreferencesStore prefs(path);
            QVERIFY(prefs.setValue(key, text));
            // A second value checks that other entries survive beside the tested text.
            QVERIFY(prefs.setValue(QStringLiteral("UserLoggedIn"), true));
        }
        const SettingsPreferencesStore restarted(path);
        QCOMPARE(restarted.value(key).toString(), text);
        QCOMPARE(restarted.value(QStringLiteral("UserLoggedIn")).toBool(), true);
    }

    // Existing installations keep their session: the file QSettings wrote is read, and rewritten readably.
    void readsTheFileEarlierVersionsWrote()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tavri_sms.conf"));
        const QString user =
            QString::fromUtf8(QJsonDocument(sampleUser().toJson()).toJson(QJsonDocument::Compact));
        {
            // Writes the file with plain QSettings in native format, as earlier versions did.
            QSettings earlier(path, QSettings::NativeFormat);
            earlier.setValue(QStringLiteral("user"), user);
            earlier.setValue(QStringLiteral("UserLoggedIn"), true);
        }
        {
            SettingsPreferencesStore prefs(path);
            QCOMPARE(prefs.value(QStringLiteral("user")).toString(), user);
            QVERIFY(prefs.value(QStringLiteral("UserLoggedIn")).toBool());
            // The remove makes this store save the file, so the next block reads the file in its
            // rewritten form.
            QVERIFY(prefs.remove(QStringLiteral("token")));
        }
        const SettingsPreferencesStore rewritten(path);
        QCOMPARE(rewritten.value(QStringLiteral("user")).toString(), user);
        QVERIFY(rewritten.value(QStringLiteral("UserLoggedIn")).toBool());
    }

    void preferencesFileIsReadableByItsOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        SettingsPreferencesStore prefs(path);
        prefs.setValue(QStringLiteral("user"), QStringLiteral("{\"name\":\"x\"}"));
        // Owner read and write are required; no group or other read or write bit may be set.
        // Execute bits are not checked.
        const auto perms = QFileInfo(path).permissions();
        QVERIFY(perms & QFileDevice::ReadOwner);
        QVERIFY(perms & QFileDevice::WriteOwner);
        QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                           QFileDevice::WriteOther)));
        // Restricting the permissions must not stop the owner's next start from reading the value.
        SettingsPreferencesStore reopened(path);
        QCOMPARE(reopened.value(QStringLiteral("user")).toString(), QStringLiteral("{\"name\":\"x\"}"));
    }
};

QTEST_GUILESS_MAIN(TestLocalRepository)
#include "tst_local_repository.moc"
