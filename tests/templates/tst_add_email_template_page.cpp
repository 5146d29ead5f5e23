// The e-mail template editor against a real local service: initial texts, the gallery and the preset
// preview, placeholder insertion, the code/preview switch, and saving (checks, request, success, failure,
// a page closed while it saves).
#include "blocs/templates/template_editor_cubit.h"
#include "core/apis.h"
#include "core/event_bus.h"
#include "core/navigator.h"
#include "models/email_template_presets.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "repositories/template_repository.h"
#include "support/accessibility_audit.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/test_http_server.h"
#include "support/wait.h"
#include "views/templates/add_email_template_page.h"
#include "views/templates/code_preview_switch.h"
#include "views/templates/email_template_form.h"
#include "views/templates/html_code_editor.h"
#include "views/templates/html_preview.h"
#include "views/templates/icon_text_field.h"
#include "views/templates/placeholders_sidebar.h"
#include "views/templates/preset_card.h"
#include "views/templates/template_gallery_dialog.h"
#include "views/templates/template_preview_dialog.h"
#include "widgets/app_style.h"
#include "widgets/html_view.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// Registers Template with the meta-type system so that QFETCH can carry it as a data column in
// initialTexts_data.
Q_DECLARE_METATYPE(Template)

namespace {
// Writes a PNG of widget into TAVRI_SNAPSHOT_DIR only when that variable is set. processEvents
// runs first so that pending layouts settle before the grab.
void saveSnapshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (dir.isEmpty() || !widget)
        return;
    QCoreApplication::processEvents();
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The JSON body the scripted server sends back after a save; only id and name vary between calls.
QByteArray templateAnswer(qint64 id, const QString& name)
{
    QJsonObject json;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("user_id"), 7);
    json.insert(QStringLiteral("type"), QStringLiteral("Email"));
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("message"), QStringLiteral("text"));
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// Builds the template that the edit tests open. Its id is always 5, so an update goes to
// /api/templates/5. The subject defaults to Hello and can be std::nullopt to test a template
// without one.
Template emailTemplate(const QString& message, std::optional<QString> htmlBody,
                       std::optional<QString> subject = QStringLiteral("Hello"))
{
    Template t;
    t.id = 5;
    t.userId = 7;
    t.type = QStringLiteral("Email");
    t.name = QStringLiteral("Promo");
    t.message = message;
    t.subject = std::move(subject);
    t.htmlBody = std::move(htmlBody);
    return t;
}

// Returns the text of the message bar shown for anchor, or an empty string when there is none, so
// a comparison fails with a readable value.
QString messageText(QWidget* anchor)
{
    MessageBar* bar = MessageBar::current(anchor);
    return bar ? bar->text() : QString();
}

// Returns the first visible top-level widget of type T, or null. The dialog tests use it to see
// whether a gallery or preview window is still open, including one opened again after an earlier
// one closed.
template <typename T> T* visibleTopLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* typed = qobject_cast<T*>(widget); typed && typed->isVisible())
            return typed;
    }
    return nullptr;
}

// Searches every PresetCard below root for one whose preset title matches, and returns null when
// none does.
PresetCard* cardTitled(QWidget* root, const QString& title)
{
    for (PresetCard* card : root->findChildren<PresetCard*>()) {
        if (card->preset().title == title)
            return card;
    }
    return nullptr;
}

// Clicks the gallery's tab with that label.
void showTab(TemplateGalleryDialog* gallery, const QString& label)
{
    QTabBar* bar = gallery->tabs()->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) == label) {
            // Clicking the centre of the tab's rectangle goes through the tab bar's own mouse
            // handling, as a user's click would.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            return;
        }
    }
    // QFAIL records the failure and returns from this helper only; the caller then goes on with
    // whichever tab is current.
    QFAIL(qPrintable(QStringLiteral("no tab ") + label));
}
} // namespace

