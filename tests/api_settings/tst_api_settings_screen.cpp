// The API settings screen against a real local service: reading, generating, replacing and copying the
// webhook token, and opening the online documentation.
#include "webhook_token_service.h"

#include "core/apis.h"
#include "core/event_bus.h"
#include "core/platform/platform_services.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "support/accessibility_audit.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/recording_clipboard.h"
#include "support/recording_url_opener.h"
#include "support/wait.h"
#include "views/api_settings/api_settings_screen.h"
#include "widgets/message_bar.h"
#include "widgets/value_field.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {
// With TAVRI_SCREENSHOT_DIR set, the test also writes what the screen looks like.
void saveScreenshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRI_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
} // namespace

class TestApiSettingsScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void generateThenRegenerateReplacesTheToken();
    void tokenOfTheAccountIsShownAndCopiedExactly();
    void failedGenerationKeepsTheOldToken();
    void failedReadOffersToGenerate();
    void closingDuringGenerationStaysQuiet();
    void documentationOpensOnlyWhenPossible_data();
    void documentationOpensOnlyWhenPossible();

private:
    ApiSettingsScreen* openScreen();
    // Looks up a named child of the root. When the child is missing it logs the name and returns
    // null, so a failing test shows which widget was not found.
    template <typename T = QAbstractButton> T* find(const char* name) const
    {
        auto* widget = m_root->findChild<T*>(QLatin1String(name));
        if (!widget)
            qWarning() << "no widget named" << name;
        return widget;
    }
    // The text of the message bar shown on the root, or an empty string when there is none.
    QString messageText() const
    {
        MessageBar* bar = MessageBar::current(m_root.get());
        return bar ? bar->text() : QString();
    }

    // A local token service, started again for each test, that can hold, fail or count reads and
    // generations.
    std::unique_ptr<WebhookTokenService> m_service;
    MemoryPreferencesStore m_preferences;
    FakeCredentialStore m_credentials;
    std::unique_ptr<LocalRepository> m_local;
    EventBus m_bus;
    std::unique_ptr<ServiceClient> m_client;
    std::unique_ptr<AuthRepository> m_auth;
    std::unique_ptr<QWidget> m_root;
    // The clipboard and the URL opener are owned by PlatformServices; these pointers are kept only
    // to read what they recorded.
    RecordingClipboard* m_clipboard = nullptr;
    RecordingUrlOpener* m_opener = nullptr;
};

void TestApiSettingsScreen::init()
{
    // A port of 0 would mean the service did not start. Apis is then pointed at the service over
    // plain http.
    m_service = std::make_unique<WebhookTokenService>();
    QVERIFY(m_service->port != 0);
    Apis::configure(m_service->hostAndPort(), QStringLiteral("http://"), m_service->webAddress());

    // Preferences and stored secrets are emptied so nothing carries over from the previous test.
    m_preferences.clear();
    m_credentials.secrets.clear();
    m_local = std::make_unique<LocalRepository>(m_preferences, m_credentials);
    waitFor(m_local->open());
    // This session token is what the service later receives as the Bearer authorization.
    waitFor(m_local->saveToken(QStringLiteral("session-token")));
    m_client = std::make_unique<ServiceClient>(*m_local, m_bus);
    m_auth = std::make_unique<AuthRepository>(*m_client, *m_local);

    auto clipboard = std::make_unique<RecordingClipboard>();
    m_clipboard = clipboard.get();
    PlatformServices::registerClipboard(std::move(clipboard));
    auto opener = std::make_unique<RecordingUrlOpener>();
    m_opener = opener.get();
    PlatformServices::registerUrlOpener(std::move(opener));

    m_root = std::make_unique<QWidget>();
    m_root->resize(900, 1000);
    // The screen's dependencies, the auth repository and the service client, are provided on the
    // root widget the screen is placed under.
    auto* provided = new ProvidedObjects(m_root.get());
    provided->provide(*m_auth);
    provided->provide(*m_client);
    new QVBoxLayout(m_root.get());
    m_root->layout()->setContentsMargins(0, 0, 0, 0);
}

void TestApiSettingsScreen::cleanup()
{
    // Objects are released in reverse order of dependency: the root with the screen first, then
    // the repositories and the client, and the service last.
    m_root.reset();
    m_auth.reset();
    m_client.reset();
    m_local.reset();
    m_service.reset();
}

