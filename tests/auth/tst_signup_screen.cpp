/*
 * Tests the sign-up screen by itself against the simulated service. init builds a fresh machine
 * and app, moves from sign-in to the sign-up screen and resets the shared scripted picker. cleanup
 * destroys the app before the machine. Helpers find the SignupTextField wrapper that owns a named
 * editor, fill fields in kFields order by setting text directly, and write solid-colour images
 * into a temporary directory. The tests cover the order of the form checks, the privacy of the
 * password fields, accessible names and tab focus, choosing and refusing photos, the width where
 * the layout turns wide, the service refusing an e-mail, going back from the code screen, and the
 * shared DetailRow and DotsPattern widgets.
 */
#include "auth_flow_session.h"

#include "blocs/auth/auth_cubit.h"
#include "core/platform/image_picker.h"
#include "core/platform/platform_services.h"
#include "support/accessibility_audit.h"
#include "support/state_recorder.h"
#include "views/auth/detail_row.h"
#include "views/auth/dots_pattern.h"
#include "views/auth/otp_verification_screen.h"
#include "views/auth/photo_upload_field.h"
#include "views/auth/signup_screen.h"
#include "views/auth/signup_text_field.h"
#include "widgets/message_bar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <sys/stat.h>

namespace {
// The picker answers with the next prepared path ("" = the user cancelled).
class ScriptedImagePicker : public ImagePicker
{
public:
    // Consumed from the front. Both an empty queue and an empty entry make the pick read as
    // cancelled.
    QStringList answers;
    // Counts every call, including cancelled or refused picks, so tests can show the picker was
    // reached.
    int calls = 0;
    QString pickImage(QWidget*) override
    {
        ++calls;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Non-owning; PlatformServices owns the picker after initTestCase.
ScriptedImagePicker* g_picker = nullptr;

// The form's field names, in order.
const char* const kFields[] = {"businessNameField",    "businessEmailField", "businessPhoneField",
                               "businessAddressField", "websiteField",       "passwordField",
                               "confirmPasswordField"};
} // namespace

// The sign-up screen: its checks, the photo, the wide layout, and what it does with the service's answers.
class TestSignupScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<TestMachine> m_machine;
    std::unique_ptr<TestApp> m_app;
    QTemporaryDir m_files;

    // Null whenever the top of the stack is not the sign-up screen.
    SignupScreen* screen() const { return qobject_cast<SignupScreen*>(m_app->navigator()->top()); }
    // The object name sits on the inner editor, so the search walks up its parents to the
    // enclosing SignupTextField. It returns null when the editor is missing or has no such
    // wrapper.
    SignupTextField* field(const char* name) const
    {
        QWidget* editor = screen()->findChild<QWidget*>(QLatin1String(name));
        for (QWidget* w = editor; w; w = w->parentWidget())
            if (auto* f = qobject_cast<SignupTextField*>(w))
                return f;
        return nullptr;
    }
    // values[i] goes to the field named kFields[i], through setText rather than typed keys.
    void fill(const QStringList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            field(kFields[i])->setText(values[i]);
    }
    QAbstractButton* next() const { return AuthFlowSession::find<QAbstractButton>(*m_app, "nextButton"); }

    // Writes a 64×64 image of one colour and returns its path; the save result is not checked.
    QString writeImage(const QString& name, const QColor& color)
    {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(color);
        const QString path = m_files.filePath(name);
        image.save(path);
        return path;
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        AuthFlowSession::pointAt(*m_sim);
        auto picker = std::make_unique<ScriptedImagePicker>();
        g_picker = picker.get();
        PlatformServices::registerImagePicker(std::move(picker));
    }

    // Every test starts on the sign-up screen at depth 2. The picker's queue and call count are
    // reset because one picker serves all tests.
    void init()
    {
        m_machine = std::make_unique<TestMachine>();
        m_app = AuthFlowSession::start(*m_machine);
        AuthFlowSession::click(*m_app, "signUpLink");
        QVERIFY(screen());
        g_picker->answers.clear();
        g_picker->calls = 0;
    }

    void cleanup()
    {
        // The app is released before the machine it was built from.
        m_app.reset();
        m_machine.reset();
    }

