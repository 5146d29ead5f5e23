// The e-mail template editor's unsaved changes against a real local server: leaving the page (Back,
// Escape) after a change asks "Discard changes?", and the draft kept on this machine while changes last
// (written after the interval, owner-only, offered back after a crash for the same account and template,
// removed after a save or a discard, a damaged file ignored and removed).
#include "blocs/templates/email_draft_keeper.h"
#include "blocs/templates/template_editor_cubit.h"
#include "core/event_bus.h"
#include "core/navigator.h"
#include "discard_question.h"
#include "repositories/email_draft_file.h"
#include "repositories/local_repository.h"
#include "repositories/service_client.h"
#include "repositories/template_repository.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/test_http_server.h"
#include "support/wait.h"
#include "views/templates/add_email_template_page.h"
#include "views/templates/code_preview_switch.h"
#include "views/templates/email_template_form.h"
#include "views/templates/html_code_editor.h"
#include "views/templates/icon_text_field.h"
#include "views/templates/preset_card.h"
#include "views/templates/template_gallery_dialog.h"
#include "widgets/app_style.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/loading_button.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// Account strings handed to each EmailDraftKeeper and to EmailDraftFile::read; a draft file is
// checked against the account it was opened for, so kAlice and kBob give different paths and
// refuse each other's files.
const QString kAlice = QStringLiteral("7 alice@example.com");
const QString kBob = QStringLiteral("8 bob@example.com");
const QString kAddress = QStringLiteral("http://127.0.0.1/api");

// Writes a PNG of the widget only when TAVRI_SNAPSHOT_DIR is set, so ordinary runs save nothing; a
// null widget is also skipped.
void saveSnapshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (dir.isEmpty() || !widget)
        return;
    // Runs pending events first so queued layout and paint work has happened before grab() takes
    // the picture.
    QCoreApplication::processEvents();
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// An existing e-mail template with id 5, the id the server reply path /api/templates/5 and
// pathOf(kAlice, 5) use; its name "Promo" is what an unchanged edit form shows.
Template promo()
{
    Template t;
    t.id = 5;
    t.userId = 7;
    t.type = QStringLiteral("Email");
    t.name = QStringLiteral("Promo");
    t.message = QStringLiteral("old");
    t.subject = QStringLiteral("Hello");
    t.htmlBody = QStringLiteral("<p>old</p>");
    return t;
}

// Body the test server returns for a successful save of template 5.
QByteArray templateAnswer()
{
    return QByteArrayLiteral(
        R"({"id":5,"user_id":7,"type":"Email","name":"Promo","message":"text","subject":"s"})");
}

// Folder holding the draft files; with test mode on, AppDataLocation points at a test location,
// and init and cleanup wipe this folder.
QString draftsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/drafts");
}
} // namespace

// Each private slot is run by QtTest with init before and cleanup after it; a slot with a _data
// partner runs once per row that partner adds.
class TestEmailEditorUnsaved : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void leavingAsksAfterAChange_data();
    void leavingAsksAfterAChange();
    void lookingAtThePreviewIsNoChange();
    void loadingAPresetIsAChange();
    void savingNeverAsks();

    void draftWrittenAfterTheIntervalOwnerOnly();
    void draftOfferedAfterACrash_data();
    void draftOfferedAfterACrash();
    void draftNotOfferedForAnotherAccountOrTemplate();
    void draftRemovedAfterSave();
    void draftRemovedAfterDiscard();
    void damagedDraftIgnoredAndRemoved_data();
    void damagedDraftIgnoredAndRemoved();

private:
    void buildWindow();
    AddEmailTemplatePage* pushPage(std::optional<Template> templ, const QString& account = kAlice);
    // Types into the name field as a user would.
    static void typeName(AddEmailTemplatePage* page, const QString& text);
    // Draft path for an account and template id at kAddress; tests compare it with the path the
    // page's keeper reports, and an empty id stands for a new template.
    static QString pathOf(const QString& account, std::optional<qint64> id)
    {
        return EmailDraftFile::pathFor(account, kAddress, id);
    }

    // Services are built in init and released in cleanup, so every test gets a fresh server,
    // stores and repository.
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<MemoryPreferencesStore> m_preferences;
    std::unique_ptr<FakeCredentialStore> m_credentials;
    std::unique_ptr<LocalRepository> m_local;
    std::unique_ptr<EventBus> m_bus;
    std::unique_ptr<ServiceClient> m_service;
    std::unique_ptr<TemplateRepository> m_repository;
    std::unique_ptr<QWidget> m_window;
    // Child of m_window, so it is deleted with the window and must not be used between
    // m_window.reset() and the next buildWindow().
    Navigator* m_navigator = nullptr;
};

