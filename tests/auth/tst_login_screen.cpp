/*
 * Drives the sign-in screen of a full test app against a simulated service process that is started
 * once for the whole run. initTestCase starts the simulator and points the app's endpoints at it.
 * init then builds a fresh TestMachine and TestApp for each test and waits for the /login route.
 * cleanup clears simulator faults and destroys the app before the machine. Tests find widgets by
 * object name in the app window and act through mouse and key events. They check field errors,
 * message bars, routes, navigator depth and the states the auth cubit passes through.
 */
#include "blocs/auth/auth_cubit.h"
#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "repositories/local_repository.h"
#include "support/accessibility_audit.h"
#include "support/sim_process.h"
#include "support/state_recorder.h"
#include "support/test_app.h"
#include "views/auth/form_text_field.h"
#include "widgets/message_bar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// The sign-in screen against a local service.
class TestLoginScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    // Built anew for each test in init; tests change its credentials settings before or during a
    // sign-in.
    std::unique_ptr<TestMachine> m_machine;
    // Built on m_machine in init, and rebuilt inside a test when a machine setting must hold from
    // the app's start.
    std::unique_ptr<TestApp> m_app;

    // Searches the whole window tree by object name; findChild returns null when no child of that
    // type and name exists, so callers that dereference the result directly rely on the widget
    // being there.
    template <typename T> T* find(const char* name) const
    {
        return m_app->window()->findChild<T*>(QLatin1String(name));
    }
    FormTextField* field(const char* name) const
    {
        // The named line edit sits inside a FormTextField that carries the error text;
        // qobject_cast yields null if the edit's parent is some other widget.
        return qobject_cast<FormTextField*>(find<QLineEdit>(name)->parentWidget());
    }
    QAbstractButton* signInButton() const { return find<QAbstractButton>("signInButton"); }

    // What the service answers to a refused sign-in, in its own words.
    QString refusalFor(const QString& email, const QString& password) const
    {
        // The same body shape the sign-in sends, with keys "email" and "password", but posted
        // straight to the simulator, bypassing the app.
        const QJsonObject body{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
        // QJsonValue::toString returns an empty string when the answer has no "message" string,
        // which the caller rejects with its non-empty check.
        return m_sim->request("POST", QStringLiteral("login"), body)
            .object()
            .value(QStringLiteral("message"))
            .toString();
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        // Stops the whole run with the simulator's captured output when the process did not come
        // up, since every test talks to it.
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
        // Set once before the first init builds an app, so each app created later starts with a
        // zero splash delay.
        SplashCubit::setDelay(0ms);
    }

    void init()
    {
        m_machine = std::make_unique<TestMachine>();
        m_app = std::make_unique<TestApp>(*m_machine);
        // Each test starts from the sign-in route; later route and depth checks count from this
        // point.
        QVERIFY(m_app->waitForRoute(QStringLiteral("/login")));
    }

    void cleanup()
    {
        // Faults set by one test, such as the slow login, are removed before the next test's app
        // is built.
        m_sim->resetFaults();
        // The app was built from *m_machine, so it is released first and the machine only after
        // it.
        m_app.reset();
        m_machine.reset();
    }

    void emptySubmitShowsBothChecksAndSendsNothing()
    {
        // Counts each change of the auth cubit from here on; a submit that got past validation
        // would add at least one.
        QSignalSpy authChanged(&m_app->authCubit(), &CubitBase::changed);
        QTest::mouseClick(signInButton(), Qt::LeftButton);
        QCOMPARE(field("emailField")->errorText(), QStringLiteral("Please enter email"));
        QCOMPARE(field("passwordField")->errorText(), QStringLiteral("Please enter password"));

        // A space is a character: the e-mail check passes, the password one still fails.
        QTest::keyClicks(find<QLineEdit>("emailField"), QStringLiteral(" "));
        // With " " in the e-mail field, this second submit clears the e-mail error but the
        // password error stays, so validation still stops the submit.
        QTest::mouseClick(signInButton(), Qt::LeftButton);
        QCOMPARE(field("emailField")->errorText(), QString());
        QCOMPARE(field("passwordField")->errorText(), QStringLiteral("Please enter password"));

        // Gives any request that might have started time to change state or show a message bar
        // before the checks below.
        QTest::qWait(100);
        QCOMPARE(authChanged.count(), 0);
        QVERIFY(!MessageBar::current(m_app->window()));
        // The audit returns the controls lacking an accessible name; an empty list means none
        // lacks one.
        QVERIFY(controlsWithoutAccessibleName(m_app->window()).isEmpty());
    }

    void refusedSignInShowsTheServiceMessageEveryTime()
    {
        const SimProcess::Account account = m_sim->createAccount();
        // Asks the service itself what it says to this wrong password, so the check compares
        // against the service's words rather than a fixed text.
        const QString expected = refusalFor(account.email, QStringLiteral("not-the-password"));
        QVERIFY(!expected.isEmpty());

        m_app->submitLogin(account.email, QStringLiteral("not-the-password"));
        QTRY_VERIFY(MessageBar::current(m_app->window()));
        // A QPointer turns null if the first bar is destroyed, so the comparison below stays valid
        // whether that bar is deleted or still alive when the second appears.
        QPointer<MessageBar> first = MessageBar::current(m_app->window());
        QCOMPARE(first->text(), expected);
        QCOMPARE(first->kind(), MessageBar::Kind::Error);
        QCOMPARE(m_app->route(), QStringLiteral("/login"));
        QCOMPARE(find<QLineEdit>("emailField")->text(), account.email);
        QCOMPARE(find<QLineEdit>("passwordField")->text(), QStringLiteral("not-the-password"));
        // The button must be enabled again before the second click, or the click would land on a
        // disabled button.
        QTRY_VERIFY(signInButton()->isEnabled());

        // The same refusal again shows a new message bar.
        QTest::mouseClick(signInButton(), Qt::LeftButton);
        QTRY_VERIFY(MessageBar::current(m_app->window()) && MessageBar::current(m_app->window()) != first);
        QCOMPARE(MessageBar::current(m_app->window())->text(), expected);
        QVERIFY(!m_app->localRepository().isUserLoggedIn());
    }

    void signingInDisablesTheButtonThenReplacesTheScreenWithHome()
    {
        const SimProcess::Account account = m_sim->createAccount();
        // The simulator answers login only after 800 ms, so the loading state lasts long enough
        // for the checks and extra clicks below.
        QVERIFY(m_sim->setFault(QJsonObject{{QStringLiteral("path"), QStringLiteral("login")},
                                            {QStringLiteral("kind"), QStringLiteral("slow")},
                                            {QStringLiteral("delay_ms"), 800}}));
        StateRecorder<AuthState> recorder(m_app->authCubit());

        m_app->submitLogin(account.email, QString::fromLatin1(SimProcess::kPassword));
        // While loading the button is disabled and shows no text, yet keeps its accessible name.
        QVERIFY(!signInButton()->isEnabled());
        QVERIFY(signInButton()->text().isEmpty()); // the spinner replaces the label
        QCOMPARE(signInButton()->accessibleName(), QStringLiteral("Sign in"));
        // A click and a Return in the password field during loading; the recorded states below
        // show neither started a second sign-in.
        QTest::mouseClick(signInButton(), Qt::LeftButton);
        QTest::keyClick(find<QLineEdit>("passwordField"), Qt::Key_Return);

        QVERIFY(m_app->waitForRoute(QStringLiteral("/home")));
        // Depth 1 means home replaced the sign-in screen instead of being pushed above it.
        QCOMPARE(m_app->navigator()->depth(), 1);
        // Exactly AuthLoading then AuthSuccess; another sign-in would have added more states.
        QCOMPARE(recorder.states.size(), 2); // one sign-in only
        QVERIFY(std::holds_alternative<AuthLoading>(recorder.states[0]));
        QCOMPARE(std::get<AuthSuccess>(recorder.states[1]).user.email, account.email);
        QVERIFY(m_app->localRepository().isUserLoggedIn());
    }

    // The first sign-in on a desktop whose keyring must be created or unlocked says what it waits for.
    void signingInSaysWhenTheKeyringKeepsItWaiting()
    {
        const SimProcess::Account account = m_sim->createAccount();
        // Credential writes are held, so sign-in keeps waiting on storing the session until this
        // is set back to false.
        m_machine->credentials.holdWrites = true;
        auto* note = find<QLabel>("signInWaitNote");
        QVERIFY(note && !note->isVisible());

        m_app->submitLogin(account.email, QString::fromLatin1(SimProcess::kPassword));
        // Waits up to 5000 ms for the wait note to appear.
        QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), 5000);
        QCOMPARE(note->text(), QStringLiteral("Waiting for the system keyring\u2026"));
        // Announced: a notification to AT-SPI, named by its text.
        QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(note);
        // Role Notification and a name equal to the label's text are what this test takes as
        // announced to assistive technology.
        QCOMPARE(announced->role(), QAccessible::Notification);
        QCOMPARE(announced->text(QAccessible::Name), note->text());
        QVERIFY(!signInButton()->isEnabled());
        // A screenshot of the waiting screen is saved only when the environment variable names a
        // directory.
        if (const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR"); !dir.isEmpty())
            m_app->window()->grab().save(dir + QStringLiteral("/login_waiting_for_keyring.png"));

        // Releasing the writes lets sign-in finish; the session is then stored and no message bar
        // shows.
        m_machine->credentials.holdWrites = false;
        QVERIFY(m_app->waitForRoute(QStringLiteral("/home")));
        QVERIFY(m_app->localRepository().persistsSession());
        QVERIFY(!MessageBar::current(m_app->window()));
    }

    // A session that cannot be stored: told once, plainly, on reaching home.
    void aSessionThatCannotBeStoredIsToldOnce()
    {
        const SimProcess::Account account = m_sim->createAccount();
        // The app built in init saw an available keyring, so it is rebuilt here to start with the
        // keyring reported unavailable.
        m_machine->credentials.available = false;
        m_app.reset();
        m_app = std::make_unique<TestApp>(*m_machine);
        QVERIFY(m_app->waitForRoute(QStringLiteral("/login")));

        m_app->submitLogin(account.email, QString::fromLatin1(SimProcess::kPassword));
        QVERIFY(m_app->waitForRoute(QStringLiteral("/home")));
        // The notice comes once home is reached, so it is polled for after the route check.
        QTRY_VERIFY(MessageBar::current(m_app->window()));
        QCOMPARE(
            MessageBar::current(m_app->window())->text(),
            QStringLiteral("Your sign-in could not be saved in the system keyring, so you will need to sign "
                           "in again next time."));
        // Sign-in still reaches home, but the session is not kept for the next start.
        QVERIFY(!m_app->localRepository().persistsSession());
    }

    // Each click flips the echo mode between Password and Normal, while the button's label is
    // checked to read "Hide" in both states.
    void theToggleShowsThePasswordAndKeepsItsWord()
    {
        auto* toggle = find<QAbstractButton>("passwordVisibilityToggle");
        auto* password = find<QLineEdit>("passwordField");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(toggle->text(), QStringLiteral("Hide"));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QCOMPARE(toggle->text(), QStringLiteral("Hide"));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(toggle->text(), QStringLiteral("Hide"));
    }

    // The password field has the protections of every password field: sensitive input-method hints, no
    // copy, cut or drag, and no such entries in its menu, also while the eye shows the text.
    void passwordNeverLeavesTheField()
    {
        auto* password = find<QLineEdit>("passwordField");
        auto* toggle = find<QAbstractButton>("passwordVisibilityToggle");
        const QString secret = QStringLiteral("Sup3r-Secret");
        password->setFocus();
        QTest::keyClicks(password, secret);
        // Runs each check twice: first with the text masked, then after one toggle click with it
        // shown.
        for (const bool shown : {false, true}) {
            if (shown)
                QTest::mouseClick(toggle, Qt::LeftButton);
            QCOMPARE(password->echoMode(), shown ? QLineEdit::Normal : QLineEdit::Password);
            QVERIFY(password->inputMethodHints().testFlag(Qt::ImhSensitiveData));
            QVERIFY(password->inputMethodHints().testFlag(Qt::ImhNoPredictiveText));
            QVERIFY(!password->dragEnabled());

            // A known clipboard value; any copy or cut out of the field would replace it.
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            password->setFocus();
            password->selectAll();
            // Copy and Cut on the fully selected text must leave both the clipboard and the
            // field's text as they were.
            QTest::keySequence(password, QKeySequence::Copy);
            QTest::keySequence(password, QKeySequence::Cut);
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
            QCOMPARE(password->text(), secret);

            const QPoint at(5, 5);
            // A keyboard-reason context menu event at local point (5, 5), with the matching global
            // position, opens the field's own menu.
            QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, at, password->mapToGlobal(at));
            QApplication::sendEvent(password, &menuEvent);
            QMenu* menu = nullptr;
            // The menu becomes the active popup, possibly only after the event returns, so it is
            // polled for.
            QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
            QStringList entries; // the texts, without the mnemonic marks and the shortcuts
            for (const QAction* action : menu->actions())
                entries << action->text().section(u'\t', 0, 0).remove(u'&');
            QVERIFY2(!entries.contains(QStringLiteral("Copy")), qPrintable(entries.join(u',')));
            QVERIFY2(!entries.contains(QStringLiteral("Cut")), qPrintable(entries.join(u',')));
            QVERIFY2(entries.contains(QStringLiteral("Paste")),
                     qPrintable(entries.join(u','))); // the rest stays
            // Closed before the next pass so that pass finds its own fresh menu as the active
            // popup.
            menu->close();
        }
    }

    void linksPushTheirRoutes_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("route");
        // Each row pairs a link's object name with the route its click should push.
        QTest::newRow("password reset")
            << QStringLiteral("forgotPasswordLink") << QStringLiteral("/forgot-password");
        QTest::newRow("sign-up") << QStringLiteral("signUpLink") << QStringLiteral("/signup");
    }

    void linksPushTheirRoutes()
    {
        QFETCH(QString, link);
        QFETCH(QString, route);
        auto* button = m_app->window()->findChild<QAbstractButton*>(link);
        QVERIFY(button);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_app->route(), route);
        // Depth 2: the link pushed its screen above the sign-in screen rather than replacing it,
        // so popping returns to /login.
        QCOMPARE(m_app->navigator()->depth(), 2);
        m_app->navigator()->pop();
        QCOMPARE(m_app->route(), QStringLiteral("/login"));
    }
};

// QTEST_MAIN builds a main function that creates a QApplication and runs the private slots as
// tests; the moc include supplies the Q_OBJECT code for a class defined in this source file.
QTEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"
