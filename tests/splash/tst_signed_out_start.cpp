// A start without a stored session goes to sign-in without asking the keyring: the keyring's client libraries
// (libsecret and the GLib object and I/O libraries it brings) are not loaded at all. The real credential
// store is used, so no D-Bus session is needed for this. (Its own executable: the session store is opened
// once per process, and a library once loaded stays mapped.)
#include "app_main.h"
#include "blocs/splash/splash_cubit.h"
#include "core/navigator.h"
#include "core/platform/keychain_credential_store.h"
#include "core/platform/platform_services.h"
#include "my_app.h"
#include "support/memory_preferences_store.h"

#include <QFile>
#include <QMainWindow>
#include <QTest>
#include <QUuid>

namespace {
MyApp* g_root = nullptr;

QCoro::Task<> start(QMainWindow* window)
{
    g_root = co_await AppMain::run(window);
}

QStringList mappedKeyringLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/self/maps unreadable")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        for (const char* library : {"libsecret-1.so", "libgio-2.0.so", "libgobject-2.0.so"}) {
            if (line.contains(library) && !found.contains(QLatin1String(library)))
                found.append(QLatin1String(library));
        }
    }
    return found;
}
} // namespace

class TestSignedOutStart : public QObject
{
    Q_OBJECT

private slots:
    void signInIsShownWithoutTheKeyringLibraries()
    {
        PlatformServices::registerPreferences(std::make_unique<MemoryPreferencesStore>());
        PlatformServices::registerCredentialStore(std::make_unique<KeychainCredentialStore>(
            QStringLiteral("Tavri SMS test ") + QUuid::createUuid().toString(QUuid::WithoutBraces)));
        QVERIFY2(mappedKeyringLibraries().isEmpty(), qPrintable(mappedKeyringLibraries().join(u' ')));

        SplashCubit::setDelay(std::chrono::milliseconds(100));
        QMainWindow window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto running = start(&window);
        QTRY_VERIFY(g_root);
        QTRY_COMPARE_WITH_TIMEOUT(g_root->navigator()->currentRoute(), QStringLiteral("/login"), 5000);
        QTest::qWait(50);
        QVERIFY2(mappedKeyringLibraries().isEmpty(), qPrintable(mappedKeyringLibraries().join(u' ')));
    }
};

QTEST_MAIN(TestSignedOutStart)
#include "tst_signed_out_start.moc"