void TestEmailEditorUnsaved::initTestCase()
{
    // Test mode keeps drafts and other standard-path files out of the user's real application
    // data.
    QStandardPaths::setTestModeEnabled(true);
}

void TestEmailEditorUnsaved::init()
{
    // Clears drafts from an earlier test so none of them shows up as an offer here.
    QDir(draftsFolder()).removeRecursively();
    // The interval is static, so it is reset every test; 5000 ms keeps tests that are not about
    // drafts from writing one, and the draft tests shorten it.
    AddEmailTemplatePage::setDraftInterval(5000);
    m_server = std::make_unique<TestHttpServer>();
    m_server->configureApis();
    m_preferences = std::make_unique<MemoryPreferencesStore>();
    m_credentials = std::make_unique<FakeCredentialStore>();
    m_local = std::make_unique<LocalRepository>(*m_preferences, *m_credentials);
    // Each awaitTask blocks until the task finishes, so the store is open and holds a token before
    // the service client is built on it.
    awaitTask(m_local->open());
    awaitTask(m_local->saveToken(QStringLiteral("token-1")));
    m_bus = std::make_unique<EventBus>();
    m_service = std::make_unique<ServiceClient>(*m_local, *m_bus);
    m_repository = std::make_unique<TemplateRepository>(*m_service);
    buildWindow();
}

void TestEmailEditorUnsaved::buildWindow()
{
    // Rebuilt after a simulated crash too, so it creates a new navigator while the services stay
    // alive.
    m_window = std::make_unique<QWidget>();
    m_window->resize(1280, 800);
    m_window->setStyleSheet(AppStyle::sheet());
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(m_window.get());
    layout->addWidget(m_navigator);
    // The label at /home is the bottom of the stack; depth 1 later means every pushed page has
    // gone.
    m_navigator->push(new QLabel(QStringLiteral("Templates")), QStringLiteral("/home"));
    m_window->show();
    // Waits for the window to be shown so mouse and key events reach visible widgets.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestEmailEditorUnsaved::cleanup()
{
    // The window goes first because pages own cubits that refer to m_repository; the rest is
    // released in reverse order of creation.
    m_window.reset();
    m_repository.reset();
    m_service.reset();
    m_bus.reset();
    m_local.reset();
    m_server.reset();
    // Removes any draft the test left so the next test starts without one.
    QDir(draftsFolder()).removeRecursively();
}

AddEmailTemplatePage* TestEmailEditorUnsaved::pushPage(std::optional<Template> templ, const QString& account)
{
    // The keeper is keyed by the template id, or by none for a new template, which is what makes
    // edit and new drafts separate files.
    std::optional<qint64> id;
    if (templ)
        id = templ->id;
    // The page receives a fresh cubit on the shared repository and a keeper for this account and
    // address.
    auto* page = new AddEmailTemplatePage(std::move(templ), new TemplateEditorCubit(*m_repository),
                                          m_navigator, new EmailDraftKeeper(account, kAddress, id));
    m_navigator->push(page);
    // Lets queued work from the push run before the caller looks at the page.
    QCoreApplication::processEvents();
    return page;
}

void TestEmailEditorUnsaved::typeName(AddEmailTemplatePage* page, const QString& text)
{
    // Focus first, then keyClicks, so the text arrives as real key presses at the field's cursor,
    // as a user's typing would.
    QLineEdit* field = page->form()->nameField()->field();
    field->setFocus();
    QTest::keyClicks(field, text);
}

// Two editing modes times two ways out times one unchanged row plus four answers gives 20 rows,
// named like "edit/escape/changed/enter".
void TestEmailEditorUnsaved::leavingAsksAfterAChange_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("way");    // back (the top bar's button) or escape (the key, in a field)
    QTest::addColumn<bool>("change");    // letters typed into the name field
    QTest::addColumn<QString>("answer"); // keep, discard (clicks), enter, escape (keys in the question)
    for (const bool editing : {false, true}) {
        for (const char* way : {"back", "escape"}) {
            const char* kind = editing ? "edit" : "new";
            QTest::addRow("%s/%s/unchanged", kind, way) << editing << QString::fromLatin1(way) << false << "";
            for (const char* answer : {"keep", "discard", "enter", "escape"})
                QTest::addRow("%s/%s/changed/%s", kind, way, answer)
                    << editing << QString::fromLatin1(way) << true << QString::fromLatin1(answer);
        }
    }
}

