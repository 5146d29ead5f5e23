// Start-up: the splash shows at once, and reading the stored session may wait for a locked keyring. When it
// still waits AuthCubit::kKeyringWaitMs after the splash's own time, the splash says so, in a note a screen
// reader announces, and sign-in follows once the keyring answers. (Its own executable: the session store is
// opened once per process.)
#include "app_main.h"
#include "blocs/auth/auth_cubit.h"
#include "blocs/splash/splash_cubit.h"
#include "core/navigator.h"
#include "core/platform/platform_services.h"
#include "my_app.h"
#include "repositories/local_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "views/splash/splash_screen.h"
#include "widgets/announced_note.h"

#include <QAccessible>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

namespace {
MyApp* g_root = nullptr;
bool g_started = false;

QCoro::Task<> start(QMainWindow* window)
{
    g_root = co_await AppMain::run(window);
    g_started = true;
}
} // namespace

class TestStartupKeyringWait : public QObject
{
    Q_OBJECT

private slots:
    void theWindowSaysWhatTheStartWaitsFor()
    {
        auto* credentials = new FakeCredentialStore;
        credentials->holdReads = true;
        // A session was stored, so the start asks the keyring for its token; the keyring no longer holds one.
        auto preferences = std::make_unique<MemoryPreferencesStore>();
        preferences->setValue(QString::fromLatin1(LocalRepository::kLoggedInKey), true);
        PlatformServices::registerPreferences(std::move(preferences));
        PlatformServices::registerCredentialStore(std::unique_ptr<CredentialStore>(credentials));

        SplashCubit::setDelay(std::chrono::milliseconds(200));
        QMainWindow window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto running = start(&window);
        QTRY_VERIFY(g_started);
        QVERIFY(g_root);
        QCOMPARE(window.centralWidget(), g_root);
        QCOMPARE(g_root->navigator()->currentRoute(), QStringLiteral("/"));
        auto* splash = g_root->findChild<SplashScreen*>();
        QVERIFY(splash);
        QPointer<AnnouncedNote> note = splash->waitNote();
        // The splash's own time, and a keyring that answers within the wait, show nothing.
        QTest::qWait(200 + AuthCubit::kKeyringWaitMs / 2);
        QVERIFY(!note->isVisible());

        QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), 3000);
        QCOMPARE(note->text(), AuthCubit::keyringWaitNote());
        // A notification to AT-SPI, which a screen reader speaks when it shows, named by its text.
        QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(note);
        QVERIFY(announced);
        QCOMPARE(announced->role(), QAccessible::Notification);
        QCOMPARE(announced->text(QAccessible::Name), AuthCubit::keyringWaitNote());
        if (const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR"); !dir.isEmpty())
            window.grab().save(dir + QStringLiteral("/startup_waiting_for_keyring.png"));

        // The keyring answers: sign-in replaces the splash and its note.
        credentials->holdReads = false;
        QTRY_COMPARE_WITH_TIMEOUT(g_root->navigator()->currentRoute(), QStringLiteral("/login"), 5000);
        QTRY_VERIFY(!note || !note->isVisible());
    }
};

QTEST_MAIN(TestStartupKeyringWait)
#include "tst_startup_keyring_wait.moc"