ApiSettingsScreen* TestApiSettingsScreen::openScreen()
{
    // The screen is added to the root's layout and the root is shown. A window that is never
    // exposed only logs a warning.
    auto* screen = new ApiSettingsScreen(m_root.get());
    m_root->layout()->addWidget(screen);
    m_root->show();
    if (!QTest::qWaitForWindowExposed(m_root.get()))
        qWarning() << "window not exposed";
    return screen;
}

void TestApiSettingsScreen::generateThenRegenerateReplacesTheToken()
{
    // Holding reads keeps the first request unanswered, so the loading state can be checked.
    m_service->holdReads = true;
    auto* screen = openScreen();
    QTRY_VERIFY(m_service->heldRead.has_value());
    QVERIFY(find<QWidget>("tokenLoadingIndicator")->isVisible());
    QVERIFY(!find("generateTokenButton")->isVisible());
    saveScreenshot(m_root.get(), QStringLiteral("api_settings_loading"));
    // release sends the held answer. The account has no token yet, so the screen moves to the
    // no-token state.
    WebhookTokenService::release(m_service->heldRead);

    QTRY_VERIFY(!screen->state().loading);
    QCOMPARE(m_service->authorization, QByteArray("Bearer session-token"));
    QVERIFY(!find<QWidget>("tokenLoadingIndicator")->isVisible());
    QVERIFY(find<QLabel>("noTokenText")->isVisible());
    QCOMPARE(find<QLabel>("noTokenText")->text(), QStringLiteral("No API token generated yet"));
    auto* generate = find<QPushButton>("generateTokenButton");
    QVERIFY(generate->isVisible());
    QCOMPARE(generate->text(), QStringLiteral("Generate Token"));
    QVERIFY(!find("regenerateTokenButton")->isVisible());
    QVERIFY(!find<QLabel>("tokenWarning")->isVisible());
    saveScreenshot(m_root.get(), QStringLiteral("api_settings_no_token"));
    QCOMPARE(controlsWithoutAccessibleName(m_root.get()), QStringList{});

    // Generating: the button cannot be pressed a second time while the answer is outstanding.
    m_service->holdGenerations = true;
    // Two tokens are queued: the first for "Generate Token", the second for the later "Regenerate
    // Token".
    m_service->nextTokens = {QStringLiteral("whk_first_0123456789abcdef"),
                             QStringLiteral("whk_second_fedcba9876")};
    QTest::mouseClick(generate, Qt::LeftButton);
    QTRY_VERIFY(m_service->heldGeneration.has_value());
    QVERIFY(!generate->isEnabled());
    QCOMPARE(generate->text(), QStringLiteral("Generating..."));
    // The second click lands on a disabled button. The generation count checked below shows it
    // sent nothing.
    QTest::mouseClick(generate, Qt::LeftButton);
    saveScreenshot(m_root.get(), QStringLiteral("api_settings_generating"));
    // Holds are turned off before the release, so the later regeneration is answered straight
    // away.
    m_service->holdGenerations = false;
    WebhookTokenService::release(m_service->heldGeneration);

    // The token, "Regenerate Token" and the warning appear without reloading the screen.
    auto* token = find<ValueField>("tokenText");
    QTRY_COMPARE(token->text(), QStringLiteral("whk_first_0123456789abcdef"));
    QVERIFY(token->isVisible());
    QVERIFY(token->isReadOnly()); // selectable, shown as typed
    QVERIFY(!find<QLabel>("noTokenText")->isVisible());
    auto* regenerate = find<QPushButton>("regenerateTokenButton");
    QVERIFY(regenerate->isVisible());
    QVERIFY(regenerate->isEnabled());
    QCOMPARE(regenerate->text(), QStringLiteral("Regenerate Token"));
    QCOMPARE(find<QLabel>("tokenWarning")->text(),
             QStringLiteral("⚠️ Regenerating will invalidate the old token immediately"));
    QVERIFY(find<QLabel>("tokenWarning")->isVisible());
    QCOMPARE(messageText(), QStringLiteral("API token generated successfully"));
    QCOMPARE(m_service->generations, 1);
    // Still one read: the new token is shown from the generation's answer.
    QCOMPARE(m_service->reads, 1);
    // The generation request is sent with an empty JSON object as its body.
    QCOMPARE(m_service->generateBodies.value(0), QByteArray("{}"));
    saveScreenshot(m_root.get(), QStringLiteral("api_settings_token"));
    QCOMPARE(controlsWithoutAccessibleName(m_root.get()), QStringList{});

    // Regenerating asks nothing and replaces the shown token at once.
    QTest::mouseClick(regenerate, Qt::LeftButton);
    QTRY_COMPARE(token->text(), QStringLiteral("whk_second_fedcba9876"));
    QCOMPARE(m_service->generations, 2);
    QCOMPARE(m_service->reads, 1);
    // Every top-level widget is checked, and none of the dialogs among them is visible.
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QDialog*>(top) || !top->isVisible());
    // The screen's state holds the second token as well as showing it.
    QCOMPARE(screen->state().token, std::optional<QString>(QStringLiteral("whk_second_fedcba9876")));
}