    void checksRunInOrderOnNext_data()
    {
        QTest::addColumn<QStringList>("values");   // name, email, phone, address, website, password, confirm
        QTest::addColumn<QStringList>("messages"); // the message under each field, in the same order

        // Seven characters, one more than the six-character minimum.
        const QString ok = QStringLiteral("secret1");
        // Every field is required except the website.
        QTest::newRow("all empty") << QStringList(7, QString())
                                   << QStringList{"Required", "Required", "Required", "Required",
                                                  "",         "Required", "Required"};
        QTest::newRow("e-mail without @")
            << QStringList{"Shop", "shop.example.com", "+1 555", "1 Main St", "", ok, ok}
            << QStringList{"", "Invalid email", "", "", "", "", ""};
        // Five characters fail the minimum, while the six of "secret1" elsewhere pass.
        QTest::newRow("five-character password")
            << QStringList{"Shop", "a@b.c", "+1 555", "1 Main St", "", "12345", "12345"}
            << QStringList{"", "", "", "", "", "Min 6 characters", ""};
        QTest::newRow("confirmation one character off")
            << QStringList{"Shop", "a@b.c", "+1 555", "1 Main St", "", ok, QStringLiteral("secret2")}
            << QStringList{"", "", "", "", "", "", "Passwords do not match"};
        // An empty confirmation reports Required, not a mismatch.
        QTest::newRow("empty confirmation says Required first")
            << QStringList{"Shop", "a@b.c", "+1 555", "1 Main St", "", ok, ""}
            << QStringList{"", "", "", "", "", "", "Required"};
        // The checks do not trim: a single space fills a required field, "@" alone passes the
        // e-mail check, and six spaces meet the minimum.
        QTest::newRow("spaces count as characters")
            << QStringList{" ", "@", " ", " ", "", "      ", "      "} << QStringList(7, QString());
        // A two-line address and a website without a scheme both pass.
        QTest::newRow("everything filled in")
            << QStringList{"Shop", "a@b.c", "+1 555", "1 Main St\nTown", "shop.example", ok, ok}
            << QStringList(7, QString());
    }

    void checksRunInOrderOnNext()
    {
        QFETCH(QStringList, values);
        QFETCH(QStringList, messages);
        fill(values);
        // A code request that would reach the service is held back: the answer is not this test's subject.
        QVERIFY(m_sim->setFault(QJsonObject{{QStringLiteral("path"), QStringLiteral("send-signup-otp")},
                                            {QStringLiteral("kind"), QStringLiteral("hang")}}));
        // Records every state the cubit emits from this point on.
        StateRecorder<AuthState> recorder(m_app->authCubit());
        AuthFlowSession::click(next());
        for (int i = 0; i < 7; ++i)
            QCOMPARE(field(kFields[i])->errorText(), messages[i]);
        // The form passes only when every expected message is empty.
        const bool passes =
            std::all_of(messages.begin(), messages.end(), [](const QString& m) { return m.isEmpty(); });
        if (passes) {
            // A passing form emits exactly one state, AuthLoading, and Next stays disabled while
            // the code request hangs.
            QCOMPARE(recorder.states.size(), 1);
            QVERIFY(std::holds_alternative<AuthLoading>(recorder.states[0]));
            QVERIFY(!next()->isEnabled());
        } else {
            // When a check fails, the short wait lets any stray state arrive before asserting that
            // none did.
            QTest::qWait(50);
            QVERIFY(recorder.states.isEmpty());
            QVERIFY(next()->isEnabled());
        }
        // Removes the hang so it cannot hold up the next row's request.
        m_sim->resetFaults();
    }

