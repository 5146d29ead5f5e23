/*
 * Tests SplashCubit against a LocalRepository built on in-memory preferences and a fake credential
 * store. Each case seeds the logged-in flag, the stored user text and the keyring token, opens the
 * repository, then builds a cubit and records what it publishes. The table expects exactly one
 * navigation state, and home only in the row with flag, fixture user and token. The other cases
 * check that nothing is published while the keyring read is held, or after close() or destruction.
 */
#include "blocs/splash/splash_cubit.h"
#include "repositories/local_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/state_recorder.h"
#include "support/wait.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace std::chrono_literals;

class TestSplashCubit : public QObject
{
    Q_OBJECT

    static QString storedUser()
    {
        // A missing fixture aborts the whole run, since the data function calls this while
        // building the table.
        QFile file(QStringLiteral(TAVRI_TEST_DATA_DIR "/records/user.json"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("missing user fixture");
        // Parsing and re-serialising gives one compact line of JSON, whatever the fixture's
        // indentation.
        return QString::fromUtf8(QJsonDocument::fromJson(file.readAll()).toJson(QJsonDocument::Compact));
    }

private slots:
    // Each case waits 100 or 150 ms, so a 30 ms delay leaves room for a decision and for a late
    // second one to show.
    void initTestCase() { SplashCubit::setDelay(30ms); }

    void decidesFromTheStoredSessionOnce_data()
    {
        // An empty user means no user is stored; home is the expected destination.
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("token");
        QTest::addColumn<bool>("home");
        QTest::newRow("fresh installation") << false << QString() << true << false;
        QTest::newRow("flag and user") << true << storedUser() << true << true;
        QTest::newRow("flag and user, the keyring holds no token") << true << storedUser() << false << false;
        QTest::newRow("flag without user") << true << QString() << true << false;
        QTest::newRow("user without flag") << false << storedUser() << true << false;
        // Truncated JSON and an id of the wrong type both route to sign-in, like a missing user.
        QTest::newRow("user that is not JSON") << true << QStringLiteral("{\"id\":") << true << false;
        QTest::newRow("user of the wrong shape")
            << true << QStringLiteral("{\"id\":\"seven\"}") << true << false;
    }

    void decidesFromTheStoredSessionOnce()
    {
        QFETCH(bool, flag);
        QFETCH(QString, user);
        QFETCH(bool, token);
        QFETCH(bool, home);
        MemoryPreferencesStore preferences;
        FakeCredentialStore credentials;
        if (token)
            credentials.secrets.insert(QString::fromLatin1(LocalRepository::kTokenKey),
                                       QStringLiteral("t-1"));
        if (flag)
            preferences.setValue(QString::fromLatin1(LocalRepository::kLoggedInKey), true);
        if (!user.isEmpty())
            preferences.setValue(QString::fromLatin1(LocalRepository::kUserKey), user);
        LocalRepository local(preferences, credentials);
        // waitFor blocks until open() completes, so the cubit starts from a repository that has
        // already loaded.
        waitFor(local.open());

        SplashCubit cubit(local);
        StateRecorder<SplashState> recorder(cubit);
        QCOMPARE(cubit.state(), SplashState(SplashInitial{}));
        // After the first state arrives, 100 ms more lets any second publication appear, which the
        // exact list comparison would catch.
        QTRY_COMPARE(recorder.states.size(), 1);
        QTest::qWait(100);
        const SplashState expected =
            home ? SplashState(NavigateToHomeState{}) : SplashState(NavigateToLoginScreenState{});
        QCOMPARE(recorder.states, QList<SplashState>{expected});
    }

    void decidesOnlyOnceTheSessionStoreIsOpen()
    {
        MemoryPreferencesStore preferences;
        FakeCredentialStore credentials;
        preferences.setValue(QString::fromLatin1(LocalRepository::kLoggedInKey), true);
        preferences.setValue(QString::fromLatin1(LocalRepository::kUserKey), storedUser());
        credentials.secrets.insert(QString::fromLatin1(LocalRepository::kTokenKey), QStringLiteral("t-1"));
        credentials.holdReads = true; // the keyring has not answered yet
        LocalRepository local(preferences, credentials);
        // Started but not awaited: the token read stays suspended in the fake store while
        // holdReads is set.
        local.open();

        SplashCubit cubit(local);
        StateRecorder<SplashState> recorder(cubit);
        QTest::qWait(150); // well past the delay
        // Nothing is published while the repository is still opening, even though the delay has
        // run out.
        QVERIFY(recorder.states.isEmpty());

        credentials.holdReads = false;
        QTRY_COMPARE(recorder.states.size(), 1);
        QTest::qWait(100);
        QCOMPARE(recorder.states, QList<SplashState>{SplashState(NavigateToHomeState{})});
        QCOMPARE(local.getToken(), QStringLiteral("t-1"));
        // The single read was the held one, so the decision caused no second keyring read.
        QCOMPARE(credentials.reads, 1);
    }

    void nothingIsPublishedAfterTheScreenWentAway()
    {
        MemoryPreferencesStore preferences;
        FakeCredentialStore credentials;
        LocalRepository local(preferences, credentials);
        waitFor(local.open());

        // Two cubits cover both ways of leaving: one closed while alive, one destroyed before its
        // delay ends.
        auto closed = std::make_unique<SplashCubit>(local);
        StateRecorder<SplashState> recorder(*closed);
        closed->close();
        auto destroyed = std::make_unique<SplashCubit>(local);
        destroyed.reset();
        QTest::qWait(150);
        QVERIFY(recorder.states.isEmpty());
        // The closed cubit keeps its initial state, so the decision was dropped, not just left
        // unrecorded.
        QCOMPARE(closed->state(), SplashState(SplashInitial{}));
    }
};

QTEST_GUILESS_MAIN(TestSplashCubit)
#include "tst_splash_cubit.moc"
