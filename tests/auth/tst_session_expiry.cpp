/*
 * Runs the app against a simulated service process to check what happens when a signed-in session
 * stops being accepted, and that a failed sign-in or a sign-out does not count as expiry.
 * initTestCase starts the service once, points the API configuration at it and removes the splash
 * delay. init gives each test a fresh TestMachine. Each test builds its own TestApp after creating
 * accounts, so the app starts at sign-in. cleanup destroys the app before the machine and clears
 * the service's injected faults. The helpers sign in through the login route and open sidebar
 * entries by their label, and the tests then inspect the navigator, the local repository and the
 * sign-in widgets.
 */
#include "blocs/auth/auth_cubit.h"
#include "blocs/auth/session_expiry.h"
#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "repositories/local_repository.h"
#include "support/sim_process.h"
#include "support/test_app.h"
#include "views/home/home_screen.h"
#include "views/home/home_sidebar.h"
#include "views/home/menu_item.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

using namespace std::chrono_literals;

// A session the service ends half way: the next signed-in request is answered 401, the app shows sign-in
// with the reason and the e-mail, and the same user returns to the entry that was open.
class TestSessionExpiry : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    // Replaced in init for every test; the app of each test is constructed from it.
    std::unique_ptr<TestMachine> m_machine;
    // Built inside each test, after the accounts exist, and released in cleanup before the machine
    // it was constructed from.
    std::unique_ptr<TestApp> m_app;

    // Null whenever the top of the navigator stack is not a HomeScreen, for example while the
    // sign-in screen is showing.
    HomeScreen* home() const { return qobject_cast<HomeScreen*>(m_app->navigator()->top()); }
    // Class name of the widget in the home shell's content area, such as "DashboardScreen". It is
    // an empty string when there is no home screen or no content, so callers can compare it
    // without a null check.
    QString contentClass() const
    {
        HomeScreen* shell = home();
        return shell && shell->content() ? QString::fromLatin1(shell->content()->metaObject()->className())
                                         : QString();
    }
    // Waits for the /login route, submits the simulator's shared password and reports whether
    // /home was reached. If the first wait fails, nothing is submitted.
    bool signIn(const QString& email)
    {
        if (!m_app->waitForRoute(QStringLiteral("/login")))
            return false;
        m_app->submitLogin(email, QString::fromLatin1(SimProcess::kPassword));
        return m_app->waitForRoute(QStringLiteral("/home"));
    }
    // Clicks the sidebar entry whose text equals the label exactly. It stops at the first match.
    void open(const QString& label)
    {
        auto* sidebar = home()->findChild<HomeSidebar*>(QStringLiteral("homeSidebar"));
        for (MenuItem* item : sidebar->entries())
            if (item->text() == label) {
                // Scrolls the entry into view first so the simulated click lands on a visible
                // widget when the sidebar is taller than its viewport.
                if (auto* scroll = sidebar->findChild<QScrollArea*>())
                    scroll->ensureWidgetVisible(item);
                QTest::mouseClick(item, Qt::LeftButton);
                return;
            }
        // Reached only when no entry matched; the label becomes the failure message.
        QFAIL(qPrintable(label));
    }

