/*
 * Walks a new business through sign-up against the simulated service, end to end. initTestCase
 * starts the service, points AuthFlowSession at it and registers a picker whose answer is a path
 * the tests set. A raw pointer keeps access to the picker after PlatformServices takes ownership
 * of it. Each test builds its own TestMachine and TestApp through AuthFlowSession::start. One test
 * checks which field has focus when a screen opens. The other fills the form, optionally picks a
 * photo, reads the e-mailed code back from the service, types it, and checks the pending screen,
 * the stored session, the accessibility audit and the way back to sign-in.
 */
#include "auth_flow_session.h"

#include "blocs/auth/auth_cubit.h"
#include "core/platform/image_picker.h"
#include "core/platform/platform_services.h"
#include "repositories/local_repository.h"
#include "support/accessibility_audit.h"
#include "views/auth/detail_row.h"
#include "views/auth/otp_code_row.h"
#include "views/auth/otp_digit_box.h"
#include "views/auth/otp_verification_screen.h"
#include "views/auth/registration_pending_screen.h"
#include "views/auth/signup_screen.h"
#include "views/auth/signup_text_field.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

namespace {
// Returns the same path on every call; it is empty until a test sets it, which reads as a
// cancelled pick.
class OnePhotoPicker : public ImagePicker
{
public:
    QString path;
    QString pickImage(QWidget*) override { return path; }
};
// Non-owning: ownership moves to PlatformServices in initTestCase, and this pointer lets tests
// change the path afterwards.
OnePhotoPicker* g_picker = nullptr;
} // namespace