void TestApiSettingsScreen::tokenOfTheAccountIsShownAndCopiedExactly()
{
    // Spaces and markup in the token check that it is shown and copied character for character.
    m_service->currentToken = QStringLiteral("whk_existing token with spaces <b>");
    auto* screen = openScreen();
    QTRY_VERIFY(!screen->state().loading);
    QCOMPARE(find<ValueField>("tokenText")->text(), QStringLiteral("whk_existing token with spaces <b>"));
    QVERIFY(find("regenerateTokenButton")->isVisible());

    QCOMPARE(find("copyTokenButton")->toolTip(), QStringLiteral("Copy token"));
    QTest::mouseClick(find("copyTokenButton"), Qt::LeftButton);
    QCOMPARE(m_clipboard->texts, QStringList{QStringLiteral("whk_existing token with spaces <b>")});
    // Marked as a secret, so clipboard managers keep it out of their history.
    QCOMPARE(m_clipboard->secrets, m_clipboard->texts);
    QCOMPARE(messageText(), QStringLiteral("Token copied to clipboard"));

    // Copied from the field itself, with the keys: a secret as well.
    auto* field = find<ValueField>("tokenText");
    field->setFocus();
    // Selecting positions 0 to 7 gives the first seven characters, "whk_exi".
    field->setSelection(0, 7);
    QTest::keySequence(field, QKeySequence::Copy);
    QCOMPARE(m_clipboard->secrets.last(), QStringLiteral("whk_exi"));
    // Every text copied so far was also marked as a secret.
    QCOMPARE(m_clipboard->secrets.size(), m_clipboard->texts.size());
    // And with the field's menu.
    field->setSelection(0, 3);
    const QPoint at(5, 5);
    // A keyboard-reason context-menu event at (5, 5) is sent straight to the field.
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &menuEvent);
    QMenu* menu = nullptr;
    // The menu is found as the active popup. QTRY_VERIFY retries until it has appeared.
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    QAction* copy = nullptr;
    // The action text is matched without its shortcut (after a tab) and without '&' mnemonics, so
    // a label such as "&Copy\tCtrl+C" still matches "Copy".
    for (QAction* action : menu->actions())
        if (action->text().section(u'\t', 0, 0).remove(u'&') == QLatin1String("Copy"))
            copy = action;
    QVERIFY(copy);
    copy->trigger();
    menu->close();
    // The selection from 0 to 3 was copied through copySelection as "whk".
    QCOMPARE(m_clipboard->secrets.last(), QStringLiteral("whk"));
    QCOMPARE(m_clipboard->secrets.size(), m_clipboard->texts.size());
}

