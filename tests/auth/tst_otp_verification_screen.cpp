/*
 * Drives the one-time-code screen of the sign-up flow. Each test builds a fresh app through
 * AuthFlowSession, pushes an OtpVerificationScreen for fixed sign-up details and gives its first
 * box the focus. The six OtpDigitBox boxes of the screen's code row are reached through m_screen,
 * and focusedBox tells which of them holds the focus. init makes the simulator hang on
 * verify-signup-otp, so a full code only starts a verification and tests look at the recorded
 * cubit states; tests that need an answer clear that fault first. cleanup clears faults and
 * destroys the app before the machine.
 */
#include "auth_flow_session.h"

#include "blocs/auth/auth_cubit.h"
#include "repositories/local_repository.h"
#include "support/accessibility_audit.h"
#include "support/state_recorder.h"
#include "views/auth/otp_code_row.h"
#include "views/auth/otp_digit_box.h"
#include "views/auth/otp_verification_screen.h"
#include "widgets/message_bar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>

// The code screen's six boxes: focus moving on and back, paste, automatic verification; and the screen's
// answers from the service, also to a code asked for again.
class TestOtpVerificationScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<TestMachine> m_machine;
    std::unique_ptr<TestApp> m_app;
    // Set in init to the screen pushed for the current test; the helpers reach the boxes through
    // it.
    OtpVerificationScreen* m_screen = nullptr;

    // Index i counts from 0 up to OtpCodeRow::kBoxes - 1.
    OtpDigitBox* box(int i) const { return m_screen->codeRow()->box(i); }
    QAbstractButton* verifyButton() const
    {
        return AuthFlowSession::find<QAbstractButton>(*m_app, "verifyButton");
    }
    int focusedBox() const
    {
        // Returns the index of the box holding the focus, or -1 when none does, for example while
        // the focus is on the verify button.
        for (int i = 0; i < OtpCodeRow::kBoxes; ++i)
            if (box(i)->hasFocus())
                return i;
        return -1;
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        // Points the app's endpoints at this simulator once for the whole run.
        AuthFlowSession::pointAt(*m_sim);
    }

    void init()
    {
        m_machine = std::make_unique<TestMachine>();
        m_app = AuthFlowSession::start(*m_machine);
        SignupDetails details;
        details.name = QStringLiteral("Corner Shop");
        details.email = QStringLiteral("corner@shop.test");
        details.phone = QStringLiteral("+1 555 0100");
        details.address = QStringLiteral("1 Main St");
        details.password = QStringLiteral("secret1");
        Navigator* navigator = m_app->navigator();
        // The details fill each field a sign-up carries; the screen is pushed above whatever route
        // the session started on.
        m_screen = new OtpVerificationScreen(details, navigator);
        navigator->push(m_screen);
        // Focus only lands in an active window, so the window is activated and waited for before
        // the first box is focused.
        m_app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
        box(0)->setFocus();
        // Polls until box 0 reports the focus; tests that type into QApplication::focusWidget()
        // start from here.
        QTRY_COMPARE(focusedBox(), 0);
        // No request of these tests needs an answer.
        QVERIFY(m_sim->setFault(QJsonObject{{QStringLiteral("path"), QStringLiteral("verify-signup-otp")},
                                            {QStringLiteral("kind"), QStringLiteral("hang")},
                                            {QStringLiteral("times"), -1}}));
    }

    void opensWithTheFocusInTheFirstBox()
    {
        // The screen is pushed while no control has the focus, as when the busy "Sign Up" button gave it up.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        // With no control focused, any focus the new screen gets below must come from the screen
        // itself.
        QVERIFY(!QApplication::focusWidget());
        SignupDetails details;
        details.email = QStringLiteral("second@shop.test");
        auto* next = new OtpVerificationScreen(details, m_app->navigator());
        m_app->navigator()->push(next);
        QTRY_VERIFY(next->codeRow()->box(0)->hasFocus());
        // The key goes to whatever has the focus, so the 7 landing in box 0 of the new screen,
        // with the focus moving to box 1, shows that screen took the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QCOMPARE(next->codeRow()->box(0)->text(), QStringLiteral("7"));
        QVERIFY(next->codeRow()->box(1)->hasFocus());
    }

    void cleanup()
    {
        m_sim->resetFaults();
        m_app.reset();
        m_machine.reset();
    }

    void boxesAreNamedDigitBoxes()
    {
        for (int i = 0; i < OtpCodeRow::kBoxes; ++i) {
            // Names run from "Digit 1" to "Digit 6" for indexes 0 to 5.
            QCOMPARE(box(i)->accessibleName(), QStringLiteral("Digit %1").arg(i + 1));
            QCOMPARE(box(i)->size(), QSize(60, 70));
            QVERIFY(box(i)->inputMethodHints().testFlag(Qt::ImhDigitsOnly));
        }
        // QRect::right() is x + width - 1, so with 60-wide boxes this works out to x1 - x0 - 60,
        // the empty space between the first two boxes.
        QCOMPARE(box(1)->x() - box(0)->geometry().right() - 1, OtpCodeRow::kGap);
        QVERIFY2(controlsWithoutAccessibleName(m_app->window()).isEmpty(),
                 qPrintable(controlsWithoutAccessibleName(m_app->window()).join(u',')));
    }

    void typingSixDigitsMovesAlongAndVerifies()
    {
        StateRecorder<AuthState> recorder(m_app->authCubit());
        for (int i = 0; i < 5; ++i) {
            // Qt::Key_1 + i gives the keys 1 to 5 for i = 0 to 4, as digit key codes are
            // consecutive; each digit moves the focus to the next box.
            QTest::keyClick(box(i), Qt::Key(Qt::Key_1 + i));
            QCOMPARE(box(i)->text(), QString::number(i + 1));
            QCOMPARE(focusedBox(), i + 1);
        }
        // Five filled boxes start nothing.
        QVERIFY(recorder.states.isEmpty());
        // The sixth digit completes "123456" and starts verification at once, recorded as one
        // AuthLoading state.
        QTest::keyClick(box(5), Qt::Key_6);
        QCOMPARE(m_screen->codeRow()->code(), QStringLiteral("123456"));
        QCOMPARE(recorder.states.size(), 1);
        QVERIFY(std::holds_alternative<AuthLoading>(recorder.states[0]));
        QVERIFY(!verifyButton()->isEnabled());
        // While it runs, neither the button nor a new last digit sends again.
        AuthFlowSession::click(verifyButton());
        QTest::keyClick(box(5), Qt::Key_7);
        // Still one state: the hung request keeps the cubit loading, and neither the disabled
        // button nor a new digit in box 5 sends again.
        QCOMPARE(recorder.states.size(), 1);
    }

    void fiveDigitsDoNothing()
    {
        // Keys 0 to 4 go to whichever box has the focus, relying on the focus moving on after each
        // digit, so boxes 0 to 4 fill.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + i));
        // Recording starts only here, so the typing above is not counted.
        StateRecorder<AuthState> recorder(m_app->authCubit());
        AuthFlowSession::click(verifyButton());
        // A short wait for any request to show up as a state or a message bar.
        QTest::qWait(50);
        QVERIFY(recorder.states.isEmpty());
        QVERIFY(!MessageBar::current(m_app->window()));
    }

    void lettersAreIgnored()
    {
        // A letter, a dash and a space are all rejected, and the focus does not move.
        QTest::keyClicks(box(0), QStringLiteral("a-x "));
        QCOMPARE(box(0)->text(), QString());
        QCOMPARE(focusedBox(), 0);
        QTest::keyClicks(box(0), QStringLiteral("7"));
        QCOMPARE(box(0)->text(), QStringLiteral("7"));
        QCOMPARE(focusedBox(), 1);
    }

    void deletingMovesBack()
    {
        // Types 1 to 4 into boxes 0 to 3, leaving the focus in the empty box 4.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_1 + i));
        QCOMPARE(focusedBox(), 4);
        // Backspace in the empty box goes back to box 3 (index 3)...
        QTest::keyClick(box(4), Qt::Key_Backspace);
        QCOMPARE(focusedBox(), 3);
        QCOMPARE(box(3)->text(), QStringLiteral("4"));
        // ...and deleting its digit moves on back to box 2.
        QTest::keyClick(box(3), Qt::Key_Backspace);
        QCOMPARE(box(3)->text(), QString());
        QCOMPARE(focusedBox(), 2);
        // In the first box, Backspace stays there.
        box(0)->clear();
        box(0)->setFocus();
        QTest::keyClick(box(0), Qt::Key_Backspace);
        QCOMPARE(focusedBox(), 0);
        // A digit typed over a filled box replaces it.
        box(2)->setFocus();
        QTest::keyClick(box(2), Qt::Key_9);
        QCOMPARE(box(2)->text(), QStringLiteral("9"));
        QCOMPARE(focusedBox(), 3);
    }

    void pastingACode_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("into");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("sent");
        // Columns: clipboard text, box that receives the paste, expected code afterwards, and
        // whether a verification starts.
        QTest::newRow("six digits into the first box") << "482913" << 0 << "482913" << true;
        // A leading space and a trailing newline are tolerated, and a paste into box 3 still fills
        // all six boxes.
        QTest::newRow("six digits into a later box") << " 482913\n" << 3 << "482913" << true;
        // One non-digit character rejects the whole paste, so no box is filled.
        QTest::newRow("text is ignored") << "48a913" << 0 << "" << false;
        // Two digits pasted into box 1 are expected to leave code() as "12" and start nothing, as
        // verification needs six digits.
        QTest::newRow("a few digits fill from the box") << "12" << 1 << "12" << false;
    }

    void pastingACode()
    {
        QFETCH(QString, clipboard);
        QFETCH(int, into);
        QFETCH(QString, code);
        QFETCH(bool, sent);
        StateRecorder<AuthState> recorder(m_app->authCubit());
        QGuiApplication::clipboard()->setText(clipboard);
        box(into)->setFocus();
        QTest::keySequence(box(into), QKeySequence::Paste);
        QCOMPARE(m_screen->codeRow()->code(), code);
        QCOMPARE(recorder.states.size(), sent ? 1 : 0);
        if (sent)
            QCOMPARE(focusedBox(), 5);
    }

    void refusedCodeShowsTheMessageAndKeepsTheDigits()
    {
        // Removes the hang set in init, so the simulator answers this verification.
        m_sim->resetFaults();
        QGuiApplication::clipboard()->setText(QStringLiteral("000000"));
        // Pasting six digits starts verification without a click, and the service refuses this
        // code.
        QTest::keySequence(box(0), QKeySequence::Paste);
        QTRY_VERIFY(MessageBar::current(m_app->window()));
        const QString message = MessageBar::current(m_app->window())->text();
        QVERIFY2(!message.isEmpty(), qPrintable(message));
        QCOMPARE(MessageBar::current(m_app->window())->kind(), MessageBar::Kind::Error);
        // The refused digits stay in the boxes and the screen stays on top of the navigator.
        QCOMPARE(m_screen->codeRow()->code(), QStringLiteral("000000"));
        QCOMPARE(m_app->navigator()->top(), m_screen);
        // The button comes back once the cubit leaves loading.
        QTRY_VERIFY(verifyButton()->isEnabled());
        QVERIFY(!m_app->localRepository().isUserLoggedIn());
    }

    void aNewCodeRequestIsAnswered_data()
    {
        // A code asked for again while this screen shows (the sign-up screen below sends it): the
        // screen says how it went and stays, with the digits typed so far.
        QTest::addColumn<bool>("registered"); // the address already has an account
        // Holds a MessageBar::Kind as int and is compared as int.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("a new code was sent")
            << false << int(MessageBar::Kind::Success) << QStringLiteral("OTP sent successfully");
        QTest::newRow("the request was refused")
            << true << int(MessageBar::Kind::Error) << QStringLiteral("This email is already registered.");
    }

    void aNewCodeRequestIsAnswered()
    {
        QFETCH(bool, registered);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // A registered address comes from a fresh simulator account, so the service refuses a code
        // for it; otherwise the address from init is used.
        const QString email = registered ? m_sim->createAccount().email : QStringLiteral("corner@shop.test");
        // Types 1, 2 and 3 into boxes 0 to 2; these digits must survive the request.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_1 + i));
        const int depth = m_app->navigator()->depth();
        StateRecorder<AuthState> recorder(m_app->authCubit());

        // Asked through the cubit directly, as the sign-up screen below would ask.
        m_app->authCubit().sendSignupOtp(email);
        QVERIFY(!verifyButton()->isEnabled()); // busy while the code is asked for
        QTRY_VERIFY(MessageBar::current(m_app->window()));
        MessageBar* bar = MessageBar::current(m_app->window());
        QCOMPARE(bar->text(), text);
        QCOMPARE(int(bar->kind()), kind);
        // Two states: one while the request runs and one carrying its result.
        QCOMPARE(recorder.states.size(), 2);
        QCOMPARE(m_app->navigator()->top(), m_screen);
        // Same depth and same top screen: the answer neither pushed nor popped a screen.
        QCOMPARE(m_app->navigator()->depth(), depth);
        QCOMPARE(m_screen->codeRow()->code(), QStringLiteral("123"));
        QVERIFY(verifyButton()->isEnabled());
    }

    void headerButtonsPushTheirRoutes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("route");
        QTest::newRow("Login") << "otpLoginButton"
                               << "/login";
        QTest::newRow("Register") << "otpRegisterButton"
                                  << "/signup";
    }

    void headerButtonsPushTheirRoutes()
    {
        QFETCH(QString, button);
        QFETCH(QString, route);
        const int depth = m_app->navigator()->depth();
        QTest::mouseClick(m_app->window()->findChild<QAbstractButton*>(button), Qt::LeftButton);
        QCOMPARE(m_app->route(), route);
        // Each header button pushes its route above the code screen, adding one level.
        QCOMPARE(m_app->navigator()->depth(), depth + 1);
    }

    void sizesFollowTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("column");
        // Per row: the size the screen should get, the expected column width and the expected
        // illustration height.
        QTest::addColumn<int>("illustration"); // 0: hidden
        QTest::newRow("wide and very tall") << QSize(1300, 950) << 600 << 250;
        QTest::newRow("narrow and tall") << QSize(1000, 800) << 920 << 150;
        QTest::newRow("narrow and short") << QSize(900, 650) << 820 << 0;
    }

    void sizesFollowTheWindow()
    {
        QFETCH(QSize, window);
        QFETCH(int, column);
        QFETCH(int, illustration);
        // The frame is what the window adds around the screen; for example a 1024x768 window
        // holding a 1000x740 screen gives 24x28, so the first row resizes the window to 1324x978
        // and the screen gets 1300x950.
        const QSize frame = m_app->window()->size() - m_screen->size();
        m_app->window()->resize(window + frame);
        // Polled, since the layout may apply the new size only after the resize call returns.
        QTRY_COMPARE(m_screen->size(), window);
        QCOMPARE(AuthFlowSession::find<QWidget>(*m_app, "otpColumn")->width(), column);
        auto* picture = AuthFlowSession::find<QLabel>(*m_app, "otpIllustration");
        // The height is only checked when the illustration shows.
        QCOMPARE(picture->isVisible(), illustration > 0);
        if (illustration > 0)
            QCOMPARE(picture->height(), illustration);
        // Hands a name per size, such as otp_1300x950, to AuthFlowSession::snapshot.
        AuthFlowSession::snapshot(*m_app,
                                  QStringLiteral("otp_%1x%2").arg(window.width()).arg(window.height()));
    }
};

// QTEST_MAIN builds a main function that creates a QApplication and runs the private slots as
// tests; the moc include supplies the Q_OBJECT code for this class.
QTEST_MAIN(TestOtpVerificationScreen)
#include "tst_otp_verification_screen.moc"