private slots:
    // Runs once for the whole class. The process output is printed if the service failed to start.
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
        // A zero delay lets each new TestApp move past the splash screen without waiting.
        SplashCubit::setDelay(0ms);
    }

    void init() { m_machine = std::make_unique<TestMachine>(); }

    // The app is released before the machine it was built from.
    void cleanup()
    {
        m_app.reset();
        m_machine.reset();
        // A fault with "times" 1 that no request consumed would otherwise answer a request in the
        // next test.
        m_sim->resetFaults();
    }

    // revokeToken chooses between ending the session on the service and injecting one 401.
    // sameUser chooses who signs back in. The entry that was open is restored only for the same
    // user; another user lands on the dashboard.
    void anEndedSessionLandsOnSignInAndReturnsToTheEntry_data()
    {
        QTest::addColumn<bool>("revokeToken");
        QTest::addColumn<bool>("sameUser");
        QTest::addColumn<QString>("expectedScreen");
        QTest::newRow("token revoked, same user") << true << true << "ClientsScreen";
        QTest::newRow("401 answered, same user") << false << true << "ClientsScreen";
        QTest::newRow("401 answered, another user") << false << false << "DashboardScreen";
    }

    void anEndedSessionLandsOnSignInAndReturnsToTheEntry()
    {
        QFETCH(bool, revokeToken);
        QFETCH(bool, sameUser);
        QFETCH(QString, expectedScreen);
        // Both accounts are created for every row, but the second is used only by the "another
        // user" row.
        const SimProcess::Account alice = m_sim->createAccount(SimProcess::Premium);
        const SimProcess::Account bob = m_sim->createAccount(SimProcess::Premium);
        m_app = std::make_unique<TestApp>(*m_machine);
        QVERIFY(signIn(alice.email));
        // The dashboard is the first content after sign-in and serves as the starting point before
        // the session ends.
        QCOMPARE(contentClass(), QStringLiteral("DashboardScreen"));

        // Half way through the session the service stops accepting it.
        if (revokeToken) {
            // Logs out directly on the service with the app's own token, bypassing the UI, so the
            // app still holds a token the service no longer accepts.
            const SimProcess::Reply reply = m_sim->request("POST", QStringLiteral("logout"), QJsonObject{},
                                                           m_app->localRepository().getToken());
            QCOMPARE(reply.status, 200);
        } else {
            // Answers the next request whose path matches "clients*" with unauthorized, only once,
            // so signing in again afterwards succeeds.
            QVERIFY(
                m_sim->setFault(QJsonObject{{"path", "clients*"}, {"kind", "unauthorized"}, {"times", 1}}));
        }
        // Opening Clients triggers the first signed-in request after the session ended.
        open(QStringLiteral("Clients"));
        QVERIFY(m_app->waitForRoute(QStringLiteral("/login")));
        // A depth of 1 shows that sign-in replaced the whole stack rather than being pushed above
        // home.
        QCOMPARE(m_app->navigator()->depth(), 1);
        // The local session must be cleared as well as the route changed.
        QVERIFY(!m_app->localRepository().isUserLoggedIn());
        QVERIFY(m_app->localRepository().getToken().isEmpty());

        auto* notice = m_app->window()->findChild<QLabel*>(QStringLiteral("signInNotice"));
        QVERIFY(notice);
        // Retried because the notice becomes visible only after the route change has been
        // processed.
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("Your session has expired. Please sign in again."));
        QCOMPARE(SessionExpiry::expiredText(), notice->text());
        // Plain text, so the message is shown literally and never read as markup.
        QCOMPARE(notice->textFormat(), Qt::PlainText);
        auto* email = m_app->window()->findChild<QLineEdit*>(QStringLiteral("emailField"));
        // The e-mail of the user whose session ended is filled in, and focus waits in the password
        // field.
        QCOMPARE(email->text(), alice.email);
        QTRY_COMPARE(QApplication::focusWidget(),
                     m_app->window()->findChild<QWidget*>(QStringLiteral("passwordField")));

        // Returns to the entry opened before expiry only when the same e-mail signs in again.
        QVERIFY(signIn(sameUser ? alice.email : bob.email));
        QCOMPARE(contentClass(), expectedScreen);
    }

    // A 401 answered to the login request itself must show the ordinary failure, not the expiry
    // notice.
    void aFailedSignInIsNoExpiry()
    {
        const SimProcess::Account alice = m_sim->createAccount(SimProcess::Premium);
        m_app = std::make_unique<TestApp>(*m_machine);
        QVERIFY(m_app->waitForRoute(QStringLiteral("/login")));
        QVERIFY(m_sim->setFault(QJsonObject{{"path", "login"}, {"kind", "unauthorized"}, {"times", 1}}));
        m_app->submitLogin(alice.email, QString::fromLatin1(SimProcess::kPassword));
        // Waits until the cubit has left AuthLoading. The short wait after that gives a late
        // notice time to appear before hidden is asserted.
        QTRY_VERIFY(!std::holds_alternative<AuthLoading>(m_app->authCubit().state()));
        QTest::qWait(50);
        auto* notice = m_app->window()->findChild<QLabel*>(QStringLiteral("signInNotice"));
        QVERIFY(notice && notice->isHidden());
        // The app stays on sign-in with nothing pushed above it.
        QCOMPARE(m_app->route(), QStringLiteral("/login"));
        QCOMPARE(m_app->navigator()->depth(), 1);
    }

    // A 401 answered to the sign-out request must still end on a plain sign-in screen.
    void signingOutIsNoExpiry()
    {
        const SimProcess::Account alice = m_sim->createAccount(SimProcess::Premium);
        m_app = std::make_unique<TestApp>(*m_machine);
        QVERIFY(signIn(alice.email));
        // The sign-out request itself answered 401: the user asked to leave, nothing has expired.
        QVERIFY(m_sim->setFault(QJsonObject{{"path", "logout"}, {"kind", "unauthorized"}, {"times", 1}}));
        // The avatar opens a menu whose logout button appears asynchronously, hence the retried
        // lookup.
        QTest::mouseClick(home()->findChild<QWidget*>(QStringLiteral("avatarButton")), Qt::LeftButton);
        QTRY_VERIFY(home()->findChild<QAbstractButton*>(QStringLiteral("logoutButton")));
        QTest::mouseClick(home()->findChild<QAbstractButton*>(QStringLiteral("logoutButton")),
                          Qt::LeftButton);
        QAbstractButton* confirm = nullptr;
        // The extra parentheses make the assignment the retried condition, so confirm holds the
        // dialog's button once it exists.
        QTRY_VERIFY(
            (confirm = m_app->window()->findChild<QAbstractButton*>(QStringLiteral("confirmLogoutButton"))));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QVERIFY(m_app->waitForRoute(QStringLiteral("/login")));
        // Gives any late reaction to the 401 time to surface before the notice is checked.
        QTest::qWait(100);
        auto* notice = m_app->window()->findChild<QLabel*>(QStringLiteral("signInNotice"));
        QVERIFY(notice && notice->isHidden());
        // Unlike after expiry, no e-mail is carried over into the sign-in form.
        QVERIFY(m_app->window()->findChild<QLineEdit*>(QStringLiteral("emailField"))->text().isEmpty());
    }
};

// Generates main, which creates the application object and runs the private slots. The moc include
// is required because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSessionExpiry)
#include "tst_session_expiry.moc"