// The Qt Test case for AddEmailTemplatePage. init and cleanup give each test function a fresh
// server, session, bus, repository and window with a navigator, so no scripts, requests or pages
// carry over between functions.
class TestAddEmailTemplatePage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialTexts_data();
    void initialTexts();
    void galleryLoadsNewsletter();
    void useThisTemplateFromThankYouPreview();
    void appointmentReminderPreviewShowsSamples();
    void placeholderInsertion();
    void previewSwitch();
    void requiredFieldsStopBeforeAnyRequest();
    void emptyHtmlRefusedBeforeAnyRequest();
    void successPopsAndShowsTheBar_data();
    void successPopsAndShowsTheBar();
    void failureKeepsTheInput();
    void savingShowsBusyIgnoresSecondPressAndSurvivesClosing();
    void everyControlHasAName();

private:
    // Pushes a new page, editing templ when it is given, and returns the page after one round of
    // events.
    AddEmailTemplatePage* pushPage(std::optional<Template> templ = std::nullopt);
    void fillForm(AddEmailTemplatePage* page, const QString& name, const QString& subject,
                  const QString& html);

    // Each member is a unique_ptr so that cleanup can destroy them in a set order and init can
    // rebuild them for every test function.
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<MemoryPreferencesStore> m_preferences;
    std::unique_ptr<FakeCredentialStore> m_credentials;
    std::unique_ptr<LocalRepository> m_local;
    std::unique_ptr<EventBus> m_bus;
    std::unique_ptr<ServiceClient> m_service;
    std::unique_ptr<TemplateRepository> m_repository;
    std::unique_ptr<QWidget> m_window;
    Navigator* m_navigator = nullptr;
};

void TestAddEmailTemplatePage::init()
{
    // A new server per test brings a fresh port, an empty request log and no scripts.
    // configureApis points the endpoint table at it before any client is built.
    m_server = std::make_unique<TestHttpServer>();
    m_server->configureApis();
    m_preferences = std::make_unique<MemoryPreferencesStore>();
    m_credentials = std::make_unique<FakeCredentialStore>();
    m_local = std::make_unique<LocalRepository>(*m_preferences, *m_credentials);
    awaitTask(m_local->open());
    // The session holds a token before the service client is built over it.
    awaitTask(m_local->saveToken(QStringLiteral("token-1")));
    m_bus = std::make_unique<EventBus>();
    m_service = std::make_unique<ServiceClient>(*m_local, *m_bus);
    m_repository = std::make_unique<TemplateRepository>(*m_service);

    m_window = std::make_unique<QWidget>();
    m_window->resize(1280, 800);
    m_window->setStyleSheet(AppStyle::sheet());
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(m_window.get());
    layout->addWidget(m_navigator);
    // A plain page under the editor gives the stack depth 1 to return to, so tests can check that
    // saving or Back pops back to it.
    auto* below = new QLabel(QStringLiteral("Templates"));
    m_navigator->push(below, QStringLiteral("/home"));
    m_window->show();
    // A QVERIFY failure in init fails the current test function when the window never appears.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestAddEmailTemplatePage::cleanup()
{
    // Teardown runs in the reverse of the build order. The window and its pages go first, so no
    // page outlives the repository, service, bus or session. The server goes last.
    m_window.reset();
    m_repository.reset();
    m_service.reset();
    m_bus.reset();
    m_local.reset();
    m_server.reset();
}

AddEmailTemplatePage* TestAddEmailTemplatePage::pushPage(std::optional<Template> templ)
{
    // Each page gets its own TemplateEditorCubit over the shared repository.
    auto* page =
        new AddEmailTemplatePage(std::move(templ), new TemplateEditorCubit(*m_repository), m_navigator);
    m_navigator->push(page);
    // One round of events lets the page lay out and show before the test inspects it.
    QCoreApplication::processEvents();
    return page;
}

void TestAddEmailTemplatePage::fillForm(AddEmailTemplatePage* page, const QString& name,
                                        const QString& subject, const QString& html)
{
    // Writes the three inputs directly instead of typing them; the html goes in through the
    // editor's setCode.
    page->form()->nameField()->field()->setText(name);
    page->form()->subjectField()->field()->setText(subject);
    page->form()->editor()->setCode(html);
}

void TestAddEmailTemplatePage::initialTexts_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<Template>("templ");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("subject");

    // For a new page the Template value is ignored because editing is false, and every text starts
    // empty.
    QTest::newRow("new") << false << Template{} << ""
                         << "";
    QTest::newRow("html body with markup")
        << true << emailTemplate("Hi", QStringLiteral("<p>Hi</p>")) << "<p>Hi</p>"
        << "Hello";
    // An html body without markup is not shown; the editor opens with the plain message instead.
    QTest::newRow("html body without markup opens the message")
        << true << emailTemplate("Plain message", QStringLiteral("just text")) << "Plain message"
        << "Hello";
    // Without any html body, the editor likewise falls back to the message.
    QTest::newRow("no html body") << true << emailTemplate("Only message", std::nullopt) << "Only message"
                                  << "Hello";
    // A missing subject shows as an empty field while the html body still loads.
    QTest::newRow("no subject") << true << emailTemplate("m", QStringLiteral("<b>x</b>"), std::nullopt)
                                << "<b>x</b>"
                                << "";
}

