// Start-up before the splash: reading the stored session waits for a locked keyring. Past
// AuthCubit::kKeyringWaitMs the window says so, in a note a screen reader announces, and the splash follows
// once the keyring answers. (Its own executable: the session store is opened once per process.)
#include "app_main.h"
#include "blocs/auth/auth_cubit.h"
#include "core/navigator.h"
#include "core/platform/platform_services.h"
#include "my_app.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "views/splash/keyring_wait_screen.h"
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
        PlatformServices::registerPreferences(std::make_unique<MemoryPreferencesStore>());
        PlatformServices::registerCredentialStore(std::unique_ptr<CredentialStore>(credentials));

        QMainWindow window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto running = start(&window);
        auto* waiting = qobject_cast<KeyringWaitScreen*>(window.centralWidget());
        QVERIFY(waiting);
        QPointer<AnnouncedNote> note = waiting->note();
        // A keyring that answers at once shows nothing.
        QTest::qWait(AuthCubit::kKeyringWaitMs / 2);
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

        // The keyring answers: the splash replaces the note.
        credentials->holdReads = false;
        QTRY_VERIFY_WITH_TIMEOUT(g_started, 5000);
        QVERIFY(g_root);
        QCOMPARE(window.centralWidget(), g_root);
        QCOMPARE(g_root->navigator()->currentRoute(), QStringLiteral("/"));
        QTRY_VERIFY(!note);
    }
};

QTEST_MAIN(TestStartupKeyringWait)
#include "tst_startup_keyring_wait.moc"
