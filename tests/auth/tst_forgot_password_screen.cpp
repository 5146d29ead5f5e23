/*
 * Tests the forgot-password screen against a simulated service process started once for the whole
 * run. init starts a fresh application on the sign-in screen and opens the reset screen from its
 * link; cleanup clears injected faults and drops that run. Tests type and click through the
 * screen's named widgets and read the PasswordResetCubit on the top screen, its error label and
 * the message bar. The table of step-2 checks instead uses one separate cubit. That cubit is built
 * lazily on its own session and kept at step 2 across rows, so each row does not spend a new code.
 */
#include "auth_flow_session.h"

#include "app_session.h"
#include "blocs/auth/password_reset_cubit.h"
#include "repositories/local_repository.h"
#include "support/accessibility_audit.h"
#include "support/state_recorder.h"
#include "support/wait.h"
#include "views/auth/forgot_password_screen.h"
#include "widgets/message_bar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

// The password reset: the two steps, their checks in order, the error box, the busy button and the way
// back to sign-in, against a local service.
class TestForgotPasswordScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<TestMachine> m_machine;
    std::unique_ptr<TestApp> m_app;

    template <typename T> T* find(const char* name) const { return AuthFlowSession::find<T>(*m_app, name); }
    // The cubit is looked up as a child of the top screen, so the result is meaningful only while
    // the reset screen is on top.
    PasswordResetCubit* cubit() const { return m_app->navigator()->top()->findChild<PasswordResetCubit*>(); }
    // A hidden label yields empty text, so a stale message that is no longer shown does not count.
    QString errorBox() const
    {
        auto* box = find<QLabel>("resetError");
        return box->isVisible() ? box->text() : QString();
    }
    // One holder in step 2 for the checks' table (each code the service sends counts against its limit).
    // It has a session of its own, since the application is started afresh for every row.
    TestMachine m_holderMachine;
    std::unique_ptr<LocalRepository> m_holderLocal;
    std::unique_ptr<AppSession> m_holderSession;
    std::unique_ptr<PasswordResetCubit> m_stepTwo;
    // On first use this builds the holder. A reset before any code must come back Ignored, and
    // then a code is sent to a fresh account. Every call also checks that the holder is still at
    // step 2 and not busy.
    PasswordResetCubit& stepTwoHolder()
    {
        if (!m_stepTwo) {
            m_holderLocal =
                std::make_unique<LocalRepository>(m_holderMachine.preferences, m_holderMachine.credentials);
            awaitTask(m_holderLocal->open());
            m_holderSession = std::make_unique<AppSession>(*m_holderLocal);
            m_stepTwo = std::make_unique<PasswordResetCubit>(m_holderSession->auth);
            // The step-2 checks wait for a code to have been sent.
            if (awaitTask(m_stepTwo->resetPassword(QStringLiteral("1"), QStringLiteral("secret99")))
                    .outcome != ActionResult::Outcome::Ignored)
                qFatal("a reset ran before a code was sent");
            const SimProcess::Account account = m_sim->createAccount();
            if (!awaitTask(m_stepTwo->sendCode(account.email)).succeeded())
                qFatal("no code was sent");
        }
        // The expected state reuses the current error text, so only the step and the busy flag are
        // compared.
        if (m_stepTwo->state() != (PasswordResetState{2, false, m_stepTwo->state().error}))
            qFatal("the holder left step 2");
        return *m_stepTwo;
    }

    // Step 1 done for `email`: the code screen part shows.
    void reachStepTwo(const QString& email)
    {
        QTest::keyClicks(find<QLineEdit>("resetEmailField"), email);
        QTest::mouseClick(find<QAbstractButton>("sendOtpButton"), Qt::LeftButton);
        // Step 2 is reached only once the service has answered the send, hence the retrying wait.
        QTRY_COMPARE(cubit()->state().step, 2);
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        // If the simulated service failed to start, its output is shown as the reason.
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        AuthFlowSession::pointAt(*m_sim);
    }

    void init()
    {
        m_machine = std::make_unique<TestMachine>();
        m_app = AuthFlowSession::start(*m_machine);
        QTest::mouseClick(find<QAbstractButton>("forgotPasswordLink"), Qt::LeftButton);
        QVERIFY(qobject_cast<ForgotPasswordScreen*>(m_app->navigator()->top()));
    }

    void cleanupTestCase()
    {
        m_stepTwo.reset();
        m_holderSession.reset();
    }

    void cleanup()
    {
        // Faults are cleared here, so one test's slow reply cannot delay the next test.
        m_sim->resetFaults();
        m_app.reset();
        m_machine.reset();
    }

    void emptyEmailIsRefusedBeforeAnyRequest()
    {
        StateRecorder<PasswordResetState> recorder(*cubit());
        QTest::mouseClick(find<QAbstractButton>("sendOtpButton"), Qt::LeftButton);
        QCOMPARE(errorBox(), QStringLiteral("Please enter email"));
        // A single recorded state, the error, shows the screen never went busy and sent nothing.
        QCOMPARE(recorder.states.size(), 1); // the error only: never busy
        QCOMPARE(cubit()->state().step, 1);
        QVERIFY(controlsWithoutAccessibleName(m_app->window()).isEmpty());
        AuthFlowSession::snapshot(*m_app, QStringLiteral("reset_step1_error"));
    }

    void unknownEmailShowsTheServiceMessageAndStays()
    {
        // A 600 ms delay on the forgot-password path keeps the request open long enough to inspect
        // the busy button.
        QVERIFY(m_sim->setFault(QJsonObject{{QStringLiteral("path"), QStringLiteral("forgot-password")},
                                            {QStringLiteral("kind"), QStringLiteral("slow")},
                                            {QStringLiteral("delay_ms"), 600}}));
        QTest::keyClicks(find<QLineEdit>("resetEmailField"), QStringLiteral("nobody@shop.test"));
        auto* send = find<QAbstractButton>("sendOtpButton");
        QTest::mouseClick(send, Qt::LeftButton);
        QVERIFY(!send->isEnabled());
        // The spinner replaces the label text, but the accessible name still names the action.
        QVERIFY(send->text().isEmpty()); // the spinner instead of the label
        QCOMPARE(send->accessibleName(), QStringLiteral("Send OTP"));
        QTRY_COMPARE(errorBox(), QStringLiteral("We could not find an account with that email address."));
        QVERIFY(send->isEnabled());
        QCOMPARE(cubit()->state().step, 1);
        QCOMPARE(find<QLineEdit>("resetEmailField")->text(), QStringLiteral("nobody@shop.test"));
    }

    void stepTwoChecksRunInOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // The code is checked before the password, and an empty password before a short one. An
        // empty pair gives the code message, and a five-character password fails the six-character
        // minimum.
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "Please enter OTP";
        QTest::newRow("no code") << ""
                                 << "secret99"
                                 << "Please enter OTP";
        QTest::newRow("no password") << "123456"
                                     << ""
                                     << "Please enter new password";
        QTest::newRow("five characters") << "123456"
                                         << "12345"
                                         << "Password must be at least 6 characters";
    }

    void stepTwoChecksRunInOrder()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, message);
        PasswordResetCubit& reset = stepTwoHolder();
        StateRecorder<PasswordResetState> recorder(reset);
        const ActionResult result = awaitTask(reset.resetPassword(code, password));
        QCOMPARE(result, ActionResult::failure(message));
        QCOMPARE(reset.state(), (PasswordResetState{2, false, message}));
        // Refused before any request: never busy (an equal message is not published again).
        QVERIFY(recorder.states.size() <= 1);
        for (const PasswordResetState& state : recorder.states)
            QVERIFY(!state.busy);
    }

    void wrongCodeThenRightCodeResetsAndReturnsToSignIn()
    {
        const SimProcess::Account account = m_sim->createAccount();
        reachStepTwo(account.email);
        QTRY_VERIFY(MessageBar::current(m_app->window()));
        QCOMPARE(MessageBar::current(m_app->window())->text(), QStringLiteral("OTP sent to your email"));
        QVERIFY(!find<QLineEdit>("resetEmailField")->isVisible());
        // Focus can only be checked when the window is active, so an inactive window passes this
        // check.
        QVERIFY(find<QLineEdit>("resetCodeField")->hasFocus() || !m_app->window()->isActiveWindow());
        QVERIFY(find<QAbstractButton>("resetPasswordButton")->isVisible());
        QVERIFY(!find<QAbstractButton>("sendOtpButton")->isVisible());
        QCOMPARE(find<QLineEdit>("resetNewPasswordField")->echoMode(), QLineEdit::Password);
        AuthFlowSession::snapshot(*m_app, QStringLiteral("reset_step2"));

        // The code field takes six characters and counts them.
        auto* code = find<QLineEdit>("resetCodeField");
        // Seven characters are typed, but the field keeps six and the counter reads 6/6.
        QTest::keyClicks(code, QStringLiteral("1234567"));
        QCOMPARE(code->text(), QStringLiteral("123456"));
        QCOMPARE(find<QLabel>("resetCodeCounter")->text(), QStringLiteral("6/6"));
        QTest::keyClicks(find<QLineEdit>("resetNewPasswordField"), QStringLiteral("newsecret1"));
        const QString right = m_sim->lastOtp(account.email);
        QVERIFY(!right.isEmpty());
        // If the typed code happens to equal the real one, it is replaced, so the first attempt is
        // certain to be wrong.
        if (right == code->text()) {
            code->setText(QStringLiteral("000000"));
        }
        QTest::mouseClick(find<QAbstractButton>("resetPasswordButton"), Qt::LeftButton);
        QTRY_COMPARE(errorBox(), QStringLiteral("Invalid OTP."));
        QCOMPARE(cubit()->state().step, 2);
        QCOMPARE(find<QLineEdit>("resetNewPasswordField")->text(), QStringLiteral("newsecret1"));
        AuthFlowSession::snapshot(*m_app, QStringLiteral("reset_step2_error"));

        code->setText(right);
        // Return in the password field submits step 2, just as the button does.
        QTest::keyClick(find<QLineEdit>("resetNewPasswordField"), Qt::Key_Return);
        QVERIFY(m_app->waitForRoute(QStringLiteral("/login")));
        // A depth of one shows the reset screen was popped back to sign-in, not a new sign-in
        // pushed on top.
        QCOMPARE(m_app->navigator()->depth(), 1);
        QCOMPARE(MessageBar::current(m_app->window())->text(), QStringLiteral("Password reset successfully"));
        // Signing in with the new password straight against the service proves the reset took
        // effect.
        const SimProcess::Reply login =
            m_sim->request("POST", QStringLiteral("login"),
                           QJsonObject{{QStringLiteral("email"), account.email},
                                       {QStringLiteral("password"), QStringLiteral("newsecret1")}});
        QCOMPARE(login.status, 200);
    }

    void shortCodeIsStillSent()
    {
        const SimProcess::Account account = m_sim->createAccount();
        reachStepTwo(account.email);
        QTest::keyClicks(find<QLineEdit>("resetCodeField"), QStringLiteral("12"));
        QTest::keyClicks(find<QLineEdit>("resetNewPasswordField"), QStringLiteral("newsecret1"));
        StateRecorder<PasswordResetState> recorder(*cubit());
        QTest::mouseClick(find<QAbstractButton>("resetPasswordButton"), Qt::LeftButton);
        QTRY_COMPARE(errorBox(), QStringLiteral("Invalid OTP."));
        // A two-character code is not refused locally: the screen goes busy first and the service
        // answers with the error.
        QVERIFY(recorder.states.first().busy);
    }

    void closingMidRequestIsSafe()
    {
        QVERIFY(m_sim->setFault(QJsonObject{{QStringLiteral("path"), QStringLiteral("forgot-password")},
                                            {QStringLiteral("kind"), QStringLiteral("slow")},
                                            {QStringLiteral("delay_ms"), 300}}));
        QTest::keyClicks(find<QLineEdit>("resetEmailField"), QStringLiteral("someone@shop.test"));
        QTest::mouseClick(find<QAbstractButton>("sendOtpButton"), Qt::LeftButton);
        QTest::mouseClick(find<QAbstractButton>("resetBackButton"), Qt::LeftButton);
        QCOMPARE(m_app->route(), QStringLiteral("/login"));
        // The wait outlasts the 300 ms delay, so the late reply must still leave the route at
        // sign-in.
        QTest::qWait(600);
        QCOMPARE(m_app->route(), QStringLiteral("/login"));
    }
};

QTEST_MAIN(TestForgotPasswordScreen)
#include "tst_forgot_password_screen.moc"