void TestAddEmailTemplatePage::initialTexts()
{
    QFETCH(bool, editing);
    QFETCH(Template, templ);
    QFETCH(QString, html);
    QFETCH(QString, subject);
    // The row's template is passed only when editing, so the "new" row opens a page with no
    // template at all.
    AddEmailTemplatePage* page = pushPage(editing ? std::optional<Template>(templ) : std::nullopt);
    QCOMPARE(page->isEdit(), editing);
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("pageTitle"))->text(),
             editing ? QStringLiteral("Edit Email Template") : QStringLiteral("Create Email Template"));
    QCOMPARE(page->saveButton()->text(), editing ? QStringLiteral("Update") : QStringLiteral("Save"));
    QCOMPARE(page->form()->name(), editing ? QStringLiteral("Promo") : QString());
    QCOMPARE(page->form()->subject(), subject);
    QCOMPARE(page->form()->html(), html);
    // Every page opens in code mode with the editor visible, whatever it has loaded.
    QVERIFY(!page->form()->isPreview());
    QVERIFY(page->form()->editor()->isVisible());
    QCOMPARE(page->form()->editor()->placeholderText(),
             QStringLiteral("<h2>Your email content here...</h2>"));
    // Only the new page is snapshotted, so a single picture covers the empty form.
    if (!editing)
        saveSnapshot(m_window.get(), QStringLiteral("email_page_code"));
}

void TestAddEmailTemplatePage::galleryLoadsNewsletter()
{
    AddEmailTemplatePage* page = pushPage(emailTemplate("old", QStringLiteral("<p>old</p>")));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("browseTemplatesButton")), Qt::LeftButton);
    // The gallery is found as a child of the page.
    auto* gallery = page->findChild<TemplateGalleryDialog*>();
    QVERIFY(gallery);
    QTRY_VERIFY(gallery->isVisible());
    // The gallery opens at a fixed 800 by 600.
    QCOMPARE(gallery->size(), QSize(800, 600));
    QTabBar* tabs = gallery->tabs()->tabBar();
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Appointments"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Notifications"));
    saveSnapshot(gallery, QStringLiteral("email_gallery"));

    showTab(gallery, QStringLiteral("Marketing"));
    // The Marketing tab's content widget, in which the cards are searched.
    QWidget* page2 = gallery->tabs()->currentWidget();
    PresetCard* newsletter = cardTitled(page2, QStringLiteral("Newsletter"));
    QVERIFY(newsletter && newsletter->isVisible());
    // Cells are half the width (less the gap) and 1.5 times as wide as tall.
    PresetCard* offer = cardTitled(page2, QStringLiteral("Special Offer"));
    // Example: cards 300 pixels wide put the second card at an x offset of 316 from the first. The
    // next check then allows a height of 199 to 201.
    QCOMPARE(newsletter->x() - offer->x(), offer->width() + 16);
    QVERIFY(qAbs(offer->width() - 1.5 * offer->height()) <= 1.5);
    saveSnapshot(gallery, QStringLiteral("email_gallery_marketing"));
    QTest::mouseClick(newsletter, Qt::LeftButton);

    QTRY_VERIFY(!gallery || !gallery->isVisible());
    QCOMPARE(m_navigator->top(), page);
    // Choosing a card fills name, subject and html from that preset. The html must match preset 3,
    // the entry that carries the Newsletter title.
    QCOMPARE(page->form()->name(), QStringLiteral("Newsletter"));
    QCOMPARE(page->form()->subject(), QStringLiteral("{{business_name}} - Monthly Newsletter"));
    QCOMPARE(page->form()->html(), EmailTemplatePresets::all().at(3).html);
    QCOMPARE(messageText(page), QStringLiteral("Loaded template: Newsletter"));
    // Still an edit of the same template.
    QCOMPARE(page->saveButton()->text(), QStringLiteral("Update"));

    // Enter on a focused card chooses it too.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("browseTemplatesButton")), Qt::LeftButton);
    // The reopened gallery is looked up among the visible top-level windows and used from here on.
    QTRY_VERIFY(visibleTopLevel<TemplateGalleryDialog>());
    gallery = visibleTopLevel<TemplateGalleryDialog>();
    PresetCard* reminder =
        cardTitled(gallery->tabs()->currentWidget(), QStringLiteral("Appointment Reminder"));
    // The Return key reaches the card only when it has focus. The reopened gallery's current tab
    // holds the Appointment Reminder card.
    reminder->setFocus();
    QTest::keyClick(reminder, Qt::Key_Return);
    // QTRY_COMPARE allows the choice to land after queued events.
    QTRY_COMPARE(page->form()->name(), QStringLiteral("Appointment Reminder"));
    QTRY_VERIFY(!visibleTopLevel<TemplateGalleryDialog>());
}

