/*
 * Qt Test suite that checks that a window's place and the home tab selection survive being torn
 * down and rebuilt from the same settings file. A table-driven test feeds saved rectangles and
 * screen layouts to WindowPlacement::fit. Other tests attach WindowMemory to a QMainWindow, close
 * it, then attach a fresh window to a new WindowSettings on the same path. HomeCubit tests store
 * the tab under an account key. The last test runs a full TestApp against a SimProcess server
 * twice, sharing one TestMachine and one settings file, and every file lives in the temporary
 * directory the test object owns.
 */
#include "blocs/auth/auth_cubit.h"
#include "blocs/home/home_cubit.h"
#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "core/platform/window_settings.h"
#include "core/provided_objects.h"
#include "core/window_placement.h"
#include "support/sim_process.h"
#include "support/test_app.h"
#include "views/home/home_screen.h"
#include "widgets/window_memory.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

// The window's place and the home entry come back at the next start, on the screens there are then.
class TestWindowMemory : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Puts each named file inside m_dir, so files from every run go away with the directory and
    // tests using different names never share state.
    QString file(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:
    // With no splash delay, apps started here move on to their next route without a timed wait.
    void initTestCase() { SplashCubit::setDelay(0ms); }

    void aPlaceIsKeptOrBroughtOnScreen_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("expected");
        const QRect laptop(0, 0, 1366, 740);
        const QRect monitor(1366, 0, 1920, 1050);
        QTest::newRow("on the one screen")
            << QRect(100, 80, 900, 600) << QList<QRect>{laptop} << QRect(100, 80, 900, 600);
        QTest::newRow("on the second monitor")
            << QRect(1500, 100, 1200, 800) << QList<QRect>{laptop, monitor} << QRect(1500, 100, 1200, 800);
        // A null expected rect means only the loose checks in the test body apply, not an exact
        // position.
        QTest::newRow("the second monitor is gone")
            << QRect(1500, 100, 1200, 800) << QList<QRect>{laptop} << QRect();
        QTest::newRow("partly off the right edge, title bar reachable")
            << QRect(1000, 100, 900, 500) << QList<QRect>{laptop} << QRect(1000, 100, 900, 500);
        // Expected is the rect centred on the laptop screen: x = (1366 - 900) / 2 = 233 and y =
        // (740 - 500) / 2 = 120.
        QTest::newRow("title bar above the screen")
            << QRect(100, -200, 900, 500) << QList<QRect>{laptop} << QRect(233, 120, 900, 500);
        // A window bigger than the only screen is shrunk to that screen's 1366x740 and placed at
        // its origin.
        QTest::newRow("larger than the screen left")
            << QRect(0, 0, 1920, 1050) << QList<QRect>{laptop} << QRect(0, 0, 1366, 740);
        // With an empty screen list, fit must hand the saved rect back unchanged.
        QTest::newRow("no screens known")
            << QRect(5000, 5000, 800, 600) << QList<QRect>{} << QRect(5000, 5000, 800, 600);
    }

    void aPlaceIsKeptOrBroughtOnScreen()
    {
        QFETCH(QRect, saved);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, expected);
        const QRect placed = WindowPlacement::fit(saved, screens);
        // For the missing-monitor row, a 1200x800 window on the 1366x740 laptop must end up
        // 1200x740 and lie wholly inside that screen.
        if (expected.isNull()) {
            // Moved onto the first screen whole, as large as it was where it fits.
            QVERIFY(screens.first().contains(placed));
            QCOMPARE(placed.size(), saved.size().boundedTo(screens.first().size()));
        } else {
            QCOMPARE(placed, expected);
        }
    }

    void theWindowReturnsWithItsSizePlaceAndState_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }

    void theWindowReturnsWithItsSizePlaceAndState()
    {
        QFETCH(bool, maximized);
        const QString path = file(maximized ? "max.conf" : "normal.conf");
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect wanted(area.left() + 40, area.top() + 30, area.width() / 2, area.height() / 2);
        {
            // Settings and window are scoped so both are destroyed before the second half, which
            // can then only see what was written to the file.
            WindowSettings settings(path);
            QMainWindow window;
            WindowMemory::attach(&window, settings);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.setGeometry(wanted);
            if (maximized)
                window.showMaximized();
            QTRY_COMPARE(window.isMaximized(), maximized);
            window.close();
        }
        WindowSettings settings(path);
        QMainWindow window;
        // A small default size makes a restored geometry plainly different from the window's own
        // starting size.
        window.resize(300, 200);
        WindowMemory::attach(&window, settings);
        // Checked before show(), so attach must apply the saved state right away, not only once
        // the window appears.
        QCOMPARE(window.isMaximized(), maximized);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.isMaximized(), maximized);
        // A maximised window's own geometry fills the screen, so for that case the remembered
        // normal geometry is checked through settings instead.
        if (!maximized)
            QCOMPARE(window.geometry(), wanted);
        else
            QCOMPARE(settings.geometry(), wanted); // where it returns when un-maximised
    }

    void eachUserReturnsToTheirEntry()
    {
        WindowSettings settings(file("entries.conf"));
        {
            HomeCubit cubit;
            // The key differs from the later one only in letter case, and the tab must still be
            // found, so account keys have to match without regard to case.
            cubit.rememberIn(settings, QStringLiteral("Alice@example.test"));
            QVERIFY(cubit.selected() == HomeScreenType::dashboard);
            // The cubit is destroyed before anything reads the file, so the new tab must reach
            // settings by the time it goes away.
            cubit.updateTab(HomeScreenType::campaigns);
        }
        HomeCubit alice;
        alice.rememberIn(settings, QStringLiteral("alice@example.test"));
        QVERIFY(alice.selected() == HomeScreenType::campaigns);
        HomeCubit bob;
        bob.rememberIn(settings, QStringLiteral("bob@example.test"));
        // An account with nothing stored falls back to the dashboard.
        QVERIFY(bob.selected() == HomeScreenType::dashboard);
    }

    void theHomeEntryReturnsAtTheNextStart()
    {
        SimProcess sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.output()));
        Apis::configure(sim.host(), QStringLiteral("http://"), sim.webAddress().toString());
        const SimProcess::Account account = sim.createAccount(SimProcess::Premium);
        WindowSettings settings(file("home.conf"));
        // Both app runs share this machine, and the second run must reach /home without a login.
        TestMachine machine;
        const auto remember = [&settings](QMainWindow* window) { WindowMemory::attach(window, settings); };
        {
            TestApp app(machine, QSize(1280, 800), remember);
            QVERIFY(app.waitForRoute(QStringLiteral("/login")));
            app.submitLogin(account.email, QString::fromLatin1(SimProcess::kPassword));
            QVERIFY(app.waitForRoute(QStringLiteral("/home")));
            // Reaches the HomeCubit provided under the current home screen's content and changes
            // its tab, as a user would.
            ProvidedObjects::of<HomeCubit>(qobject_cast<HomeScreen*>(app.navigator()->top())->content())
                .updateTab(HomeScreenType::templates);
        }
        TestApp app(machine, QSize(1280, 800), remember);
        QVERIFY(app.waitForRoute(QStringLiteral("/home")));
        auto* home = qobject_cast<HomeScreen*>(app.navigator()->top());
        // The home content may be built after the route appears, so the test waits for it rather
        // than reading it at once.
        QTRY_VERIFY(home->content());
        QCOMPARE(QString::fromLatin1(home->content()->metaObject()->className()),
                 QStringLiteral("TemplatesScreen"));
    }
};

// QTEST_MAIN creates the GUI application object that the window and screen calls above depend on.
QTEST_MAIN(TestWindowMemory)
#include "tst_window_memory.moc"