// A new business registers from the sign-in screen to "registration pending", against the local service:
// the form, the e-mailed code (read back from the service), the verification with a photo, the session it
// leaves, and the way back to sign-in.
class TestSignupFlow : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    // Holds the photo written by the test; the directory is removed with the test object.
    QTemporaryDir m_files;

    // Focuses the named widget and types the text key by key, so the widget receives real key
    // events. If the widget is missing, QVERIFY2 fails the test and returns from this helper.
    static void fill(const TestApp& app, const char* name, const QString& text)
    {
        QWidget* editor = AuthFlowSession::find<QWidget>(app, name);
        QVERIFY2(editor, name);
        editor->setFocus();
        QTest::keyClicks(editor, text);
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        AuthFlowSession::pointAt(*m_sim);
        auto picker = std::make_unique<OnePhotoPicker>();
        g_picker = picker.get();
        PlatformServices::registerImagePicker(std::move(picker));
    }

    // Each screen that asks for input opens with the focus in its first field, reached by the mouse as a
    // new user does.
    void screensOpenWithTheFocusInTheirFirstField_data()
    {
        QTest::addColumn<QString>("link"); // clicked on the sign-in screen ("": the sign-in screen itself)
        QTest::addColumn<QString>("first");
        // An empty link means the sign-in screen itself is checked without clicking anything.
        QTest::newRow("sign-in") << ""
                                 << "emailField";
        QTest::newRow("sign-up") << "signUpLink"
                                 << "businessNameField";
        QTest::newRow("password reset") << "forgotPasswordLink"
                                        << "resetEmailField";
    }

    void screensOpenWithTheFocusInTheirFirstField()
    {
        QFETCH(QString, link);
        QFETCH(QString, first);
        TestMachine machine;
        std::unique_ptr<TestApp> app = AuthFlowSession::start(machine);
        app->window()->activateWindow();
        // Focus is checked through QApplication::focusWidget, which reports only for the active
        // window, so the window is activated first.
        QVERIFY(QTest::qWaitForWindowActive(app->window()));
        if (!link.isEmpty()) {
            AuthFlowSession::click(*app, qPrintable(link));
            // Depth 2 shows that the linked screen was pushed above sign-in.
            QTRY_COMPARE(app->navigator()->depth(), 2);
        }
        auto* field = AuthFlowSession::find<QWidget>(*app, qPrintable(first));
        QVERIFY2(field, qPrintable(first));
        // Retried because focus may be given after the screen is shown.
        QTRY_COMPARE(QApplication::focusWidget(), field);
    }

    void signUpVerifyAndLandOnRegistrationPending_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("withPhoto");
        // The two widths give each row a distinct e-mail and distinct snapshot names.
        QTest::newRow("narrow window, no photo") << QSize(1000, 800) << false;
        QTest::newRow("wide window, with a photo") << QSize(1320, 960) << true;
    }

    void signUpVerifyAndLandOnRegistrationPending()
    {
        QFETCH(QSize, window);
        QFETCH(bool, withPhoto);
        const QString email = QStringLiteral("corner-shop-%1@shop.test").arg(window.width());
        TestMachine machine;
        std::unique_ptr<TestApp> app = AuthFlowSession::start(machine, window);
        AuthFlowSession::click(*app, "signUpLink");
        QVERIFY(qobject_cast<SignupScreen*>(app->navigator()->top()));

        fill(*app, "businessNameField", QStringLiteral("Corner Shop"));
        fill(*app, "businessEmailField", email);
        fill(*app, "businessPhoneField", QStringLiteral("+1 555 0100"));
        fill(*app, "businessAddressField", QStringLiteral("1 Main St"));
        fill(*app, "passwordField", QStringLiteral("secret123"));
        fill(*app, "confirmPasswordField", QStringLiteral("secret123"));
        if (withPhoto) {
            QImage image(32, 32, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            g_picker->path = m_files.filePath(QStringLiteral("shop.png"));
            // The saved file is what the picker returns when the photo field is clicked.
            QVERIFY(image.save(g_picker->path));
            AuthFlowSession::click(*app, "photoUploadField");
        }
        AuthFlowSession::snapshot(*app, QStringLiteral("flow_signup_%1").arg(window.width()));
        AuthFlowSession::click(*app, "nextButton");

        QTRY_VERIFY(qobject_cast<OtpVerificationScreen*>(app->navigator()->top()));
        auto* codeScreen = qobject_cast<OtpVerificationScreen*>(app->navigator()->top());
        // Depth 3 is sign-in, sign-up and the code screen.
        QCOMPARE(app->navigator()->depth(), 3);
        // Reads back the code the service generated for this e-mail; it must have six characters.
        const QString code = m_sim->lastOtp(email);
        QCOMPARE(code.size(), 6);
        AuthFlowSession::snapshot(*app, QStringLiteral("flow_otp_%1").arg(window.width()));

        // Typed at once, one digit at a time, without clicking a box first; the sixth sends the verification.
        QTRY_VERIFY(codeScreen->codeRow()->box(0)->hasFocus());
        // Each digit goes to whichever widget has focus at that moment, so this relies on the code
        // row moving focus to the next box after each digit.
        for (const QChar digit : code)
            QTest::keyClicks(QApplication::focusWidget(), QString(digit));

        // The longer timeout covers the verification round trip, including a photo upload.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<RegistrationPendingScreen*>(app->navigator()->top()), 10000);
        // The sign-in and sign-up screens stay below; the code screen was replaced.
        QCOMPARE(app->navigator()->depth(), 3);
        // The pending screen has no route name, so the route reads as empty.
        QCOMPARE(app->route(), QString());
        QVERIFY(app->localRepository().isUserLoggedIn());
        // The cubit must end in AuthSuccess carrying the registered user.
        const auto* success = std::get_if<AuthSuccess>(&app->authCubit().state());
        QVERIFY(success);
        QCOMPARE(success->user.email, email);
        QCOMPARE(success->user.website, std::nullopt); // an empty website is never sent
        QCOMPARE(success->user.image.has_value(), withPhoto);

        auto* pending = app->navigator()->top();
        QStringList values;
        // Collects the DetailRow values in child order; they must repeat the typed name, e-mail,
        // phone and address.
        for (const DetailRow* row : pending->findChildren<DetailRow*>())
            values << row->value();
        QCOMPARE(values, (QStringList{"Corner Shop", email, "+1 555 0100", "1 Main St"}));
        auto* support = pending->findChild<QLabel*>(QStringLiteral("supportEmail"));
        // Selectable by mouse, so the user can copy the support address.
        QCOMPARE(support->text(), Apis::supportEmail());
        QVERIFY(support->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        // The audit lists controls that have no accessible name; it must find none.
        QVERIFY(controlsWithoutAccessibleName(app->window()).isEmpty());
        AuthFlowSession::snapshot(*app, QStringLiteral("flow_pending_%1").arg(window.width()));

        // Going back to sign-in collapses the stack to a single screen.
        AuthFlowSession::click(*app, "backToLoginButton");
        QCOMPARE(app->route(), QStringLiteral("/login"));
        QCOMPARE(app->navigator()->depth(), 1);
    }
};

QTEST_MAIN(TestSignupFlow)
#include "tst_signup_flow.moc"