void TestAddEmailTemplatePage::useThisTemplateFromThankYouPreview()
{
    AddEmailTemplatePage* page = pushPage();
    // openGallery returns the dialog itself, instead of going through the browse button as the
    // previous test does.
    TemplateGalleryDialog* gallery = page->openGallery();
    QTRY_VERIFY(gallery->isVisible());
    showTab(gallery, QStringLiteral("Follow-up"));
    PresetCard* thanks = cardTitled(gallery->tabs()->currentWidget(), QStringLiteral("Thank You"));
    QVERIFY(thanks);
    QCOMPARE(thanks->previewButton()->toolTip(), QStringLiteral("Preview"));
    QTest::mouseClick(thanks->previewButton(), Qt::LeftButton);
    // The preview is a child of the gallery, so it is looked up there.
    auto* preview = gallery->findChild<TemplatePreviewDialog*>();
    QVERIFY(preview);
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(preview->size(), QSize(700, 600));
    // Use this template closes both dialogs and loads preset 4 into the page.
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("useTemplateButton")), Qt::LeftButton);

    QTRY_VERIFY(!visibleTopLevel<TemplatePreviewDialog>());
    QTRY_VERIFY(!visibleTopLevel<TemplateGalleryDialog>());
    QCOMPARE(m_navigator->top(), page);
    // Depth 2 is the placeholder page plus this editor, so neither dialog was pushed on the
    // navigator.
    QCOMPARE(m_navigator->depth(), 2);
    QCOMPARE(page->form()->name(), QStringLiteral("Thank You"));
    QCOMPARE(page->form()->subject(), QStringLiteral("Thank You for Choosing {{business_name}}"));
    QCOMPARE(page->form()->html(), EmailTemplatePresets::all().at(4).html);
    QCOMPARE(messageText(page), QStringLiteral("Loaded template: Thank You"));

    // Closing a preview leaves the gallery open.
    gallery = page->openGallery();
    QTRY_VERIFY(gallery->isVisible());
    // openPreview shows preset 1 directly, without clicking its card.
    gallery->openPreview(EmailTemplatePresets::all().at(1));
    auto* second = gallery->findChild<TemplatePreviewDialog*>();
    QTRY_VERIFY(second && second->isVisible());
    // The close button closes only the preview. Escape on the gallery then closes it without
    // touching the form, which still holds Thank You.
    QTest::mouseClick(second->findChild<QToolButton*>(QStringLiteral("previewCloseButton")), Qt::LeftButton);
    QTRY_VERIFY(!visibleTopLevel<TemplatePreviewDialog>());
    QVERIFY(gallery->isVisible());
    QTest::keyClick(gallery, Qt::Key_Escape);
    QTRY_VERIFY(!visibleTopLevel<TemplateGalleryDialog>());
    QCOMPARE(page->form()->name(), QStringLiteral("Thank You"));
}