void TestEmailEditorUnsaved::leavingAsksAfterAChange()
{
    QFETCH(bool, editing);
    QFETCH(QString, way);
    QFETCH(bool, change);
    QFETCH(QString, answer);
    // QPointer turns null when the page is deleted, which is how the test sees that the page was
    // left.
    QPointer<AddEmailTemplatePage> page = pushPage(editing ? std::optional<Template>(promo()) : std::nullopt);
    QLineEdit* name = page->form()->nameField()->field();
    name->setFocus();
    if (change)
        QTest::keyClicks(name, QStringLiteral("Zq"));
    // The typed name and the HTML are recorded so the keep-editing path can prove nothing was
    // lost.
    const QString typed = name->text();
    page->form()->editor()->setFocus();
    if (change)
        QTest::keyClicks(page->form()->editor(), QStringLiteral("<i>x</i>"));
    const QString html = page->form()->html();

    // Created before the leave request so it can see and answer a question raised by it.
    DiscardQuestion question(answer);
    if (way == QLatin1String("back"))
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("backButton")), Qt::LeftButton);
    else
        QTest::keyClick(page->form()->editor(), Qt::Key_Escape);
    // The short wait lets the leave request and any question run before the poll stops and the
    // count is read.
    QTest::qWait(20);
    question.poll.stop();

    // Exactly one question with a change, none without.
    QCOMPARE(question.asked, change ? 1 : 0);
    // Unchanged pages and discarding answers close the page, leaving only the /home label.
    if (!change || question.discards()) {
        QTRY_VERIFY(!page);
        QCOMPARE(m_navigator->depth(), 1);
        return;
    }
    // The question must be plain text with two buttons, and both Enter and Escape land on Keep
    // editing, so the enter and escape rows keep the page.
    QCOMPARE(question.title, QStringLiteral("Discard changes?"));
    QCOMPARE(question.text, QStringLiteral("Discard changes?"));
    QCOMPARE(question.textFormat, Qt::PlainText);
    QCOMPARE(question.buttons.size(), 2);
    QVERIFY(question.buttons.contains(QStringLiteral("Discard")));
    QCOMPARE(question.defaultButton, QStringLiteral("Keep editing"));
    QCOMPARE(question.escapeButton, QStringLiteral("Keep editing"));
    // Keep editing: the page stays with everything as typed.
    QVERIFY(page);
    // The page must still be on top of the stack with its changes still tracked.
    QCOMPARE(m_navigator->top(), page.data());
    QCOMPARE(page->form()->name(), typed);
    QCOMPARE(page->form()->html(), html);
    QVERIFY(page->changesGuard()->hasChanges());
}

void TestEmailEditorUnsaved::lookingAtThePreviewIsNoChange()
{
    // The form is built from promo(), so its starting state is the saved template.
    QPointer<AddEmailTemplatePage> page = pushPage(promo());
    // Looking at the preview and back changes nothing of the template.
    CodePreviewSwitch* mode = page->form()->modeSwitch();
    // Switches the form to its preview; the mode switch alone must not count as a change.
    QTest::mouseClick(mode->findChild<QAbstractButton*>(QStringLiteral("previewSegment")), Qt::LeftButton);
    QTRY_VERIFY(page->form()->isPreview());
    QVERIFY(!page->changesGuard()->hasChanges());
    DiscardQuestion question(QStringLiteral("keep"));
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("backButton")), Qt::LeftButton);
    QTRY_VERIFY(!page);
    // No question at all: leaving after only previewing closes the page at once.
    QCOMPARE(question.asked, 0);
}

