/*
 * Drives the whole application through TestApp against one simulator process started for the test
 * case. Routes collected from Navigator::routeChanged show that the splash leads to exactly one
 * destination: login on a fresh machine, home after a real sign-in on the same TestMachine. The
 * window icon must stay unset on the splash and be set once afterwards. The 400 ms splash delay
 * leaves time for the checks made before the splash decides.
 */
#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "support/sim_process.h"
#include "support/test_app.h"
#include "support/window_icon_changes.h"
#include "views/home/home_screen.h"
#include "views/home/home_sidebar.h"
#include "views/home/menu_item.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QTest>

using namespace std::chrono_literals;

// Start-up routing through the splash screen, with sessions made by a real sign-in.
class TestSplashScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        // A failed start stops here, with the simulator's output as the message.
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
        SplashCubit::setDelay(400ms);
    }

    void aFreshInstallationGoesToSignInOnce()
    {
        TestMachine machine;
        TestApp app(machine);
        QCOMPARE(app.route(), QStringLiteral("/"));
        QCOMPARE(app.navigator()->top()->objectName(), QStringLiteral("splashScreen"));
        QStringList routes;
        // Recording starts after construction, so routes holds only what the splash decides and
        // what follows.
        connect(app.navigator(), &Navigator::routeChanged, this,
                [&routes](const QString& r) { routes.append(r); });
        QVERIFY(app.waitForRoute(QStringLiteral("/login")));
        QTest::qWait(200); // long enough for a second decision, were there one
        QCOMPARE(routes, QStringList{QStringLiteral("/login")});
        // Depth 1 means the splash was replaced, not stacked under login.
        QCOMPARE(app.navigator()->depth(), 1); // the splash was replaced: no way back to it
    }

    void theWindowIconWaitsForTheScreenAfterTheSplashAndIsSetOnce()
    {
        // The icon is application-wide, so it is cleared first in case another case set it.
        QGuiApplication::setWindowIcon(QIcon());
        TestMachine machine;
        TestApp app(machine);
        auto* changes = new WindowIconChanges(app.window());
        QTest::qWait(100); // the splash has painted; it decides after its delay
        QCOMPARE(app.route(), QStringLiteral("/"));
        QVERIFY(QGuiApplication::windowIcon().isNull());

        QVERIFY(app.waitForRoute(QStringLiteral("/login")));
        QTRY_VERIFY(!QGuiApplication::windowIcon().isNull());
        // Pushing and popping another screen must not set the icon again, so the count stays at
        // one.
        app.navigator()->pushNamed(QStringLiteral("/signup"));
        QTest::qWait(100);
        app.navigator()->pop();
        QTest::qWait(100);
        QCOMPARE(changes->count(), 1);
    }

    void aStoredSessionSkipsSignInAfterARestart()
    {
        const SimProcess::Account admin = m_sim->createAccount(SimProcess::Admin);
        // Both apps share this TestMachine, which is what lets the second start find the session
        // the first stored.
        TestMachine machine;
        {
            // The first app lives in its own block, so it is gone before the second starts.
            TestApp first(machine);
            QVERIFY(first.waitForRoute(QStringLiteral("/login")));
            first.submitLogin(admin.email, QString::fromLatin1(SimProcess::kPassword));
            QVERIFY(first.waitForRoute(QStringLiteral("/home")));
        }

        TestApp second(machine);
        QCOMPARE(second.route(), QStringLiteral("/"));
        QStringList routes;
        connect(second.navigator(), &Navigator::routeChanged, this,
                [&routes](const QString& r) { routes.append(r); });
        QVERIFY(second.waitForRoute(QStringLiteral("/home")));
        QCOMPARE(routes, QStringList{QStringLiteral("/home")});
        auto* home = qobject_cast<HomeScreen*>(second.navigator()->top());
        QVERIFY(home);
        auto* sidebar =
            home->findChild<HomeSidebar*>(QStringLiteral("homeSidebar"), Qt::FindDirectChildrenOnly);
        QStringList labels;
        for (const MenuItem* item : sidebar->entries())
            labels.append(item->text());
        // The admin's sidebar must list Customers, not Clients; a failure prints the labels found.
        QVERIFY2(labels.contains(QStringLiteral("Customers")), qPrintable(labels.join(u", ")));
        QVERIFY(!labels.contains(QStringLiteral("Clients")));
    }
};

QTEST_MAIN(TestSplashScreen)
#include "tst_splash_screen.moc"