void TestAddEmailTemplatePage::appointmentReminderPreviewShowsSamples()
{
    AddEmailTemplatePage* page = pushPage();
    TemplateGalleryDialog* gallery = page->openGallery();
    QTRY_VERIFY(gallery->isVisible());
    PresetCard* reminder =
        cardTitled(gallery->tabs()->currentWidget(), QStringLiteral("Appointment Reminder"));
    QTest::mouseClick(reminder->previewButton(), Qt::LeftButton);
    auto* preview = gallery->findChild<TemplatePreviewDialog*>();
    QTRY_VERIFY(preview && preview->isVisible());

    // In the preview body, placeholders are replaced by sample values, so no "{{" remains. The
    // subject label keeps the raw placeholder, as plain text.
    const QString body = preview->bodyView()->html();
    QVERIFY(body.contains(QStringLiteral("Jan 25, 2026")));
    QVERIFY(body.contains(QStringLiteral("Dear John Doe,")));
    QVERIFY(body.contains(QStringLiteral("10:00 AM")));
    QVERIFY(!body.contains(QStringLiteral("{{")));
    auto* subject = preview->findChild<QLabel*>(QStringLiteral("previewSubject"));
    QCOMPARE(subject->text(), QStringLiteral("Reminder: Your Appointment on {{appoint_date}}"));
    // PlainText stops any markup in a subject from being rendered.
    QCOMPARE(subject->textFormat(), Qt::PlainText);
    QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("previewTitle"))->text(),
             QStringLiteral("Appointment Reminder"));
    QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("previewDescription"))->text(),
             QStringLiteral("Professional appointment reminder with details"));
    saveSnapshot(preview, QStringLiteral("email_preset_preview"));

    // Escape closes only the preview; Enter in the preview uses the preset.
    QTest::keyClick(preview, Qt::Key_Escape);
    QTRY_VERIFY(!visibleTopLevel<TemplatePreviewDialog>());
    QVERIFY(gallery->isVisible());
    // Preset 7 opens in a new preview, and Return in it picks that preset, whose name then fills
    // the form.
    gallery->openPreview(EmailTemplatePresets::all().at(7));
    QTRY_VERIFY(visibleTopLevel<TemplatePreviewDialog>());
    QTest::keyClick(visibleTopLevel<TemplatePreviewDialog>(), Qt::Key_Return);
    QTRY_COMPARE(page->form()->name(), QStringLiteral("Payment Receipt"));
    QTRY_VERIFY(!visibleTopLevel<TemplateGalleryDialog>());
}