void TestEmailEditorUnsaved::loadingAPresetIsAChange()
{
    QPointer<AddEmailTemplatePage> page = pushPage(promo());
    // Opens the gallery dialog as a child of the page, where findChild can reach it.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("browseTemplatesButton")), Qt::LeftButton);
    auto* gallery = page->findChild<TemplateGalleryDialog*>();
    QVERIFY(gallery);
    QTRY_VERIFY(gallery->isVisible());
    // Takes the first preset card on the gallery's current tab.
    PresetCard* card = gallery->tabs()->currentWidget()->findChild<PresetCard*>();
    QVERIFY(card);
    QTest::mouseClick(card, Qt::LeftButton);
    // Waits until the preset has replaced the form's name, then checks that counts as a change.
    QTRY_VERIFY(page->form()->name() != QStringLiteral("Promo"));
    QVERIFY(page->changesGuard()->hasChanges());

    DiscardQuestion question(QStringLiteral("keep"));
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("backButton")), Qt::LeftButton);
    // The wait gives the question time to be asked; answering keep leaves the page open.
    QTest::qWait(20);
    QCOMPARE(question.asked, 1);
    QVERIFY(page);
}

void TestEmailEditorUnsaved::savingNeverAsks()
{
    // Canned 200 reply for template 5, so saving promo() succeeds.
    m_server->reply(QStringLiteral("/api/templates/5"), 200, templateAnswer());
    QPointer<AddEmailTemplatePage> page = pushPage(promo());
    // Turns the name into "Promo 2", a change that would ask on Back.
    typeName(page, QStringLiteral(" 2"));
    DiscardQuestion question(QStringLiteral("keep"));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    // A successful save closes the page without asking, even though it had changes.
    QTRY_VERIFY(!page);
    QCOMPARE(question.asked, 0);
    QCOMPARE(m_navigator->depth(), 1);
}

void TestEmailEditorUnsaved::draftWrittenAfterTheIntervalOwnerOnly()
{
    // A 60 ms interval so drafts are written within the test's waits.
    AddEmailTemplatePage::setDraftInterval(60);
    AddEmailTemplatePage* page = pushPage(std::nullopt);
    const QString path = page->drafts()->path();
    QCOMPARE(path, pathOf(kAlice, std::nullopt));
    // Nothing changed: nothing is kept.
    QTest::qWait(250);
    QVERIFY(!QFile::exists(path));

    typeName(page, QStringLiteral("Spring"));
    // written() counts the keeper's writes; waitForWrites makes sure the file is complete before
    // it is read.
    QTRY_VERIFY(page->drafts()->written() >= 1);
    page->drafts()->waitForWrites();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(json.value(QStringLiteral("name")).toString(), QStringLiteral("Spring"));
    QCOMPARE(json.value(QStringLiteral("account")).toString(), kAlice);
    // A new template is stored with a null template_id.
    QVERIFY(json.value(QStringLiteral("template_id")).isNull());
    // 0600: the user's read and write bits, nothing for the group or others.
    QCOMPARE(QFileInfo(path).permissions() & 0x0FFF, QFileDevice::ReadUser | QFileDevice::WriteUser);
    // The folder must give the group and others no rights at all.
    const QFileDevice::Permissions folder = QFileInfo(draftsFolder()).permissions();
    QCOMPARE(folder & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
    // Its owner still needs the execute bit to enter the folder.
    QVERIFY(folder & QFileDevice::ExeOwner);

    // The next change replaces it.
    typeName(page, QStringLiteral(" sale"));
    QTRY_VERIFY(page->drafts()->written() >= 2);
    page->drafts()->waitForWrites();
    // The second write replaces the first: "Spring" plus " sale" reads back as "Spring sale".
    QCOMPARE(EmailDraftFile::read(path, kAlice)->name, QStringLiteral("Spring sale"));
}

void TestEmailEditorUnsaved::draftOfferedAfterACrash_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("restore");
    // New and edited templates, each with the draft restored or discarded.
    QTest::newRow("new, restored") << false << true;
    QTest::newRow("new, discarded") << false << false;
    QTest::newRow("edit, restored") << true << true;
    QTest::newRow("edit, discarded") << true << false;
}

