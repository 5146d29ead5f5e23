// The profile page inside the running application, against the local service: what it shows of the
// signed-in user, the profile and photo updates, the password change, sign-out (also with no service) and
// account deletion, and what the password fields let out.
#include "blocs/home/home_cubit.h"
#include "blocs/profile/profile_cubit.h"
#include "blocs/splash/splash_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "core/platform/clipboard.h"
#include "core/platform/image_picker.h"
#include "core/platform/platform_services.h"
#include "core/provided_objects.h"
#include "repositories/local_repository.h"
#include "support/accessibility_audit.h"
#include "support/sim_process.h"
#include "support/test_app.h"
#include "support/wait.h"
#include "views/home/home_screen.h"
#include "views/profile/delete_account_dialog.h"
#include "views/profile/logout_dialog.h"
#include "views/profile/plan_badge.h"
#include "views/profile/profile_avatar.h"
#include "views/profile/profile_page.h"
#include "widgets/avatar_button.h"
#include "widgets/html_renderer.h"
#include "widgets/message_bar.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {
// The image picker of the test: answers with `path` (empty: the user cancelled).
class PickedImage : public ImagePicker
{
public:
    // Counts every call in `asked`, so a test can tell that one click on the camera button
    // consulted the picker exactly once, whether or not a path came back.
    QString pickImage(QWidget*) override
    {
        ++asked;
        return path;
    }
    // Set and reset by the tests, never by the page; init() clears both fields, because this
    // single picker is registered once and serves every test function.
    QString path;
    int asked = 0;
};

// Everything the application writes to the log while it lives, with all of its categories switched on.
class LogCapture
{
public:
    // Clears lines left by an earlier capture, switches on every level of every category under the
    // "tavri." prefix, and installs a handler that keeps the earlier handler so the destructor can
    // put it back; while the capture lives, messages go only into the list and are not passed on.
    LogCapture()
    {
        s_lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("tavri.*=true"));
        m_previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
                // Each line holds the category name, a space, then the message, so a search over a
                // line covers both.
                s_lines << QString::fromLatin1(context.category) + QLatin1Char(' ') + message;
            });
    }
    // Restores the earlier handler and drops the filter rules; the captured lines stay readable
    // through lines() afterwards.
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    static QStringList lines() { return s_lines; }

private:
    // Static, because the handler lambda captures nothing (it must convert to a plain
    // QtMessageHandler function pointer) and can reach only static storage.
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// With TAVRI_SNAPSHOT_DIR set, the test also writes what the page and its dialogs look like.
void snapshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (dir.isEmpty())
        return;
    QTest::qWait(300); // the layout settles first
    // The widget may be null when waitForDialog timed out.
    if (widget)
        widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
} // namespace

// Each test function gets its own service process, machine and application from init() and
// cleanup(); only the image picker lives across all of them.
class TestProfilePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheStoredUser_data();
    void showsTheStoredUser();
    void updateSendsEmptyFieldsAsNull();
    void photoUploadRefillsTheFields();
    void photoTheServiceWouldRefuseIsNotSent();
    void passwordChangeChecksThenSends();
    void signOutAsksFirst();
    void signOutWithoutServiceEndsOnSignIn();
    void deletionWithoutPasswordDoesNothing();
    void refusedDeletionKeepsTheSession();
    void deletionEndsOnSignIn();
    void passwordsStayPrivate();
    void everyControlHasAName();