void TestAddEmailTemplatePage::placeholderInsertion()
{
    AddEmailTemplatePage* page = pushPage();
    HtmlCodeEditor* editor = page->form()->editor();
    const QList<QPushButton*> buttons =
        page->sidebar()->findChildren<QPushButton*>(QStringLiteral("placeholderButton"));
    QStringList labels;
    for (QPushButton* button : buttons)
        labels.append(button->text());
    // The sidebar has one button per placeholder, in the order of
    // EmailTemplatePresets::placeholders().
    QCOMPARE(labels, EmailTemplatePresets::placeholders());
    QCOMPARE(page->sidebar()->width(), 300);
    QCOMPARE(page->sidebar()->findChild<QLabel*>(QStringLiteral("tipsText"))->text(),
             QStringLiteral("• Placeholders will be replaced with actual values when sending\n\n"
                            "• Use formatting tools to make your email look professional\n\n"
                            "• Preview your email before sending to clients"));
    // Clicks each button whose label equals placeholder.
    const auto press = [&buttons](const QString& placeholder) {
        for (QPushButton* button : buttons) {
            if (button->text() == placeholder)
                QTest::mouseClick(button, Qt::LeftButton);
        }
    };

    // No cursor yet: at the end.
    editor->setCode(QStringLiteral("<p>Hi </p>"));
    press(QStringLiteral("{{client_name}}"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("<p>Hi </p>{{client_name}}"));
    // The cursor ends right after the inserted text: "<p>Hi </p>" is 10 characters and
    // "{{client_name}}" is 15, so position 25.
    QCOMPARE(editor->textCursor().position(), editor->toPlainText().size());
    QVERIFY(!editor->textCursor().hasSelection());

    // At the cursor.
    editor->setCode(QStringLiteral("<p>Hi </p>"));
    // With focus and a cursor placed, insertion happens at the cursor. Position 6 is just after
    // "<p>Hi ".
    editor->setFocus();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(6);
    editor->setTextCursor(cursor);
    press(QStringLiteral("{{client_name}}"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("<p>Hi {{client_name}}</p>"));
    // The cursor moves past the 15 inserted characters to position 21.
    QCOMPARE(editor->textCursor().position(), 6 + 15);

    // In place of the selection.
    editor->setFocus();
    // Positions 3 to 5 select "Hi". "{{tiny_url}}", 12 characters long, replaces the selection,
    // leaving the cursor at 15 with nothing selected.
    cursor.setPosition(3);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    press(QStringLiteral("{{tiny_url}}"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("<p>{{tiny_url}} {{client_name}}</p>"));
    QCOMPARE(editor->textCursor().position(), 3 + 12);
    QVERIFY(!editor->textCursor().hasSelection());

    // Loading a preset drops the cursor again: the next insertion goes to the end.
    page->loadPreset(EmailTemplatePresets::all().at(0));
    press(QStringLiteral("{{appoint_time}}"));
    QVERIFY(editor->toPlainText().endsWith(QStringLiteral("</p>\n{{appoint_time}}")));
}

void TestAddEmailTemplatePage::previewSwitch()
{
    AddEmailTemplatePage* page = pushPage();
    EmailTemplateForm* form = page->form();
    QTest::mouseClick(form->modeSwitch()->previewButton(), Qt::LeftButton);
    QVERIFY(form->isPreview());
    QVERIFY(!form->editor()->isVisible());
    QVERIFY(form->preview()->isVisible());
    // An empty editor shows the "No content" label instead of a rendered view.
    QVERIFY(form->preview()->isEmptyShown());
    auto* empty = form->preview()->findChild<QLabel*>(QStringLiteral("noContentText"));
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->text(), QStringLiteral("No content to preview"));
    // The preview box has a fixed height of 500 pixels.
    QCOMPARE(form->findChild<QWidget*>(QStringLiteral("previewBox"))->height(), 500);

    QTest::mouseClick(form->modeSwitch()->codeButton(), Qt::LeftButton);
    // Whitespace-only code also counts as empty for the preview.
    form->editor()->setCode(QStringLiteral("  \n\t "));
    QTest::mouseClick(form->modeSwitch()->previewButton(), Qt::LeftButton);
    QVERIFY(form->preview()->isEmptyShown());

    // Loading preset 6 while in preview mode renders its html at once, with no switch back to
    // code.
    page->loadPreset(EmailTemplatePresets::all().at(6));
    QVERIFY(!form->preview()->isEmptyShown());
    QCOMPARE(form->preview()->view()->html(), EmailTemplatePresets::all().at(6).html);
    QVERIFY(form->preview()->view()->isVisible());
    saveSnapshot(m_window.get(), QStringLiteral("email_page_preview"));

    // Inserting while the preview shows redraws it.
    const QList<QPushButton*> buttons =
        page->sidebar()->findChildren<QPushButton*>(QStringLiteral("placeholderButton"));
    // The first placeholder button is "{{appoint_date}}". With no editor cursor it is appended at
    // the end, and the shown preview follows.
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    QVERIFY(form->preview()->view()->html().endsWith(QStringLiteral("{{appoint_date}}")));

    QTest::mouseClick(form->modeSwitch()->codeButton(), Qt::LeftButton);
    QVERIFY(form->editor()->isVisible());
    QVERIFY(!form->preview()->isVisible());
}

void TestAddEmailTemplatePage::requiredFieldsStopBeforeAnyRequest()
{
    AddEmailTemplatePage* page = pushPage();
    fillForm(page, QString(), QStringLiteral(" "), QStringLiteral("<p>x</p>"));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QVERIFY(page->form()->nameField()->isErrorShown());
    QVERIFY(!page->form()->subjectField()->isErrorShown()); // a space counts
    QVERIFY(page->form()->nameField()->findChild<QLabel*>(QStringLiteral("requiredText"))->isVisible());
    // The pause gives any request that might have been sent time to reach the server before the
    // log is checked.
    QTest::qWait(100);
    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(m_navigator->top(), page);

    // The line follows the typing after a failed check.
    QTest::keyClicks(page->form()->nameField()->field(), QStringLiteral("N"));
    // One typed character clears the name error, and clearing the subject brings its error back
    // without pressing Save.
    QVERIFY(!page->form()->nameField()->isErrorShown());
    page->form()->subjectField()->field()->clear();
    QVERIFY(page->form()->subjectField()->isErrorShown());
}

void TestAddEmailTemplatePage::emptyHtmlRefusedBeforeAnyRequest()
{
    AddEmailTemplatePage* page = pushPage();
    // Whitespace-only html with name and subject filled passes the field checks, so the refusal
    // comes from the html check alone and appears in the message bar.
    fillForm(page, QStringLiteral("Name"), QStringLiteral("Subject"), QStringLiteral(" \n\t\n "));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QCOMPARE(messageText(page), QStringLiteral("Please enter email HTML content"));
    // Save does not stay busy after the refusal.
    QVERIFY(!page->saveButton()->isLoading());
    QTest::qWait(100);
    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(m_navigator->top(), page);
}

void TestAddEmailTemplatePage::successPopsAndShowsTheBar_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("bar");
    // Create posts to the collection and expects 201. Update puts to the template's own path,
    // /api/templates/5, taken from emailTemplate's id.
    QTest::newRow("create") << false << QByteArray("POST") << "/api/templates" << 201
                            << "Email template created successfully";
    QTest::newRow("update") << true << QByteArray("PUT") << "/api/templates/5" << 200
                            << "Email template updated successfully";
}

void TestAddEmailTemplatePage::successPopsAndShowsTheBar()
{
    QFETCH(bool, editing);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, bar);
    // Scripting by path alone answers whichever method the page uses, so the method is checked
    // afterwards from the recorded request.
    m_server->reply(path, status, templateAnswer(5, QStringLiteral("Spring")));
    QStringList events;
    QObject listener;
    // The subscription is tied to listener, a local that is destroyed when the function returns.
    m_bus->onText(&listener, [&events](const QString& event) { events.append(event); });

    // A QPointer lets the test see the page being deleted after it is popped.
    QPointer<AddEmailTemplatePage> page = pushPage(
        editing ? std::optional<Template>(emailTemplate("old", QStringLiteral("<p>old</p>"))) : std::nullopt);
    fillForm(page, QStringLiteral("Spring"), QStringLiteral("Hi {{client_name}}"),
             QStringLiteral("\n  <p>Hi   <b>there</b></p>\n  "));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    // Depth 1 means the page was popped back to the placeholder.
    QTRY_COMPARE(m_navigator->depth(), 1);
    // The bar is looked up from the navigator because the page is gone.
    QCOMPARE(messageText(m_navigator), bar);
    QCOMPARE(MessageBar::current(m_navigator)->kind(), MessageBar::Kind::Success);
    QTRY_VERIFY(!page);

    QCOMPARE(m_server->requests().size(), 1);
    const RecordedRequest request = m_server->lastRequest();
    QCOMPARE(request.method, method);
    QCOMPARE(request.url.path(), path);
    // The html body is sent trimmed at its ends with its inner spaces kept. message is the html
    // with tags dropped and spaces collapsed, so "<p>Hi   <b>there</b></p>" gives "Hi there".
    QCOMPARE(request.body, QByteArray("{\"type\":\"Email\",\"name\":\"Spring\",\"message\":\"Hi there\","
                                      "\"subject\":\"Hi {{client_name}}\","
                                      "\"html_body\":\"<p>Hi   <b>there</b></p>\"}"));
    // Exactly one text event arrives per save, named after the operation.
    QTRY_COMPARE(events, QStringList{editing ? QStringLiteral("template_updated")
                                             : QStringLiteral("template_created")});
}