void TestEmailEditorUnsaved::draftOfferedAfterACrash()
{
    QFETCH(bool, editing);
    QFETCH(bool, restore);
    // Short interval so the draft holding both the name and the subject is written quickly.
    AddEmailTemplatePage::setDraftInterval(50);
    const std::optional<Template> templ = editing ? std::optional<Template>(promo()) : std::nullopt;
    AddEmailTemplatePage* page = pushPage(templ);
    typeName(page, QStringLiteral("Xy"));
    page->form()->subjectField()->field()->setFocus();
    QTest::keyClicks(page->form()->subjectField()->field(), QStringLiteral("Hi"));
    const QString name = page->form()->name();
    const QString subject = page->form()->subject();
    QTRY_VERIFY(page->drafts()->written() >= 1);
    // value_or gives an empty subject while the file is missing or unreadable, so the comparison
    // keeps retrying until the draft carries the typed subject.
    QTRY_COMPARE(EmailDraftFile::read(page->drafts()->path(), kAlice).value_or(EmailDraft{}).subject,
                 subject);
    const QString path = page->drafts()->path();

    // The app stops without leaving the page: the window and everything in it go.
    m_window.reset();
    QVERIFY(QFile::exists(path));
    buildWindow();
    // Same account, address and template as before the crash, so the keeper finds the old draft.
    page = pushPage(templ);
    QVERIFY(page->draftOffer());
    QTRY_VERIFY(page->draftOffer()->isVisible());
    auto* text = page->draftOffer()->findChild<QLabel*>(QStringLiteral("draftOfferText"));
    QCOMPARE(text->textFormat(), Qt::PlainText);
    // The offer text must be plain text and must contain the current year, the year the draft was
    // written earlier in this run.
    QVERIFY2(text->text().contains(QString::number(QDate::currentDate().year())), qPrintable(text->text()));
    QVERIFY(text->text().startsWith(QStringLiteral("Unsaved changes to this template were kept as a draft")));
    // The form opens as the template is until the user answers.
    QCOMPARE(page->form()->name(), editing ? QStringLiteral("Promo") : QString());
    saveSnapshot(m_window.get(), QStringLiteral("email_page_draft_offer"));

    QTest::mouseClick(page->draftOffer()->findChild<QPushButton*>(restore
                                                                      ? QStringLiteral("restoreDraftButton")
                                                                      : QStringLiteral("discardDraftButton")),
                      Qt::LeftButton);
    // Answering either way removes the offer.
    QVERIFY(!page->draftOffer());
    if (restore) {
        QCOMPARE(page->form()->name(), name);
        QCOMPARE(page->form()->subject(), subject);
        // Restored texts are changes: leaving asks.
        QVERIFY(page->changesGuard()->hasChanges());
        // The restored draft stays on disk, since the changes are still unsaved.
        QVERIFY(QFile::exists(path));
    } else {
        QCOMPARE(page->form()->name(), editing ? QStringLiteral("Promo") : QString());
        // Waits for the keeper's pending file work before checking that the discarded draft is
        // gone.
        page->drafts()->waitForWrites();
        QVERIFY(!QFile::exists(path));
    }
}

// Writes a draft for kAlice's edit of template 5, then opens pages that differ in account or
// template id.
void TestEmailEditorUnsaved::draftNotOfferedForAnotherAccountOrTemplate()
{
    AddEmailTemplatePage::setDraftInterval(50);
    AddEmailTemplatePage* page = pushPage(promo(), kAlice);
    typeName(page, QStringLiteral("Q"));
    QTRY_VERIFY(page->drafts()->written() >= 1);
    page->drafts()->waitForWrites();
    m_window.reset();

    buildWindow();
    // Same template under kBob: no offer and the saved name.
    page = pushPage(promo(), kBob);
    QVERIFY(!page->draftOffer());
    QCOMPARE(page->form()->name(), QStringLiteral("Promo"));
    // Same account but a new template, which maps to a different path.
    page = pushPage(std::nullopt, kAlice);
    QVERIFY(!page->draftOffer());
    // Alice's draft of that template is still there for her.
    QVERIFY(QFile::exists(pathOf(kAlice, 5)));
    QVERIFY(pathOf(kAlice, 5) != pathOf(kBob, 5));
    // A file of Alice's moved to Bob's name is not read for Bob, and goes.
    QVERIFY(QFile::copy(pathOf(kAlice, 5), pathOf(kBob, 5)));
    QVERIFY(!EmailDraftFile::read(pathOf(kBob, 5), kBob));
    QVERIFY(!QFile::exists(pathOf(kBob, 5)));
}