private:
    // Signs in with a new account and opens the profile through the avatar.
    ProfilePage* openProfile(SimProcess::AccountFlags flags = {});
    // Searches the whole main window by object name; the default type lets find("...Button") stand
    // for a push button. On a miss it logs the name and returns nullptr, so the failing lookup
    // shows up in the output.
    template <typename T = QPushButton> T* find(const char* name) const
    {
        T* widget = m_app->window()->findChild<T*>(QLatin1String(name));
        if (!widget)
            qWarning() << "no widget named" << name;
        return widget;
    }
    // Polls with QTest::qWaitFor's default timeout until a dialog of type T exists and is visible;
    // on timeout it returns the last lookup, which may be nullptr or a dialog that is still
    // hidden, so callers check it.
    template <typename T> T* waitForDialog() const
    {
        T* dialog = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (dialog = m_app->window()->findChild<T*>()) && dialog->isVisible(); });
        return dialog;
    }
    // Gives an empty string when the bar is absent or hidden, so "no message shown" compares equal
    // to QString().
    QString message() const
    {
        MessageBar* bar = MessageBar::current(m_app->window());
        return bar && bar->isVisible() ? bar->text() : QString();
    }
    // Selecting everything first makes the typed keys replace what the field held instead of
    // appending to it; the keys arrive as real key events, as from a user.
    void type(const char* field, const QString& text)
    {
        auto* edit = find<QLineEdit>(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // True only when all four stores are empty: the stored secrets, the preference values, the
    // persisted preferences and the repository's token.
    bool sessionIsCleared() const
    {
        return m_machine->credentials.secrets.isEmpty() && m_machine->preferences.values.isEmpty() &&
               m_machine->preferences.persisted.isEmpty() && m_app->localRepository().getToken().isEmpty();
    }
    // Goes to the local service directly, not through the application. A sign-in counts only with
    // HTTP 200 and a body status of 1; a missing status reads as 0 and counts as refused.
    bool canSignIn(const QString& password) const
    {
        const SimProcess::Reply reply = m_sim->request(
            "POST", QStringLiteral("login"),
            QJsonObject{{QStringLiteral("email"), m_account.email}, {QStringLiteral("password"), password}});
        return reply.status == 200 && reply.object().value(QStringLiteral("status")).toInt() == 1;
    }

    // Destroyed in cleanup() in the order application, machine, service; m_sim may already be null
    // when a test stopped the service itself.
    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<TestMachine> m_machine;
    std::unique_ptr<TestApp> m_app;
    SimProcess::Account m_account;
    PickedImage* m_picker = nullptr;
};

// Runs once before every test function. The picker's ownership moves into PlatformServices, and
// m_picker keeps a borrowed pointer to it for all later tests.
void TestProfilePage::initTestCase()
{
    SplashCubit::setDelay(0ms);
    auto picker = std::make_unique<PickedImage>();
    m_picker = picker.get();
    PlatformServices::registerImagePicker(std::move(picker));
}

// Starts a fresh service process for each test function and fails with its output if it did not
// start; Apis::configure then points the application at that process's host and web address.
void TestProfilePage::init()
{
    m_sim = std::make_unique<SimProcess>();
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
    m_machine = std::make_unique<TestMachine>();
    m_picker->path.clear();
    m_picker->asked = 0;
}

// The application was built on *m_machine, so it goes first; resetting an already empty m_sim does
// nothing.
void TestProfilePage::cleanup()
{
    m_app.reset();
    m_machine.reset();
    m_sim.reset();
}

// A new account per call keeps tests from sharing service state. Returns nullptr when the sign-in
// route, the home route or a visible profile page never comes, so every caller wraps it in
// QVERIFY.
ProfilePage* TestProfilePage::openProfile(SimProcess::AccountFlags flags)
{
    m_account = m_sim->createAccount(flags);
    m_app = std::make_unique<TestApp>(*m_machine);
    if (!m_app->waitForRoute(QStringLiteral("/login")))
        return nullptr;
    m_app->submitLogin(m_account.email, QString::fromLatin1(SimProcess::kPassword));
    if (!m_app->waitForRoute(QStringLiteral("/home")))
        return nullptr;
    auto* home = qobject_cast<HomeScreen*>(m_app->navigator()->top());
    QTest::mouseClick(home->findChild<AvatarButton*>(), Qt::LeftButton);
    ProfilePage* page = nullptr;
    (void)QTest::qWaitFor(
        [&] { return (page = qobject_cast<ProfilePage*>(home->content())) && page->isVisible(); });
    return page;
}

// Four rows over the premium flag and the expiry value; only a premium user with a date gets the
// expiry line, so the "free with a date" row shows that the date is ignored without premium. The
// ISO value becomes the "Expires:" line written as abbreviated month, two-digit day and year.
void TestProfilePage::showsTheStoredUser_data()
{
    QTest::addColumn<bool>("premium");
    QTest::addColumn<QString>("expires"); // ISO date-time, or empty for none
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("expiryLine"); // empty: no line shown

    QTest::newRow("free") << false << QString() << "FREE PLAN" << QString();
    QTest::newRow("free with a date") << false << "2026-03-05T10:00:00.000Z"
                                      << "FREE PLAN" << QString();
    QTest::newRow("premium without a date") << true << QString() << "PREMIUM" << QString();
    QTest::newRow("premium until") << true << "2026-03-05T10:00:00.000Z"
                                   << "PREMIUM"
                                   << "Expires: Mar 05, 2026";
}

void TestProfilePage::showsTheStoredUser()
{
    QFETCH(bool, premium);
    QFETCH(QString, expires);
    QFETCH(QString, badge);
    QFETCH(QString, expiryLine);
    QVERIFY(openProfile());

    // The page starts from the stored user: change it, then open the page anew.
    User user = *m_app->localRepository().getUser();
    user.isPremium = premium;
    // Cleared first, so a row without a date leaves none behind rather than whatever the new
    // account carried.
    user.premiumExpiresAt.reset();
    if (!expires.isEmpty())
        user.premiumExpiresAt = DateTime(QDateTime::fromString(expires, Qt::ISODateWithMs));
    user.phone = QStringLiteral("+254700111222");
    // Waits for the save, so the page opened next reads the changed user.
    awaitTask(m_app->localRepository().saveUser(user));
    auto* home = qobject_cast<HomeScreen*>(m_app->navigator()->top());
    // The QPointer turns null once the old page is deleted, which is what the wait below relies
    // on.
    QPointer<QWidget> old = home->content();
    // Switching to the dashboard tab replaces the profile page; the avatar click then builds a new
    // one from the stored user.
    ProvidedObjects::of<HomeCubit>(home->content()).updateTab(HomeScreenType::dashboard);
    QTRY_VERIFY(!old); // the first page is gone: every widget found below is the new page's
    QTest::mouseClick(home->findChild<AvatarButton*>(), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<ProfilePage*>(home->content()));

    QCOMPARE(find<PlanBadge>("planBadge")->text(), badge);
    auto* expiry = find<QLabel>("premiumExpiry");
    QCOMPARE(expiry->isVisible(), !expiryLine.isEmpty());
    if (!expiryLine.isEmpty())
        QCOMPARE(expiry->text(), expiryLine);
    QCOMPARE(find<QLineEdit>("businessNameField")->text(), user.name);
    auto* email = find<QLineEdit>("businessEmailField");
    QCOMPARE(email->text(), user.email);
    QVERIFY(email->isReadOnly());
    QCOMPARE(find<QLineEdit>("businessPhoneField")->text(), QStringLiteral("+254700111222"));
    // A new account has neither address nor website.
    QCOMPARE(find<QPlainTextEdit>("businessAddressField")->toPlainText(), QString());
    QCOMPARE(find<QLineEdit>("websiteField")->text(), QString());
    // For a name starting with "amina", for example, the avatar shows "A".
    QCOMPARE(find<ProfileAvatar>("profileAvatar")->letter(), user.name.left(1).toUpper());
    // The data tag "premium until" gives a file named "profile_premium_until.png".
    snapshot(m_app->window(),
             QStringLiteral("profile_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
}

void TestProfilePage::updateSendsEmptyFieldsAsNull()
{
    QVERIFY(openProfile());
    type("businessNameField", QStringLiteral("Amina Traders"));
    type("businessPhoneField", QStringLiteral("+254711000111"));
    QTest::mouseClick(find("updateProfileButton"), Qt::LeftButton);
    // The service answers asynchronously, so the message is polled for.
    QTRY_COMPARE(message(), QStringLiteral("Profile updated successfully"));
    QCOMPARE(m_app->localRepository().getUser()->name, QStringLiteral("Amina Traders"));
    QCOMPARE(m_app->localRepository().getUser()->phone,
             std::optional<QString>(QStringLiteral("+254711000111")));

    // Emptied again: the service stores null, and so does this machine.
    find<QLineEdit>("businessPhoneField")->clear();
    QTest::mouseClick(find("updateProfileButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_app->localRepository().getUser()->phone);
    // The login answer carries the user as the service stored it, under data.user, so it shows
    // what the update really sent.
    const SimProcess::Reply me =
        m_sim->request("POST", QStringLiteral("login"),
                       QJsonObject{{"email", m_account.email}, {"password", SimProcess::kPassword}});
    const QJsonObject user = me.data().toObject().value(QStringLiteral("user")).toObject();
    QVERIFY(user.value(QStringLiteral("phone")).isNull());
    // The website was never filled, so it was sent as null as well.
    QVERIFY(user.value(QStringLiteral("website")).isNull());
    QCOMPARE(user.value(QStringLiteral("name")).toString(), QStringLiteral("Amina Traders"));

    // A name the service refuses: a red message with its text, the fields as typed.
    find<QLineEdit>("businessNameField")->clear();
    QTest::mouseClick(find("updateProfileButton"), Qt::LeftButton);
    QTRY_VERIFY(MessageBar::current(m_app->window()) &&
                MessageBar::current(m_app->window())->kind() == MessageBar::Kind::Error);
    QVERIFY2(message().contains(QStringLiteral("name")), qPrintable(message()));
    QCOMPARE(m_app->localRepository().getUser()->name, QStringLiteral("Amina Traders"));
}

void TestProfilePage::photoUploadRefillsTheFields()
{
    QVERIFY(openProfile());
    auto* camera = find<QToolButton>("uploadPhotoButton");

    // Cancelled: nothing happens.
    QTest::mouseClick(camera, Qt::LeftButton);
    QCOMPARE(m_picker->asked, 1);
    // A short wait gives any late message the chance to appear before checking that none did.
    QTest::qWait(100);
    QCOMPARE(message(), QString());

    // The directory and the photo in it are removed when the function returns.
    QTemporaryDir dir;
    m_picker->path = dir.filePath(QStringLiteral("photo.png"));
    // A 64 by 64 image; save picks PNG from the file extension.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(m_picker->path));
    // An edit left unsaved before the upload: after the upload the name field shows the stored
    // name again, not this text.
    type("businessNameField", QStringLiteral("Unsaved edit"));
    QTest::mouseClick(camera, Qt::LeftButton);
    QTRY_COMPARE(message(), QStringLiteral("Profile picture updated successfully"));
    QVERIFY(m_app->localRepository().getUser()->image);
    QCOMPARE(find<QLineEdit>("businessNameField")->text(), m_app->localRepository().getUser()->name);
    // Polled, as the avatar may show the uploaded photo only some time after the message.
    QTRY_VERIFY(find<ProfileAvatar>("profileAvatar")->hasPhoto());
    snapshot(m_app->window(), QStringLiteral("profile_with_photo"));
}

// A pipe picked as the photo is refused from its status: the window never waits on it, nothing is sent.
void TestProfilePage::photoTheServiceWouldRefuseIsNotSent()
{
    QVERIFY(openProfile());
    QTemporaryDir dir;
    m_picker->path = dir.filePath(QStringLiteral("photo.png"));
    // mkfifo makes a named pipe readable and writable by the owner only; reading it would block
    // until a writer appears, so the refusal is checked right after the click without any waiting.
    QVERIFY(::mkfifo(QFile::encodeName(m_picker->path).constData(), 0600) == 0);
    auto* camera = find<QToolButton>("uploadPhotoButton");
    QTest::mouseClick(camera, Qt::LeftButton);
    QCOMPARE(m_picker->asked, 1);
    QCOMPARE(message(), QStringLiteral("Only an image file of at most 2 MB can be sent as the photo"));
    QCOMPARE(MessageBar::current(m_app->window())->kind(), MessageBar::Kind::Error);
    // The button stays enabled because no upload began.
    QVERIFY(camera->isEnabled()); // no upload under way
    QVERIFY(!m_app->localRepository().getUser()->image);
}

// The checks before sending happen at the click itself: the messages are compared at once, with no
// polling, so no request can have been made.
void TestProfilePage::passwordChangeChecksThenSends()
{
    QVERIFY(openProfile());
    const QString old = QString::fromLatin1(SimProcess::kPassword);
    type("oldPasswordField", old);
    type("newPasswordField", QStringLiteral("brand-new-1"));
    QTest::mouseClick(find("changePasswordButton"), Qt::LeftButton);
    QCOMPARE(message(), QStringLiteral("Please fill all password fields"));

    type("confirmPasswordField", QStringLiteral("brand-new-2"));
    QTest::mouseClick(find("changePasswordButton"), Qt::LeftButton);
    QCOMPARE(message(), QStringLiteral("New passwords do not match"));
    // The mismatch sent nothing: the old password still signs in.
    QVERIFY(canSignIn(old));

    type("confirmPasswordField", QStringLiteral("brand-new-1"));
    QTest::mouseClick(find("changePasswordButton"), Qt::LeftButton);
    QTRY_COMPARE(message(), QStringLiteral("Password changed successfully"));
    // After a successful change all three fields are emptied.
    for (const char* field : {"oldPasswordField", "newPasswordField", "confirmPasswordField"})
        QCOMPARE(find<QLineEdit>(field)->text(), QString());
    QVERIFY(canSignIn(QStringLiteral("brand-new-1")));
    QVERIFY(!canSignIn(old));

    // A wrong current password: the service's message in red, the fields kept.
    type("oldPasswordField", QStringLiteral("not-the-password"));
    type("newPasswordField", QStringLiteral("another-1"));
    type("confirmPasswordField", QStringLiteral("another-1"));
    QTest::mouseClick(find("changePasswordButton"), Qt::LeftButton);
    QTRY_VERIFY(MessageBar::current(m_app->window()) &&
                MessageBar::current(m_app->window())->kind() == MessageBar::Kind::Error);
    QCOMPARE(find<QLineEdit>("newPasswordField")->text(), QStringLiteral("another-1"));
}

// The cancel button and Escape both close the dialog, leave the user on the home route and keep
// the session.
void TestProfilePage::signOutAsksFirst()
{
    QVERIFY(openProfile());
    QTest::mouseClick(find("logoutButton"), Qt::LeftButton);
    auto* dialog = waitForDialog<LogoutDialog>();
    QVERIFY(dialog);
    snapshot(dialog, QStringLiteral("profile_logout_dialog"));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_app->window()->findChild<LogoutDialog*>());
    QTest::mouseClick(find("logoutButton"), Qt::LeftButton);
    dialog = waitForDialog<LogoutDialog>();
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!m_app->window()->findChild<LogoutDialog*>());
    QCOMPARE(m_app->route(), QStringLiteral("/home"));
    QVERIFY(m_app->localRepository().isUserLoggedIn());

    const QString token = m_app->localRepository().getToken();
    // A secret put on the clipboard through the platform service during the session; after
    // sign-out the system clipboard is empty.
    PlatformServices::clipboard().setSecret(QStringLiteral("whk_copied-during-the-session"));
    QTest::mouseClick(find("logoutButton"), Qt::LeftButton);
    dialog = waitForDialog<LogoutDialog>();
    QTest::mouseClick(dialog->logoutButton(), Qt::LeftButton);
    QVERIFY(m_app->waitForRoute(QStringLiteral("/login")));
    // Only the sign-in route is left on the stack, so going back cannot return to home.
    QCOMPARE(m_app->navigator()->depth(), 1);
    QVERIFY(sessionIsCleared());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString()); // the copied token went with the session
    // The token no longer opens anything on the service.
    QCOMPARE(m_sim->request("GET", QStringLiteral("clients"), {}, token).status, 401);
}

void TestProfilePage::signOutWithoutServiceEndsOnSignIn()
{
    QVERIFY(openProfile());
    // A template preview drawn in the session, as the templates screen keeps it.
    const QString html = QStringLiteral("<p>Offer for <b>Jane Roe</b></p>");
    // A preview of a template; the same arguments again must give the cached image, which the
    // equal cacheKey below shows.
    const QImage preview = HtmlRenderer::renderPreview(html, 500, 0.65, QSize(325, 220));
    // A weak pointer, so holding it here does not keep the document alive.
    const std::weak_ptr<HtmlDocument> document = HtmlRenderer::document(html);
    QCOMPARE(HtmlRenderer::renderPreview(html, 500, 0.65, QSize(325, 220)).cacheKey(), preview.cacheKey());
    m_sim.reset(); // the service goes away
    QTest::mouseClick(find("logoutButton"), Qt::LeftButton);
    auto* dialog = waitForDialog<LogoutDialog>();
    QTest::keyClick(dialog, Qt::Key_Return); // "Logout" is the primary button
    QVERIFY(m_app->waitForRoute(QStringLiteral("/login")));
    QVERIFY(sessionIsCleared());
    // Nothing of it is kept: the document and the image are made again.
    QVERIFY(document.expired());
    // A different cacheKey means the image was drawn anew after the session ended.
    QVERIFY(HtmlRenderer::renderPreview(html, 500, 0.65, QSize(325, 220)).cacheKey() != preview.cacheKey());
}

void TestProfilePage::deletionWithoutPasswordDoesNothing()
{
    QVERIFY(openProfile());
    QTest::mouseClick(find("deleteAccountButton"), Qt::LeftButton);
    auto* dialog = waitForDialog<DeleteAccountDialog>();
    QVERIFY(dialog);
    // The dialog puts focus on its password field once it shows.
    QTRY_VERIFY(dialog->passwordField()->hasFocus());
    snapshot(dialog, QStringLiteral("profile_delete_dialog"));
    // With an empty password, Delete only closes the dialog: no message, no route change, and the
    // account still signs in.
    QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_app->window()->findChild<DeleteAccountDialog*>());
    // Gives a late message or route change time to show.
    QTest::qWait(200);
    QCOMPARE(message(), QString());
    QCOMPARE(m_app->route(), QStringLiteral("/home"));
    QVERIFY(canSignIn(QString::fromLatin1(SimProcess::kPassword)));
}

void TestProfilePage::refusedDeletionKeepsTheSession()
{
    QVERIFY(openProfile());
    QTest::mouseClick(find("deleteAccountButton"), Qt::LeftButton);
    auto* dialog = waitForDialog<DeleteAccountDialog>();
    QTest::keyClicks(dialog->passwordField(), QStringLiteral("wrong-password"));
    QTest::keyClick(dialog->passwordField(), Qt::Key_Return); // Enter presses "Delete Account"
    QTRY_VERIFY(MessageBar::current(m_app->window()) &&
                MessageBar::current(m_app->window())->kind() == MessageBar::Kind::Error);
    QCOMPARE(m_app->route(), QStringLiteral("/home"));
    QVERIFY(m_app->localRepository().isUserLoggedIn());
    // The session stays in both places, the repository and the stored secrets under "token", with
    // the same non-empty value.
    QCOMPARE(m_app->localRepository().getToken(),
             m_machine->credentials.secrets.value(QStringLiteral("token")));
    QVERIFY(!m_app->localRepository().getToken().isEmpty());
    QVERIFY(canSignIn(QString::fromLatin1(SimProcess::kPassword)));
}

void TestProfilePage::deletionEndsOnSignIn()
{
    QVERIFY(openProfile());
    QTest::mouseClick(find("deleteAccountButton"), Qt::LeftButton);
    auto* dialog = waitForDialog<DeleteAccountDialog>();
    QTest::keyClicks(dialog->passwordField(), QString::fromLatin1(SimProcess::kPassword));
    QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
    QVERIFY(m_app->waitForRoute(QStringLiteral("/login")));
    QVERIFY(sessionIsCleared());
    // The account is gone from the service, so its password no longer signs in.
    QVERIFY(!canSignIn(QString::fromLatin1(SimProcess::kPassword)));
}

// Typed passwords never reach the clipboard, what assistive technology reads, or the log (every category on).
void TestProfilePage::passwordsStayPrivate()
{
    QVERIFY(openProfile());
    const QString secret = QStringLiteral("Sup3r-Secret-Value");
    LogCapture log;
    // A marker: any copy out of a password field would replace it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    for (const char* name : {"oldPasswordField", "newPasswordField", "confirmPasswordField"}) {
        auto* field = find<QLineEdit>(name);
        type(name, secret);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QVERIFY(field->inputMethodHints().testFlag(Qt::ImhSensitiveData));
        // Copying is tried both through copy() and through the Ctrl+C shortcut.
        field->selectAll();
        field->copy();
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        // The field still holds the secret, so the checks below look at a field that really
        // contains it.
        QCOMPARE(field->text(), secret);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        // The field must have a name, yet neither the name nor any other text read aloud may
        // contain the secret.
        QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
        for (auto kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
            QVERIFY2(!accessible->text(kind).contains(secret), name);
        // A field may offer no text interface; when it does, its whole text is checked too.
        if (QAccessibleTextInterface* text = accessible->textInterface())
            QVERIFY2(!text->text(0, text->characterCount()).contains(secret), name);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    // Send them: a wrong current password, so the service refuses.
    QTest::mouseClick(find("changePasswordButton"), Qt::LeftButton);
    QTRY_VERIFY(MessageBar::current(m_app->window()) &&
                MessageBar::current(m_app->window())->kind() == MessageBar::Kind::Error);

    QTest::mouseClick(find("deleteAccountButton"), Qt::LeftButton);
    auto* dialog = waitForDialog<DeleteAccountDialog>();
    QTest::keyClicks(dialog->passwordField(), secret);
    dialog->passwordField()->selectAll();
    dialog->passwordField()->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog->passwordField());
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Password"));
    QVERIFY(!accessible->text(QAccessible::Value).contains(secret));
    // The QPointer turns null if the field is deleted along with the dialog.
    QPointer<QLineEdit> field = dialog->passwordField();
    QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(MessageBar::current(m_app->window()) &&
                MessageBar::current(m_app->window())->kind() == MessageBar::Kind::Error);
    QVERIFY(!field || field->text().isEmpty()); // released with the dialog

    QVERIFY(!LogCapture::lines().isEmpty()); // the requests were logged...
    for (const QString& line : LogCapture::lines())
        QVERIFY2(!line.contains(secret), qPrintable(line)); // ...without the password
}

// Each list of controls without an accessible name must be empty; each dialog is rejected before
// the next one opens.
void TestProfilePage::everyControlHasAName()
{
    ProfilePage* page = openProfile();
    QVERIFY(page);
    QCOMPARE(controlsWithoutAccessibleName(page), QStringList());
    QTest::mouseClick(find("deleteAccountButton"), Qt::LeftButton);
    auto* dialog = waitForDialog<DeleteAccountDialog>();
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());
    dialog->reject();
    QTest::mouseClick(find("logoutButton"), Qt::LeftButton);
    auto* logout = waitForDialog<LogoutDialog>();
    QCOMPARE(controlsWithoutAccessibleName(logout), QStringList());
    logout->reject();
}

QTEST_MAIN(TestProfilePage)
#include "tst_profile_page.moc"