void TestAddEmailTemplatePage::failureKeepsTheInput()
{
    // A 500 on the create path makes the save fail on the service side, after the local checks
    // have passed.
    m_server->reply(QStringLiteral("/api/templates"), 500, QByteArray("{\"message\":\"boom\"}"));
    AddEmailTemplatePage* page = pushPage();
    fillForm(page, QStringLiteral("Spring"), QStringLiteral("Subject"), QStringLiteral("<br>"));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    // The bar text carries both the "Error:" and "Exception:" prefixes around the failure.
    QTRY_COMPARE(messageText(page), QStringLiteral("Error: Exception: Failed to create template"));
    QCOMPARE(MessageBar::current(page)->kind(), MessageBar::Kind::Error);
    QCOMPARE(m_navigator->top(), page);
    // After a failure, the button is usable again and the inputs are kept for another try.
    QVERIFY(!page->saveButton()->isLoading());
    QVERIFY(page->saveButton()->isEnabled());
    QCOMPARE(page->form()->name(), QStringLiteral("Spring"));
    QCOMPARE(page->form()->subject(), QStringLiteral("Subject"));
    QCOMPARE(page->form()->html(), QStringLiteral("<br>"));
    // A body of only a line break is not empty: it was sent, with an empty message.
    QCOMPARE(QJsonDocument::fromJson(m_server->lastRequest().body).object().value(QStringLiteral("message")),
             QJsonValue(QString()));
}