void TestEmailEditorUnsaved::draftRemovedAfterSave()
{
    // Short interval and a successful save reply, so a draft exists when the save completes.
    AddEmailTemplatePage::setDraftInterval(50);
    m_server->reply(QStringLiteral("/api/templates/5"), 200, templateAnswer());
    QPointer<AddEmailTemplatePage> page = pushPage(promo());
    typeName(page, QStringLiteral(" 2"));
    QTRY_VERIFY(page->drafts()->written() >= 1);
    const QString path = page->drafts()->path();
    QTRY_VERIFY(QFile::exists(path));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(!page);
    // Removal may lag the page closing, so it is awaited.
    QTRY_VERIFY(!QFile::exists(path));
}

void TestEmailEditorUnsaved::draftRemovedAfterDiscard()
{
    AddEmailTemplatePage::setDraftInterval(50);
    // A new template, so the draft's path carries no template id.
    QPointer<AddEmailTemplatePage> page = pushPage(std::nullopt);
    typeName(page, QStringLiteral("Draft"));
    QTRY_VERIFY(page->drafts()->written() >= 1);
    const QString path = page->drafts()->path();
    QTRY_VERIFY(QFile::exists(path));
    DiscardQuestion question(QStringLiteral("discard"));
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("backButton")), Qt::LeftButton);
    QTRY_VERIFY(!page);
    QCOMPARE(question.asked, 1);
    // Answering discard closes the page and then removes the draft.
    QTRY_VERIFY(!QFile::exists(path));
}

void TestEmailEditorUnsaved::damagedDraftIgnoredAndRemoved_data()
{
    QTest::addColumn<QByteArray>("content");
    // A valid start holding version, account, a null template_id and saved_at; each row appends
    // the rest or alters one part.
    const QByteArray good =
        QByteArrayLiteral(R"({"version":1,"account":")") + kAlice.toUtf8() +
        QByteArrayLiteral(R"(","template_id":null,"saved_at":"2026-12-18T04:00:00.000Z",)");
    // The size is given because the content begins with a NUL byte, which would end a plain C
    // string at once.
    QTest::newRow("not JSON") << QByteArray("\x00\xff{{not json", 13);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("an array") << QByteArray("[1,2,3]");
    QTest::newRow("a field of another type")
        << good + QByteArrayLiteral(R"("name":7,"subject":"s","html":"h"})");
    QTest::newRow("a field missing") << good + QByteArrayLiteral(R"("name":"n","html":"h"})");
    // Only the saved_at value is replaced, leaving every other field valid.
    QTest::newRow("a bad date") << QByteArray(good).replace("2026-12-18T04:00:00.000Z", "yesterday") +
                                       QByteArrayLiteral(R"("name":"n","subject":"s","html":"h"})");
    QTest::newRow("another account") << QByteArray(good).replace(kAlice.toUtf8(), kBob.toUtf8()) +
                                            QByteArrayLiteral(R"("name":"n","subject":"s","html":"h"})");
    // A single run of kMaxBytes letters makes the whole file larger than kMaxBytes.
    QTest::newRow("over the cap") << good + QByteArrayLiteral(R"("name":"n","subject":"s","html":")") +
                                         QByteArray(EmailDraftFile::kMaxBytes, 'a') +
                                         QByteArrayLiteral("\"}");
}

void TestEmailEditorUnsaved::damagedDraftIgnoredAndRemoved()
{
    QFETCH(QByteArray, content);
    // The path that pushPage(std::nullopt) with the default account kAlice will look at.
    const QString path = pathOf(kAlice, std::nullopt);
    // Creates the drafts folder, since init removed it.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();

    AddEmailTemplatePage* page = pushPage(std::nullopt);
    // No offer, an empty form, and the bad file deleted, for every row.
    QVERIFY(!page->draftOffer());
    QCOMPARE(page->form()->name(), QString());
    QVERIFY(!QFile::exists(path));
}

// QTEST_MAIN supplies main(), creating the application object and running every test slot.
QTEST_MAIN(TestEmailEditorUnsaved)
#include "tst_email_editor_unsaved.moc"
