#include "app_main.h"
#include "core/navigator.h"
#include "core/platform/platform_services.h"
#include "my_app.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/wait.h"

#include <QMainWindow>
#include <QTest>

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void rootViewFillsTheWindowWithoutMovingIt()
    {
        PlatformServices::registerPreferences(std::make_unique<MemoryPreferencesStore>());
        PlatformServices::registerCredentialStore(std::make_unique<FakeCredentialStore>());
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
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