    void passwordFieldsKeepTheirText()
    {
        fill({"Shop", "a@b.c", "1", "x", "", "secret1", "secret1"});
        for (const char* name : {"passwordField", "confirmPasswordField"}) {
            auto* edit = AuthFlowSession::find<QLineEdit>(*m_app, name);
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            // Neither the accessible value nor the description may expose the password.
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
            QVERIFY(!iface->text(QAccessible::Value).contains(QStringLiteral("secret1")));
            QVERIFY(!iface->text(QAccessible::Description).contains(QStringLiteral("secret1")));
            // The sensitive-data hint asks input methods not to keep or predict the text.
            QVERIFY(edit->inputMethodHints().testFlag(Qt::ImhSensitiveData));

            // The eye shows the text, yet copying it is still refused.
            auto* eye =
                AuthFlowSession::find<QToolButton>(*m_app, QByteArray(name).append("Visibility").constData());
            QVERIFY(eye);
            // The toggle's accessible name starts with "Show " while the text is hidden and
            // switches to "Hide " once it is visible.
            QCOMPARE(eye->accessibleName().left(5), QStringLiteral("Show "));
            AuthFlowSession::click(eye);
            QCOMPARE(edit->echoMode(), QLineEdit::Normal);
            QVERIFY(edit->inputMethodHints().testFlag(Qt::ImhSensitiveData));
            QCOMPARE(eye->accessibleName().left(5), QStringLiteral("Hide "));
            // Preset so that an unchanged clipboard proves copy and cut did nothing; the unchanged
            // text proves cut removed nothing.
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            edit->setFocus();
            edit->selectAll();
            QTest::keySequence(edit, QKeySequence::Copy);
            QTest::keySequence(edit, QKeySequence::Cut);
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
            QCOMPARE(edit->text(), QStringLiteral("secret1"));
            AuthFlowSession::click(eye);
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
        }
        // The failed check's message describes a field, never its text.
        field("confirmPasswordField")->setText(QStringLiteral("secret2"));
        // Sets off the mismatch check so its message can be read from the accessible description.
        AuthFlowSession::click(next());
        auto* confirm = AuthFlowSession::find<QLineEdit>(*m_app, "confirmPasswordField");
        // The accessible description carries the error message, not the field's text.
        QCOMPARE(confirm->accessibleDescription(), QStringLiteral("Passwords do not match"));
    }

    void everyControlIsNamedAndReachable()
    {
        // On failure, the message lists the unnamed controls, separated by commas.
        QVERIFY2(controlsWithoutAccessibleName(m_app->window()).isEmpty(),
                 qPrintable(controlsWithoutAccessibleName(m_app->window()).join(u',')));
        const QStringList labels{"Business Name",    "Business Email",     "Business Phone",
                                 "Business Address", "Website (Optional)", "Password",
                                 "confirm password"};
        for (int i = 0; i < 7; ++i) {
            QWidget* editor = AuthFlowSession::find<QWidget>(*m_app, kFields[i]);
            QCOMPARE(editor->accessibleName(), labels[i]);
            // Each editor must accept focus from the Tab key.
            QVERIFY(editor->focusPolicy() & Qt::TabFocus);
        }
        auto* photo = AuthFlowSession::find<PhotoUploadField>(*m_app, "photoUploadField");
        // The photo field presents itself to assistive tools as a button.
        QCOMPARE(QAccessible::queryAccessibleInterface(photo)->role(), QAccessible::Button);
        QVERIFY(photo->focusPolicy() & Qt::TabFocus);
        // Tab from the address leaves the two-line field instead of typing a tab.
        auto* address = AuthFlowSession::find<QPlainTextEdit>(*m_app, "businessAddressField");
        QVERIFY(address->tabChangesFocus());
    }

    void photoPickerReplacesAndCancelKeeps()
    {
        auto* photo = AuthFlowSession::find<PhotoUploadField>(*m_app, "photoUploadField");
        QCOMPARE(photo->text(), QStringLiteral("Select photo"));
        const QString red = writeImage(QStringLiteral("red.png"), Qt::red);
        const QString blue = writeImage(QStringLiteral("blue.png"), Qt::blue);
        // Three picks in turn: red, a cancel, then blue.
        g_picker->answers = {red, QString(), blue};

        AuthFlowSession::click(photo);
        QCOMPARE(photo->photo(), std::optional<QString>(red));
        QCOMPARE(photo->text(), QStringLiteral("Photo selected"));
        photo->setFocus();
        // Space activates the field like a click; the picker returns an empty path, so red is
        // kept.
        QTest::keyClick(photo, Qt::Key_Space); // cancelled
        // The second call shows the picker was reached even though nothing changed.
        QCOMPARE(g_picker->calls, 2);
        QCOMPARE(photo->photo(), std::optional<QString>(red));
        AuthFlowSession::click(photo);
        QCOMPARE(photo->photo(), std::optional<QString>(blue));
        QTRY_VERIFY(photo->hasPreview()); // read and decoded off the GUI thread
    }