void TestAddEmailTemplatePage::savingShowsBusyIgnoresSecondPressAndSurvivesClosing()
{
    // Hang records the request but never writes an answer, so the save stays in flight.
    ScriptedResponse hang;
    hang.mode = ScriptedResponse::Mode::Hang;
    m_server->script(QStringLiteral("/api/templates"), hang);
    QPointer<AddEmailTemplatePage> page = pushPage();
    fillForm(page, QStringLiteral("Spring"), QStringLiteral("Subject"), QStringLiteral("<p>x</p>"));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(page->saveButton()->isLoading());
    QVERIFY(!page->saveButton()->isEnabled());
    // While busy, the button shows no text but keeps Save as its accessible name.
    QCOMPARE(page->saveButton()->text(), QString());
    QCOMPARE(page->saveButton()->accessibleName(), QStringLiteral("Save"));
    saveSnapshot(m_window.get(), QStringLiteral("email_page_saving"));
    // awaitTask would hit its 20 s limit if this second submit waited on the hanging request, so
    // submit must return on its own.
    awaitTask(page->submit()); // a second press while saving does nothing
    QTRY_COMPARE(m_server->requests().size(), 1);
    // A pause followed by a second check confirms that no late request follows.
    QTest::qWait(100);
    QCOMPARE(m_server->requests().size(), 1);

    // Leaving while the request hangs: the page goes, nothing runs on it afterwards.
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("backButton")), Qt::LeftButton);
    QCOMPARE(m_navigator->depth(), 1);
    QTRY_VERIFY(!page);
    // Destroying the server closes the hanging socket, so the request ends after the page is gone.
    // The 200 ms wait lets that ending be handled.
    m_server.reset(); // the hanging connection drops
    QTest::qWait(200);
    // The navigator is unchanged, so the ended request did not act on the stack.
    QCOMPARE(m_navigator->depth(), 1);
}

void TestAddEmailTemplatePage::everyControlHasAName()
{
    AddEmailTemplatePage* page = pushPage();
    // controlsWithoutAccessibleName lists every control that has no name, so an empty list is the
    // pass condition.
    QCOMPARE(controlsWithoutAccessibleName(page), QStringList{});
    QCOMPARE(page->form()->nameField()->field()->accessibleName(), QStringLiteral("Template Name"));
    QCOMPARE(page->form()->subjectField()->field()->accessibleName(), QStringLiteral("Email Subject"));
    TemplateGalleryDialog* gallery = page->openGallery();
    QTRY_VERIFY(gallery->isVisible());
    QCOMPARE(controlsWithoutAccessibleName(gallery), QStringList{});
    for (PresetCard* card : gallery->findChildren<PresetCard*>())
        QCOMPARE(card->accessibleName(), card->preset().title);
    // The preview dialog is audited with preset 2 open.
    gallery->openPreview(EmailTemplatePresets::all().at(2));
    auto* preview = gallery->findChild<TemplatePreviewDialog*>();
    QTRY_VERIFY(preview && preview->isVisible());
    QCOMPARE(controlsWithoutAccessibleName(preview), QStringList{});
    saveSnapshot(preview, QStringLiteral("email_preset_preview_offer"));
}

// QTEST_MAIN creates the application object that widget tests need and runs the private slots,
// with init before and cleanup after each one.
QTEST_MAIN(TestAddEmailTemplatePage)
#include "tst_add_email_template_page.moc"
