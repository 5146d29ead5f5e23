/*
 * Checks the app's start inside an existing window. With a stored session and a fake keyring
 * registered as platform services, AppMain::run puts its root widget in as the central widget and
 * leaves the window's geometry as it was. It then shows the "/" route and opens the session store
 * only later, reading the keyring exactly once.
 */
#include "app_main.h"
#include "core/navigator.h"
#include "core/platform/platform_services.h"
#include "my_app.h"
#include "repositories/local_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/wait.h"

#include <QMainWindow>
#include <QTest>

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void rootViewFillsTheWindowWithoutMovingItThenTheStoreOpens()
    {
        // A stored session: the start reads its token from the keyring.
        auto preferences = std::make_unique<MemoryPreferencesStore>();
        preferences->setValue(QString::fromLatin1(LocalRepository::kLoggedInKey), true);
        PlatformServices::registerPreferences(std::move(preferences));
        auto credentials = std::make_unique<FakeCredentialStore>();
        FakeCredentialStore* keyring = credentials.get();
        PlatformServices::registerCredentialStore(std::move(credentials));
        QMainWindow window;
        window.setGeometry(100, 120, 1024, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect before = window.geometry();

        MyApp* root = awaitTask(AppMain::run(&window));
        QVERIFY(root);
        QCOMPARE(window.centralWidget(), root);
        QCOMPARE(window.geometry(), before);
        QCOMPARE(root->navigator()->currentRoute(), QStringLiteral("/"));
        QVERIFY(root->isVisible());

        // The session store opens once the splash screen has painted, and only once.
        QVERIFY(!LocalRepository::shared().isOpen());
        QCOMPARE(keyring->reads, 0);
        // The store opens later, through the event loop, so the test waits for it.
        QTRY_VERIFY(LocalRepository::shared().isOpen());
        // A further paint after the store opens must not open it again, so the read count stays at
        // 1.
        root->repaint();
        QTest::qWait(50);
        QCOMPARE(keyring->reads, 1);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