    // What the service would refuse is not taken: a message names the limit and the photo picked before
    // stays. A pipe or a device is refused from its status, never opened, so the window never waits.
    void photoPickerRefusesWhatCannotBeSent_data()
    {
        // kind selects what is placed at the picked path; message is the error text expected on
        // the message bar.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString notAFile =
            QStringLiteral("Only an image file of at most 2 MB can be sent as the photo");
        // 2×1024×1024 + 512×1024 = 2,621,440 bytes, which the message reports as 2.5 MB.
        QTest::newRow("over 2 MB") << "big"
                                   << QStringLiteral("The photo is 2.5 MB; the service accepts at most 2 MB");
        QTest::newRow("fifo") << "fifo" << notAFile;
        QTest::newRow("folder") << "folder" << notAFile;
        QTest::newRow("/dev/zero") << "/dev/zero" << notAFile;
    }

    void photoPickerRefusesWhatCannotBeSent()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QString path = m_files.filePath(kind + QStringLiteral(".png"));
        // Clears anything at the path so the object created below is the only thing there.
        QFile::remove(path);
        if (kind == QLatin1String("big")) {
            QFile big(path);
            // Extends an empty file to 2.5 MB without writing content.
            QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(2 * 1024 * 1024 + 512 * 1024));
        } else if (kind == QLatin1String("fifo")) {
            // An already existing path is accepted, in case mkfifo failed only because the fifo
            // was already there.
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 || QFileInfo(path).exists());
        } else if (kind == QLatin1String("folder")) {
            // A directory named "folder.png", so the extension alone cannot get it accepted.
            QVERIFY(QDir().mkpath(path));
        } else {
            // The device path is used as it is, outside the temporary directory.
            path = kind;
        }
        const QString green = writeImage(QStringLiteral("green.png"), Qt::green);
        // A valid green image first, then the path that must be refused.
        g_picker->answers = {green, path};
        auto* photo = AuthFlowSession::find<PhotoUploadField>(*m_app, "photoUploadField");
        AuthFlowSession::click(photo);
        QCOMPARE(photo->photo(), std::optional<QString>(green));

        AuthFlowSession::click(photo);
        // The picker was reached twice, yet the refused path was not taken.
        QCOMPARE(g_picker->calls, 2);
        QCOMPARE(photo->photo(), std::optional<QString>(green));
        // The refusal is reported on the window's message bar as an error.
        MessageBar* bar = MessageBar::current(m_app->window());
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(bar->kind(), MessageBar::Kind::Error);
        QCOMPARE(bar->text(), message);
        QTRY_VERIFY(photo->hasPreview()); // the preview of the photo kept
        // Only the fifo row is captured as a snapshot.
        if (kind == QLatin1String("fifo"))
            AuthFlowSession::snapshot(*m_app, QStringLiteral("signup_photo_refused"));
    }

    // The layout turns wide only above 1200: 1200 stays narrow and 1201 is wide.
    void wideWindowShowsDecorations_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("1200 is narrow") << 1200 << false;
        QTest::newRow("1201 is wide") << 1201 << true;
        QTest::newRow("1440") << 1440 << true;
        QTest::newRow("800") << 800 << false;
    }

    void wideWindowShowsDecorations()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        // Adds the current gap between the window and the screen widget. If the window is 1240 and
        // the screen 1200, asking for 1201 resizes the window to 1241.
        m_app->window()->resize(width + (m_app->window()->width() - screen()->width()), 820);
        // Retried because the new size reaches the screen only after the layout runs.
        QTRY_COMPARE(screen()->width(), width);
        QCOMPARE(screen()->isWideLayout(), wide);
        auto* back = AuthFlowSession::find<QToolButton>(*m_app, "signupBackButton");
        QCOMPARE(back->isVisible(), wide);
        const auto dots = screen()->findChildren<DotsPattern*>();
        // The screen has three DotsPattern children, visible only when wide and always 50×50.
        QCOMPARE(dots.size(), 3);
        for (const DotsPattern* d : dots) {
            QCOMPARE(d->isVisible(), wide);
            QCOMPARE(d->size(), QSize(50, 50));
        }
        // The form: 400 wide at most, keeping 350 (wide) or 24 (narrow) from the sides.
        QWidget* form = AuthFlowSession::find<QWidget>(*m_app, "signupForm");
        // The form's left edge in the sign-up screen's own coordinates.
        const int left = form->mapTo(screen(), QPoint(0, 0)).x();
        QVERIFY(form->width() <= 400);
        // On failure, the message shows the actual left edge.
        QVERIFY2(left >= (wide ? 350 : 24), qPrintable(QString::number(left)));
        AuthFlowSession::snapshot(*m_app, QStringLiteral("signup_%1").arg(width));
        // The back button is visible only when wide; clicking it leads back to sign-in.
        if (wide) {
            QVERIFY(back->accessibleName() == QStringLiteral("Back"));
            AuthFlowSession::click(back);
            QCOMPARE(m_app->route(), QStringLiteral("/login"));
        }
    }

    void refusedCodeShowsTheServiceMessageAndKeepsTheForm()
    {
        // An existing account, so the code request for its e-mail is refused with the service's
        // message.
        const SimProcess::Account taken = m_sim->createAccount();
        fill({"Shop", taken.email, "+1 555", "1 Main St", "", "secret1", "secret1"});
        AuthFlowSession::click(next());
        QTRY_VERIFY(MessageBar::current(m_app->window()));
        QCOMPARE(MessageBar::current(m_app->window())->text(),
                 QStringLiteral("This email is already registered."));
        QCOMPARE(MessageBar::current(m_app->window())->kind(), MessageBar::Kind::Error);
        QVERIFY(screen());
        QCOMPARE(field("businessEmailField")->text(), taken.email);
        QCOMPARE(field("passwordField")->text(), QStringLiteral("secret1"));
        // Retried because Next is enabled again only after the answer is handled.
        QTRY_VERIFY(next()->isEnabled());
    }

    void sentCodeOpensTheCodeScreenAndBackKeepsTheForm()
    {
        const QString email = QStringLiteral("back-and-forth@shop.test");
        fill({"Shop", email, "+1 555", "1 Main St", "", "secret1", "secret1"});
        AuthFlowSession::click(next());
        QTRY_VERIFY(qobject_cast<OtpVerificationScreen*>(m_app->navigator()->top()));
        // Depth 3 is sign-in, sign-up and the code screen.
        QCOMPARE(m_app->navigator()->depth(), 3);
        // Popping the code screen must reveal the same sign-up screen with its values kept.
        m_app->navigator()->pop();
        QVERIFY(screen());
        QCOMPARE(field("businessEmailField")->text(), email);
        QCOMPARE(field("businessNameField")->text(), QStringLiteral("Shop"));
    }

    // The sign-in link pushes a new sign-in screen rather than popping back, so the depth becomes
    // 3.
    void signInLinkPushesLogin()
    {
        AuthFlowSession::click(*m_app, "signInLink");
        QCOMPARE(m_app->route(), QStringLiteral("/login"));
        QCOMPARE(m_app->navigator()->depth(), 3);
    }

    void sharedPiecesLookAsSaid()
    {
        // The value contains markup that must be shown literally.
        DetailRow row(QStringLiteral("Email"), QStringLiteral("<b>a@b.c</b>"), nullptr);
        QCOMPARE(row.value(), QStringLiteral("<b>a@b.c</b>"));
        const auto labels = row.findChildren<QLabel*>();
        // The row's two labels must both be plain text, so markup in the value is never
        // interpreted.
        QCOMPARE(labels.size(), 2);
        for (const QLabel* label : labels)
            QCOMPARE(label->textFormat(), Qt::PlainText);
        const auto name = std::find_if(labels.begin(), labels.end(),
                                       [](const QLabel* l) { return l->text() == QStringLiteral("Email:"); });
        QVERIFY(name != labels.end());
        // The name label gets a colon and a fixed width.
        QCOMPARE((*name)->width(), DetailRow::kLabelWidth);
        DotsPattern dots(nullptr);
        QCOMPARE(dots.size(), QSize(50, 50));
        // The dots' colour alpha must be close to 0.25.
        QVERIFY(qAbs(dots.color().alphaF() - 0.25f) < 0.01f);
        // The pattern ignores mouse events, so clicks reach the widgets beneath it.
        QVERIFY(dots.testAttribute(Qt::WA_TransparentForMouseEvents));
    }
};

// Generates main and runs the private slots; the moc include is needed for the Q_OBJECT class
// declared in this file.
QTEST_MAIN(TestSignupScreen)
#include "tst_signup_screen.moc"