void TestApiSettingsScreen::failedGenerationKeepsTheOldToken()
{
    m_service->currentToken = QStringLiteral("whk_old");
    auto* screen = openScreen();
    QTRY_VERIFY(!screen->state().loading);

    // Every generation now fails with status 500.
    m_service->failGenerateStatus = 500;
    auto* regenerate = find<QPushButton>("regenerateTokenButton");
    QTest::mouseClick(regenerate, Qt::LeftButton);
    QTRY_COMPARE(messageText(), QStringLiteral("Failed to generate token: Token service unavailable"));
    QCOMPARE(MessageBar::current(m_root.get())->kind(), MessageBar::Kind::Error);
    QCOMPARE(find<ValueField>("tokenText")->text(), QStringLiteral("whk_old"));
    // After the failure the button is enabled again with its idle label, and the state is no
    // longer generating.
    QVERIFY(regenerate->isEnabled());
    QCOMPARE(regenerate->text(), QStringLiteral("Regenerate Token"));
    QVERIFY(!screen->state().generating);

    // Copy still gives the token that is shown.
    QTest::mouseClick(find("copyTokenButton"), Qt::LeftButton);
    QCOMPARE(m_clipboard->text(), QStringLiteral("whk_old"));
}

void TestApiSettingsScreen::failedReadOffersToGenerate()
{
    // Reading the token fails with status 500.
    m_service->failReadStatus = 500;
    auto* screen = openScreen();
    QTRY_VERIFY(!screen->state().loading);
    QVERIFY(find<QLabel>("noTokenText")->isVisible());
    QVERIFY(find("generateTokenButton")->isVisible());
    // The failed read shows the no-token state and the generate button, with no message bar.
    QVERIFY(MessageBar::current(m_root.get()) == nullptr);

    // With no token, copying does nothing.
    screen->copyToken();
    // copyToken is called directly. With no token it records nothing and shows no message.
    QVERIFY(m_clipboard->texts.isEmpty());
    QVERIFY(MessageBar::current(m_root.get()) == nullptr);
}

void TestApiSettingsScreen::closingDuringGenerationStaysQuiet()
{
    // A QPointer becomes null when the screen is deleted, which the end of the test checks.
    QPointer<ApiSettingsScreen> screen = openScreen();
    QTRY_VERIFY(!screen->state().loading);
    m_service->holdGenerations = true;
    QTest::mouseClick(find("generateTokenButton"), Qt::LeftButton);
    QTRY_VERIFY(m_service->heldGeneration.has_value());

    // The screen is deleted while its generation request is still held by the service.
    delete screen.data();
    WebhookTokenService::release(m_service->heldGeneration);
    // Let the answer arrive; the screen's continuation must stop without touching it.
    QTest::qWait(300);
    // The screen stays gone and no message bar appeared for the late answer.
    QVERIFY(screen.isNull());
    QVERIFY(MessageBar::current(m_root.get()) == nullptr);
}

void TestApiSettingsScreen::documentationOpensOnlyWhenPossible_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("openable");

    // Three buttons, each run with an opener that can and one that cannot open the address, give
    // six rows. The first button is tested with no token on the account and the other two with a
    // token.
    for (const bool openable : {true, false}) {
        const char* suffix = openable ? " (openable)" : " (cannot open)";
        QTest::addRow("View API Documentation%s", suffix)
            << "viewApiDocumentationButton" << QString() << openable;
        QTest::addRow("View Documentation%s", suffix) << "viewDocumentationButton"
                                                      << "whk_t" << openable;
        QTest::addRow("View Full API Documentation%s", suffix) << "viewFullDocumentationButton"
                                                               << "whk_t" << openable;
    }
}

void TestApiSettingsScreen::documentationOpensOnlyWhenPossible()
{
    QFETCH(QString, button);
    QFETCH(QString, token);
    QFETCH(bool, openable);

    // An empty token column leaves the account without a token.
    if (!token.isEmpty())
        m_service->currentToken = token;
    // openable decides whether the recording opener opens the URLs it is asked to open.
    m_opener->openable = openable;
    auto* screen = openScreen();
    QTRY_VERIFY(!screen->state().loading);
    QTest::mouseClick(find(button.toLatin1().constData()), Qt::LeftButton);

    const QUrl expected(m_service->webAddress() + QStringLiteral("/webhook-api.html"));
    // Each button asks exactly once for the webhook-api.html page under the service's web address.
    // The page is opened only when the opener can open it.
    QCOMPARE(m_opener->asked, QList<QUrl>{expected});
    QCOMPARE(m_opener->opened, openable ? QList<QUrl>{expected} : QList<QUrl>{});
}

QTEST_MAIN(TestApiSettingsScreen)
#include "tst_api_settings_screen.moc"
