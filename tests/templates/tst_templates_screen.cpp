// The templates screen against a real local service: the tabs and their counts, the search, what each
// state shows, the grid's columns, the cards (preview, API view and its colours, copy, mode kept per
// template), the edit, delete, add and "API Docs" flows, and the keyboard path through the cards.
#include "templates_fixture.h"

#include "blocs/templates/templates_cubit.h"
#include "core/platform/platform_services.h"
#include "support/accessibility_audit.h"
#include "support/recording_clipboard.h"
#include "support/test_http_server.h"
#include "views/templates/add_email_template_page.h"
#include "views/templates/add_template_dialog.h"
#include "views/templates/edit_template_dialog.h"
#include "views/templates/tab_chip.h"
#include "views/templates/template_card.h"
#include "views/templates/template_grid.h"
#include "views/templates/template_preview.h"
#include "views/templates/template_snippet_view.h"
#include "views/templates/template_type_dialog.h"
#include "views/templates/template_type_option.h"
#include "views/templates/templates_screen.h"
#include "views/templates/templates_view.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/message_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

namespace {
// One scripted template. A null slug, html or subject becomes a JSON null in listJson.
struct Row
{
    qint64 id;
    const char* type;
    const char* name;
    const char* slug = nullptr;
    const char* html = nullptr;
    const char* subject = nullptr;
};

// Builds the compact JSON array the list endpoint returns. Every entry gets user_id 1 and the
// message "Message of " plus its name. For example, {4, "Fax", "Odd one"} becomes id 4, type
// "Fax", message "Message of Odd one", and null slug, subject and html_body.
QByteArray listJson(const QList<Row>& rows)
{
    QJsonArray array;
    for (const Row& s : rows) {
        QJsonObject json;
        json.insert(QStringLiteral("id"), s.id);
        json.insert(QStringLiteral("user_id"), 1);
        json.insert(QStringLiteral("type"), QString::fromUtf8(s.type));
        json.insert(QStringLiteral("name"), QString::fromUtf8(s.name));
        json.insert(QStringLiteral("slug"), s.slug ? QJsonValue(QString::fromUtf8(s.slug)) : QJsonValue());
        json.insert(QStringLiteral("message"),
                    QStringLiteral("Message of %1").arg(QString::fromUtf8(s.name)));
        json.insert(QStringLiteral("subject"),
                    s.subject ? QJsonValue(QString::fromUtf8(s.subject)) : QJsonValue());
        json.insert(QStringLiteral("html_body"),
                    s.html ? QJsonValue(QString::fromUtf8(s.html)) : QJsonValue());
        array.append(json);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Ids 1 to 5: two SMS, one Email, one WhatsApp and one of type "Fax". "abc" appears in the name of
// id 1 and only in the slug of id 2, which is what the search rows rely on. Id 4 has no slug.
const QList<Row> kMixed{
    {1, "SMS", "my abc list", "my-list"},
    {2, "Email", "Welcome", "the-abc-promo",
     "<h2 style=\"color:#1E88E5\">Welcome {{client_name}}</h2><p>Hello</p>", "Hello {{client_name}}"},
    {3, "WhatsApp", "Chat hello", "chat-hello"},
    {4, "Fax", "Odd one"},
    {5, "SMS", "Reminder", "reminder"},
};

QStringList namesOf(const QList<Template>& templates)
{
    QStringList names;
    for (const Template& t : templates)
        names << t.name;
    return names;
}

QStringList tabLabels(QTabBar* tabs)
{
    QStringList labels;
    for (int i = 0; i < tabs->count(); ++i)
        labels << tabs->tabText(i);
    return labels;
}

// Looks at visible cards only, because the grid's card widgets need not match the loaded list one
// to one. Returns null when the template has no card on screen.
TemplateCard* cardOf(TemplatesView* view, qint64 id)
{
    for (TemplateCard* card : view->grid()->cards())
        if (card->templ().id == id && card->isVisible())
            return card;
    return nullptr;
}

// The position of needle in the view's text, after from.
int positionOf(TemplateSnippetView* view, const QString& needle, int from = 0)
{
    // Gives -1 when needle is absent.
    return int(view->toPlainText().indexOf(needle, from));
}
} // namespace

class TestTemplatesScreen : public QObject
{
    Q_OBJECT

    TemplatesFixture m_fixture;
    // A new scripted server for each test, so replies and recorded requests never carry over.
    std::unique_ptr<TestHttpServer> m_server;
    // Owns the window and navigator. Resetting it in cleanup takes the screen with it, which is
    // why m_screen is then set to null.
    std::unique_ptr<TemplatesRoot> m_root;
    TemplatesScreen* m_screen = nullptr;
    // Points at the clipboard registered in initTestCase. PlatformServices owns it; the pointer is
    // kept to read the recorded texts.
    RecordingClipboard* m_clipboard = nullptr;
    // One entry for each time the API Docs page was built, holding the templates it was given.
    QList<QList<Template>> m_docsOpened;

    // A screen over the scripted list, shown and loaded.
    TemplatesView* open(const QList<Row>& rows, QSize size = QSize(1280, 800))
    {
        // The list reply must be scripted before openScreen, because the screen loads as soon as
        // it is shown.
        m_server->reply(QStringLiteral("/api/templates"), 200, listJson(rows));
        return openScreen(size);
    }

    TemplatesView* openScreen(QSize size)
    {
        m_root = std::make_unique<TemplatesRoot>(m_fixture, size);
        // The API Docs page factory records the templates it receives and returns a QLabel named
        // "docsPage", so tests can spot it on top of the navigator.
        m_screen = new TemplatesScreen(m_root->navigator, [this](QList<Template> templates, QWidget* parent) {
            m_docsOpened.append(templates);
            auto* page = new QLabel(QStringLiteral("docs"), parent);
            page->setObjectName(QStringLiteral("docsPage"));
            return page;
        });
        m_root->navigator->push(m_screen);
        m_root->window->show();
        m_root->window->activateWindow();
        // Returns null on either timeout, so the caller's QVERIFY(view) fails instead of a later
        // step.
        if (!QTest::qWaitForWindowActive(m_root->window.get()))
            return nullptr;
        TemplatesView* view = m_screen->view();
        // Waits until the first load has finished, with either the grid, the empty page or the
        // error page showing.
        if (!QTest::qWaitFor([&] { return view->currentPage() != TemplatesView::LoadingPage; }, 10000))
            return nullptr;
        // Lets layout and card placement triggered by the final state settle before the test looks
        // at widgets.
        QCoreApplication::processEvents();
        return view;
    }

private slots:
    void initTestCase()
    {
        auto clipboard = std::make_unique<RecordingClipboard>();
        m_clipboard = clipboard.get();
        // Registered once for the whole run. Tests that look at the clipboard clear texts first.
        PlatformServices::registerClipboard(std::move(clipboard));
    }

    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        m_fixture.start(m_server->hostAndPort(), QStringLiteral("token"));
        m_docsOpened.clear();
    }

    void cleanup()
    {
        // Snapshots are taken only when TAVRI_SNAPSHOT_DIR is set and the test opened a screen.
        // Each is named after the test function.
        if (!qEnvironmentVariableIsEmpty("TAVRI_SNAPSHOT_DIR") && m_root)
            saveSnapshot(m_root->window.get(), QString::fromLatin1(QTest::currentTestFunction()));
        // The screen goes before the fixture stops and the server closes, so it no longer listens
        // to the event bus when that bus goes away.
        m_root.reset();
        m_screen = nullptr;
        m_fixture.stop();
        m_server.reset();
    }

    void tabCounts_data();
    void tabCounts();
    void filters_data();
    void filters();
    void unknownTypeLooksLikeSms();
    void statesShowTheirPage();
    void gridColumns_data();
    void gridColumns();
    void previews();
    void cardWithAnUnavailablePreviewKeepsItsActions();
    void apiViewColoursTheSnippet();
    void optionLineWithTwoQuotedValues();
    void copyPutsTheSnippetOnTheClipboard();
    void modeIsKeptPerTemplate();
    void deleteAsksThenReloadsWithTheLoadingIndicator();
    void editOpensTheDialogOrTheEmailPage();
    void addTemplateAsksForTheType_data();
    void addTemplateAsksForTheType();
    void savedSmsTemplateSaysSo_data();
    void savedSmsTemplateSaysSo();
    void apiDocsGetsTheLoadedTemplates();
    void keyboardWalksTheCards();
    void chipsSwitchTheModeThroughAssistiveTechnology();
    void manyTemplatesMakeOnlyTheCardsInView();
    void everyControlHasAName();
    void closingTheScreenStopsListening();
    void lookOfEveryTab();
};

void TestTemplatesScreen::tabCounts_data()
{
    // Holds indexes into kMixed.
    QTest::addColumn<QList<int>>("which"); // indexes into kMixed
    QTest::addColumn<QStringList>("labels");
    // All(5) but only 1 + 2 + 1 in the typed tabs: the "Fax" template is counted only under All,
    // even though it looks like SMS.
    QTest::newRow("mixed") << QList<int>{0, 1, 2, 3, 4}
                           << QStringList{"All(5)", "Email(1)", "SMS(2)", "WhatsApp(1)"};
    QTest::newRow("no SMS") << QList<int>{1, 2} << QStringList{"All(2)", "Email(1)", "SMS(0)", "WhatsApp(1)"};
    QTest::newRow("none") << QList<int>{} << QStringList{"All(0)", "Email(0)", "SMS(0)", "WhatsApp(0)"};
}

void TestTemplatesScreen::tabCounts()
{
    QFETCH(QList<int>, which);
    QFETCH(QStringList, labels);
    QList<Row> rows;
    for (int i : which)
        rows << kMixed[i];
    TemplatesView* view = open(rows);
    QVERIFY(view);
    QCOMPARE(tabLabels(view->tabBar()), labels);
    // The counts ignore the search.
    view->searchField()->setText(QStringLiteral("zzz"));
    QCOMPARE(tabLabels(view->tabBar()), labels);
    QCOMPARE(view->currentPage(), TemplatesView::EmptyPage);
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("emptyText"))->text(),
             QStringLiteral("No templates yet"));
}

void TestTemplatesScreen::filters_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("names");
    // Tabs are 0 All, 1 Email, 2 SMS, 3 WhatsApp. The search ignores case and looks at names and
    // slugs. "ABC" finds "my abc list" by its name and "Welcome" by its slug "the-abc-promo". On
    // the SMS tab the "Fax" template is gone, and "odd" still finds "Odd one", which has no slug.
    QTest::newRow("all") << 0 << QString()
                         << QStringList{"my abc list", "Welcome", "Chat hello", "Odd one", "Reminder"};
    QTest::newRow("unknown type only under All") << 2 << QString() << QStringList{"my abc list", "Reminder"};
    QTest::newRow("email") << 1 << QString() << QStringList{"Welcome"};
    QTest::newRow("whatsapp") << 3 << QString() << QStringList{"Chat hello"};
    QTest::newRow("ABC by name and slug")
        << 0 << QStringLiteral("ABC") << QStringList{"my abc list", "Welcome"};
    QTest::newRow("tab first, then ABC") << 2 << QStringLiteral("ABC") << QStringList{"my abc list"};
    QTest::newRow("slug of another tab") << 3 << QStringLiteral("abc") << QStringList{};
    QTest::newRow("no slug: name only") << 0 << QStringLiteral("odd") << QStringList{"Odd one"};
}

void TestTemplatesScreen::filters()
{
    QFETCH(int, tab);
    QFETCH(QString, query);
    QFETCH(QStringList, names);
    TemplatesView* view = open(kMixed);
    QVERIFY(view);
    // The tab is chosen before the query is typed key by key, so both filters apply together.
    view->tabBar()->setCurrentIndex(tab);
    QTest::keyClicks(view->searchField(), query);
    if (names.isEmpty()) {
        QCOMPARE(view->currentPage(), TemplatesView::EmptyPage);
        return;
    }
    QCOMPARE(view->currentPage(), TemplatesView::GridPage);
    QCOMPARE(namesOf(view->grid()->templates()), names);
}

void TestTemplatesScreen::unknownTypeLooksLikeSms()
{
    TemplatesView* view = open(kMixed);
    QVERIFY(view);
    // QColor::name gives lowercase "#rrggbb", so the expected colours are written in lowercase.
    // Ids 1 and 4 share one look.
    const QList<std::tuple<qint64, QString, QString>> looks{
        {1, "templates_sms_outline", "#7e57c2"},
        {2, "mail_outline", "#1e88e5"},
        {3, "chat_outline", "#25d366"},
        {4, "templates_sms_outline", "#7e57c2"},
    };
    for (const auto& [id, icon, colour] : looks) {
        TemplateCard* card = cardOf(view, id);
        QVERIFY(card);
        QCOMPARE(card->typeIcon(), icon);
        QCOMPARE(card->typeColor().name(), colour);
    }
    // The pill still shows the raw type text, so the unknown type is visible even though the card
    // looks like SMS.
    QCOMPARE(cardOf(view, 4)->findChild<QLabel*>(QStringLiteral("typePill"))->text(), QStringLiteral("Fax"));
}

void TestTemplatesScreen::statesShowTheirPage()
{
    // An HTML body with status 500 makes the first load fail.
    m_server->reply(QStringLiteral("/api/templates"), 500, "<html>down</html>");
    TemplatesView* view = openScreen(QSize(1280, 800));
    QVERIFY(view);
    QCOMPARE(view->currentPage(), TemplatesView::ErrorPage);
    QCOMPARE(view->errorLabel()->text(), QStringLiteral("Error: Exception: Failed to load templates"));
    // With nothing loaded, every tab shows a count of 0.
    QCOMPARE(tabLabels(view->tabBar()), (QStringList{"All(0)", "Email(0)", "SMS(0)", "WhatsApp(0)"}));

    // A hanging answer: the progress indicator.
    m_server->script(QStringLiteral("/api/templates"), {200, "[]", {}, ScriptedResponse::Mode::Hang, 200});
    // Not awaited: loadTemplates publishes the loading state before the hung answer, so the check
    // below runs right away.
    m_screen->cubit().loadTemplates();
    QCOMPARE(view->currentPage(), TemplatesView::LoadingPage);
}

void TestTemplatesScreen::gridColumns_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    // Each threshold is tested at its edge: above 1200 gives three columns, above 700 two, and
    // anything else one.
    QTest::newRow("1201") << 1201 << 3;
    QTest::newRow("1200") << 1200 << 2;
    QTest::newRow("701") << 701 << 2;
    QTest::newRow("700") << 700 << 1;
}

void TestTemplatesScreen::gridColumns()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QCOMPARE(TemplateGrid::columnsFor(width), columns);
    TemplatesView* view = open(kMixed, QSize(width, 900));
    QVERIFY(view);
    TemplateGrid* grid = view->grid();
    QCOMPARE(grid->width(), width);
    QCOMPARE(grid->columns(), columns);
    const QSize card = grid->cardSize();
    const int available = grid->viewport()->width();
    // The viewport width, less a margin on each side and a spacing between each pair of columns,
    // is split evenly. Integer division drops any remainder.
    QCOMPARE(card.width(),
             (available - 2 * TemplateGrid::kMargin - (columns - 1) * TemplateGrid::kSpacing) / columns);
    // Cards are three quarters as wide as they are tall; a card 300 wide is 400 high.
    QCOMPARE(card.height(), qRound(card.width() / 0.75));
    const QRect first = grid->cardRect(0);
    QCOMPARE(first.topLeft(), QPoint(TemplateGrid::kMargin, TemplateGrid::kMargin));
    const QRect second = grid->cardRect(1);
    // QRect::right() is left + width - 1, hence the + 1 before the spacing. The second card sits
    // to the right of the first in a row, or below it with a single column.
    if (columns > 1)
        QCOMPARE(second.topLeft(), QPoint(first.right() + 1 + TemplateGrid::kSpacing, first.top()));
    else
        QCOMPARE(second.topLeft(), QPoint(first.left(), first.bottom() + 1 + TemplateGrid::kSpacing));
    // Template 1 comes first in the list, so its card takes the first slot.
    QCOMPARE(cardOf(view, 1)->geometry(), first);
}

void TestTemplatesScreen::previews()
{
    QList<Row> rows = kMixed;
    rows << Row{6, "Email", "Plain mail", "plain", "Just words, no markup", "Subject"};
    rows << Row{7, "SMS", "Markup in SMS", nullptr, "<b>not used</b>"};
    TemplatesView* view = open(rows);
    QVERIFY(view);
    // "mail" leaves only "Plain mail", so its card is in view. The grid makes cards only for what
    // is shown, and cardOf finds only visible cards.
    view->searchField()->setText(QStringLiteral("mail"));
    TemplateCard* plain = cardOf(view, 6);
    QVERIFY(plain);
    // Its html_body has no markup, so the card shows plain text, and that text is the message
    // rather than the html_body.
    QVERIFY(!plain->preview()->showsHtml());
    QCOMPARE(plain->preview()->shownText(), QStringLiteral("Message of Plain mail"));
    // The subject line shows in preview mode only.
    QVERIFY(plain->findChild<QWidget*>(QStringLiteral("subjectText"))->isVisible());

    view->searchField()->clear();
    TemplateCard* html = cardOf(view, 2);
    // Welcome has tags in its html_body, so it renders as HTML.
    QVERIFY(html->preview()->showsHtml());
    TemplateCard* sms = cardOf(view, 7);
    // An SMS template's html_body is not used, and the card has no subject line.
    QVERIFY(!sms->preview()->showsHtml());
    QVERIFY(!sms->findChild<QWidget*>(QStringLiteral("subjectText"))->isVisible());
}

// An e-mail template whose HTML the renderer refuses (nested twenty thousand deep) shows "Preview
// unavailable" in its card; the card's edit and delete still work, and the other cards draw their previews.
void TestTemplatesScreen::cardWithAnUnavailablePreviewKeepsItsActions()
{
    // Twenty thousand nested divs.
    const QByteArray deep = QByteArray("<div>").repeated(20000);
    QList<Row> rows = kMixed;
    rows << Row{8, "Email", "Deep mail", "deep", deep.constData(), "Subject"};
    TemplatesView* view = open(rows);
    QVERIFY(view);
    view->searchField()->setText(QStringLiteral("mail"));
    TemplateCard* card = cardOf(view, 8);
    QVERIFY(card);
    // The preview is only rendered when it is painted, so grab is needed before the checks.
    card->grab(); // paints the preview
    QVERIFY(card->preview()->showsHtml());
    QCOMPARE(card->preview()->shownText(), QStringLiteral("Preview unavailable"));
    auto* edit = card->findChild<QPushButton*>(QStringLiteral("editButton"));
    auto* remove = card->findChild<QPushButton*>(QStringLiteral("deleteButton"));
    QVERIFY(edit->isVisible() && edit->isEnabled() && remove->isVisible() && remove->isEnabled());
    // Maps the edit button's geometry into the card's coordinates, to show the failed preview has
    // not pushed it out of the card.
    QVERIFY(card->rect().contains(edit->geometry().translated(edit->parentWidget()->pos())));
    saveSnapshot(card, QStringLiteral("template_card_preview_unavailable"));

    // Cancelling the confirmation deletes nothing, and it leaves the card ready for the edit click
    // that follows.
    QTest::mouseClick(remove, Qt::LeftButton);
    auto* dialog = view->findChild<ConfirmDeleteDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(m_root->navigator->depth(), 2);
    QVERIFY(qobject_cast<AddEmailTemplatePage*>(m_root->navigator->top()));
    // Returns to the screen so the rest of the test works on the grid again.
    m_root->navigator->pop();

    view->searchField()->clear();
    TemplateCard* welcome = cardOf(view, 2);
    welcome->grab();
    // A preview that renders normally shows no fallback text.
    QVERIFY(welcome->preview()->shownText().isEmpty());
}

void TestTemplatesScreen::apiViewColoursTheSnippet()
{
    TemplatesView* view = open(kMixed);
    QVERIFY(view);
    TemplateCard* card = cardOf(view, 1);
    // The snippet view is only created the first time the API mode is chosen.
    QVERIFY(!card->snippetView());
    QVERIFY(!card->findChild<QPushButton*>(QStringLiteral("copyButton"))->isVisible());
    QTest::mouseClick(card->findChild<TabChip*>(QStringLiteral("apiChip")), Qt::LeftButton);
    QVERIFY(card->showApi());
    TemplateSnippetView* snippet = card->snippetView();
    QVERIFY(snippet && snippet->isVisible());
    QVERIFY(card->findChild<QPushButton*>(QStringLiteral("copyButton"))->isVisible());
    QVERIFY(card->findChild<TabChip*>(QStringLiteral("apiChip"))->isSelected());
    QVERIFY(!card->findChild<TabChip*>(QStringLiteral("previewChip"))->isSelected());
    QCOMPARE(snippet->findChild<QLabel*>(QStringLiteral("postBadge"))->text(), QStringLiteral("POST"));
    // The view shows exactly the card's snippet.
    QCOMPARE(snippet->toPlainText(), card->apiSnippet()); // the last, empty line included

    const int key = positionOf(snippet, QStringLiteral("\"phone\""));
    QVERIFY(key > 0);
    QCOMPARE(snippet->colorAt(key).name(), QStringLiteral("#9cdcfe"));
    // The quoted key is seven characters long. key + 6 is its closing quote, still key-coloured,
    // and key + 7 is the colon after it.
    QCOMPARE(snippet->colorAt(key + 6).name(), QStringLiteral("#9cdcfe"));
    const int value = positionOf(snippet, QStringLiteral("\"+61400000000\""));
    QCOMPARE(snippet->colorAt(value).name(), QStringLiteral("#ce9178"));
    QCOMPARE(snippet->colorAt(key + 7).name(), QStringLiteral("#d4d4d4")); // ": "
    QCOMPARE(snippet->colorAt(0).name(), QStringLiteral("#569cd6"));       // curl
    const int option = positionOf(snippet, QStringLiteral("-H \"X-Webhook-Token"));
    // An option such as -H takes the key colour. Three characters on, its quoted value starts and
    // takes the string colour.
    QCOMPARE(snippet->colorAt(option).name(), QStringLiteral("#9cdcfe"));
    QCOMPARE(snippet->colorAt(option + 3).name(), QStringLiteral("#ce9178"));

    // Back to the preview.
    QTest::mouseClick(card->findChild<TabChip*>(QStringLiteral("previewChip")), Qt::LeftButton);
    QVERIFY(!card->showApi());
    QVERIFY(card->preview()->isVisible());
}

void TestTemplatesScreen::optionLineWithTwoQuotedValues()
{
    // Built with no parent, to test the colouring on its own.
    TemplateSnippetView view(nullptr);
    // One curl continuation line with two -H options, each with a quoted value, ending in a
    // backslash.
    view.setSnippet(QStringLiteral("  -H \"A: 1\" -H \"B: 2\" \\\n"));
    const QString text = view.toPlainText();
    // The needle " -H \"B" starts at the space before the second option, so that space is already
    // coloured as an option. The same holds for the space before the trailing backslash.
    const QList<std::pair<QString, QString>> expected{{QStringLiteral("-H \""), QStringLiteral("#9cdcfe")},
                                                      {QStringLiteral("\"A: 1\""), QStringLiteral("#ce9178")},
                                                      {QStringLiteral(" -H \"B"), QStringLiteral("#9cdcfe")},
                                                      {QStringLiteral("\"B: 2\""), QStringLiteral("#ce9178")},
                                                      {QStringLiteral(" \\"), QStringLiteral("#9cdcfe")}};
    for (const auto& [needle, colour] : expected) {
        const int at = int(text.indexOf(needle));
        QVERIFY2(at >= 0, qPrintable(needle));
        QCOMPARE(view.colorAt(at).name(), colour);
    }
    // The value's closing quote is still a string, the space after it an option again.
    const int closing = int(text.indexOf(QStringLiteral("1\""))) + 1;
    QCOMPARE(view.colorAt(closing).name(), QStringLiteral("#ce9178"));
    QCOMPARE(view.colorAt(closing + 1).name(), QStringLiteral("#9cdcfe"));
}

void TestTemplatesScreen::copyPutsTheSnippetOnTheClipboard()
{
    TemplatesView* view = open(kMixed);
    QVERIFY(view);
    TemplateCard* card = cardOf(view, 2);
    QTest::mouseClick(card->findChild<TabChip*>(QStringLiteral("apiChip")), Qt::LeftButton);
    // Clears what earlier clicks in this run recorded, so the check below sees only this copy.
    m_clipboard->texts.clear();
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("copyButton")), Qt::LeftButton);
    QCOMPARE(m_clipboard->texts, QStringList{card->apiSnippet()});
    // The snippet carries the slug of template 2.
    QVERIFY(card->apiSnippet().contains(QStringLiteral("\"template_slug\": \"the-abc-promo\"")));
    QVERIFY(card->apiSnippet().endsWith(QLatin1Char('\n')));
    MessageBar* bar = MessageBar::current(view);
    QVERIFY(bar);
    QCOMPARE(bar->text(), QStringLiteral("API code copied to clipboard"));
    // The copy message is shown with a leading icon, and the icon must really be visible.
    QVERIFY(bar->hasLeadingIcon());
    QVERIFY(bar->findChild<QLabel*>(QStringLiteral("messageBarIcon"))->isVisible());
    saveSnapshot(m_root->window.get(), QStringLiteral("templates_copied"));
    // Two seconds, not the usual four.
    QTRY_VERIFY_WITH_TIMEOUT(!MessageBar::current(view), 3000);
}

void TestTemplatesScreen::modeIsKeptPerTemplate()
{
    TemplatesView* view = open(kMixed);
    QVERIFY(view);
    // Template 3 is put in API mode while every template is listed.
    QTest::mouseClick(cardOf(view, 3)->findChild<TabChip*>(QStringLiteral("apiChip")), Qt::LeftButton);
    // Filtering moves the template to another place (another card widget may show it): its mode stays.
    view->tabBar()->setCurrentIndex(3);
    QVERIFY(cardOf(view, 3)->showApi());
    view->tabBar()->setCurrentIndex(0);
    QVERIFY(cardOf(view, 3)->showApi());
    QVERIFY(!cardOf(view, 1)->showApi());
    QVERIFY(!cardOf(view, 4)->showApi());
    // A template that left the list comes back in preview mode.
    m_server->reply(QStringLiteral("/api/templates"), 200, listJson({kMixed[0]}));
    awaitTask(m_screen->cubit().loadTemplates());
    m_server->reply(QStringLiteral("/api/templates"), 200, listJson(kMixed));
    awaitTask(m_screen->cubit().loadTemplates());
    QVERIFY(!cardOf(view, 3)->showApi());
}

void TestTemplatesScreen::deleteAsksThenReloadsWithTheLoadingIndicator()
{
    TemplatesView* view = open(kMixed);
    QVERIFY(view);
    // Only the delete path is scripted. The list path keeps the reply set by open until it is
    // scripted to hang below.
    m_server->reply(QStringLiteral("/api/templates/5"), 200,
                    R"({"message":"Template deleted successfully"})");

    // "Cancel" deletes nothing.
    QTest::mouseClick(cardOf(view, 5)->findChild<QPushButton*>(QStringLiteral("deleteButton")),
                      Qt::LeftButton);
    auto* dialog = view->findChild<ConfirmDeleteDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Delete Template"));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
             QStringLiteral("Are you sure?"));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QTest::qWait(50);
    // Marks where the recorded requests stand after the cancel. The last request is still the list
    // GET, so the cancel sent nothing.
    const qsizetype before = m_server->requests().size();
    QCOMPARE(m_server->lastRequest().method, QByteArray("GET"));

    // "Delete": the request, then the reload (the list answer hangs: the indicator stays).
    m_server->script(QStringLiteral("/api/templates"), {200, "[]", {}, ScriptedResponse::Mode::Hang, 200});
    QTest::mouseClick(cardOf(view, 5)->findChild<QPushButton*>(QStringLiteral("deleteButton")),
                      Qt::LeftButton);
    QTRY_VERIFY(view->findChild<ConfirmDeleteDialog*>() &&
                view->findChild<ConfirmDeleteDialog*>()->isVisible());
    QTest::mouseClick(view->findChild<ConfirmDeleteDialog*>()->deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(view->currentPage(), TemplatesView::LoadingPage);
    // The first request after the mark is the DELETE for template 5. A GET reload follows it.
    QCOMPARE(m_server->requests().at(before).method, QByteArray("DELETE"));
    QCOMPARE(m_server->requests().at(before).url.path(), QStringLiteral("/api/templates/5"));
    QTRY_VERIFY(m_server->requests().size() > before + 1);
    QCOMPARE(m_server->lastRequest().method, QByteArray("GET"));
}

void TestTemplatesScreen::editOpensTheDialogOrTheEmailPage()
{
    TemplatesView* view = open(kMixed);
    QVERIFY(view);
    // Template 3, a WhatsApp template, edits in a dialog on the same screen, so the navigator
    // depth stays 1.
    QTest::mouseClick(cardOf(view, 3)->findChild<QPushButton*>(QStringLiteral("editButton")), Qt::LeftButton);
    auto* dialog = view->findChild<EditTemplateDialog*>();
    QVERIFY(dialog);
    dialog->reject();
    QCOMPARE(m_root->navigator->depth(), 1);

    // Template 2, an e-mail template, opens the full-page editor in edit mode, pushed on the
    // navigator.
    QTest::mouseClick(cardOf(view, 2)->findChild<QPushButton*>(QStringLiteral("editButton")), Qt::LeftButton);
    QCOMPARE(m_root->navigator->depth(), 2);
    auto* page = qobject_cast<AddEmailTemplatePage*>(m_root->navigator->top());
    QVERIFY(page);
    QVERIFY(page->isEdit());
}

void TestTemplatesScreen::addTemplateAsksForTheType_data()
{
    // Object names of the type options. An empty string means the dialog is dismissed.
    QTest::addColumn<QString>("choice");
    QTest::newRow("sms") << QStringLiteral("smsOption");
    QTest::newRow("email") << QStringLiteral("emailOption");
    QTest::newRow("dismissed") << QString();
}

void TestTemplatesScreen::addTemplateAsksForTheType()
{
    QFETCH(QString, choice);
    TemplatesView* view = open(kMixed);
    QVERIFY(view);
    QTest::mouseClick(view->addTemplateButton(), Qt::LeftButton);
    auto* dialog = view->findChild<TemplateTypeDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->width(), TemplateTypeDialog::kWidth);
    QCOMPARE(dialog->smsOption()->text(), QStringLiteral("SMS Template"));
    QCOMPARE(dialog->smsOption()->subtitle(), QStringLiteral("Create a text message template"));
    QCOMPARE(dialog->emailOption()->text(), QStringLiteral("Email Template"));
    QCOMPARE(dialog->emailOption()->subtitle(), QStringLiteral("Create a rich email template"));
    // The SMS option holds focus when the dialog opens, so Enter and Escape work without a click.
    QTRY_COMPARE(QApplication::focusWidget(), dialog->smsOption());
    if (choice.isEmpty()) {
        // Escape closes the type dialog and opens nothing else.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!view->findChild<TemplateTypeDialog*>());
        QVERIFY(!view->findChild<AddTemplateDialog*>());
        QCOMPARE(m_root->navigator->depth(), 1);
        return;
    }
    if (choice == QLatin1String("smsOption"))
        QTest::keyClick(dialog->smsOption(), Qt::Key_Return); // Enter presses the focused option
    else
        QTest::mouseClick(dialog->findChild<TemplateTypeOption*>(choice), Qt::LeftButton);
    QTRY_VERIFY(!view->findChild<TemplateTypeDialog*>());
    // SMS opens the text dialog on the same screen. E-mail pushes the full page, this time not in
    // edit mode.
    if (choice == QLatin1String("smsOption")) {
        QVERIFY(view->findChild<AddTemplateDialog*>());
        QCOMPARE(m_root->navigator->depth(), 1);
    } else {
        QVERIFY(!view->findChild<AddTemplateDialog*>());
        auto* page = qobject_cast<AddEmailTemplatePage*>(m_root->navigator->top());
        QVERIFY(page);
        QVERIFY(!page->isEdit());
    }
}

void TestTemplatesScreen::savedSmsTemplateSaysSo_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("message");
    QTest::newRow("created") << false << "SMS template created successfully";
    QTest::newRow("updated") << true << "Template updated successfully";
}

void TestTemplatesScreen::savedSmsTemplateSaysSo()
{
    QFETCH(bool, editing);
    QFETCH(QString, message);
    TemplatesView* view = open(kMixed);
    QVERIFY(view);
    // Both the create and the update answer with the same body. Only the message shown afterwards
    // tells them apart.
    const QByteArray saved = R"({"id":7,"user_id":1,"type":"SMS","name":"New","message":"Hi"})";
    // Replies keyed by method and path, so the POST and the PUT can each be matched.
    m_server->reply(QStringLiteral("POST /api/templates"), 201, saved);
    m_server->reply(QStringLiteral("PUT /api/templates/3"), 200, saved);
    // Both dialogs are handled through TemplateTextDialog, so the same fields and submit button
    // are used whichever one opens.
    TemplateTextDialog* dialog = nullptr;
    if (editing) {
        // Template 3 is WhatsApp, so editing it opens the text dialog rather than the e-mail page.
        QTest::mouseClick(cardOf(view, 3)->findChild<QPushButton*>(QStringLiteral("editButton")),
                          Qt::LeftButton);
        dialog = view->findChild<EditTemplateDialog*>();
    } else {
        QTest::mouseClick(view->addTemplateButton(), Qt::LeftButton);
        auto* type = view->findChild<TemplateTypeDialog*>();
        QVERIFY(type);
        QTest::mouseClick(type->smsOption(), Qt::LeftButton);
        QTRY_VERIFY(view->findChild<AddTemplateDialog*>());
        dialog = view->findChild<AddTemplateDialog*>();
    }
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    dialog->nameField()->setText(QStringLiteral("New"));
    dialog->messageField()->setPlainText(QStringLiteral("Hi"));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    // The bar appears only after the save request has been answered, hence the retrying check.
    QTRY_VERIFY(MessageBar::current(view) && MessageBar::current(view)->text() == message);
    QCOMPARE(MessageBar::current(view)->kind(), MessageBar::Kind::Success);
}

void TestTemplatesScreen::apiDocsGetsTheLoadedTemplates()
{
    TemplatesView* view = open(kMixed);
    QVERIFY(view);
    // The search narrows the grid, but the docs page still gets all five templates.
    view->searchField()->setText(QStringLiteral("abc")); // the page gets every loaded template
    QTest::mouseClick(view->apiDocsButton(), Qt::LeftButton);
    QCOMPARE(m_docsOpened.size(), 1);
    QCOMPARE(m_docsOpened[0].size(), kMixed.size());
    QCOMPARE(m_root->navigator->top()->objectName(), QStringLiteral("docsPage"));
    m_root->navigator->pop();

    // In any other state: none.
    m_server->reply(QStringLiteral("/api/templates"), 500, "");
    awaitTask(m_screen->cubit().loadTemplates());
    QTest::mouseClick(view->apiDocsButton(), Qt::LeftButton);
    QCOMPARE(m_docsOpened.size(), 2);
    QVERIFY(m_docsOpened[1].isEmpty());
}

void TestTemplatesScreen::keyboardWalksTheCards()
{
    // Two cards, template 1 (SMS) and template 3 (WhatsApp), so the whole path can be counted.
    TemplatesView* view = open({kMixed[0], kMixed[2]});
    QVERIFY(view);
    view->tabBar()->setFocus(Qt::TabFocusReason);
    auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    auto backtab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab); };
    TemplateCard* first = cardOf(view, 1);
    TemplateCard* second = cardOf(view, 3);

    tab();
    QCOMPARE(QApplication::focusWidget(), first->focusableControls().first());
    QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Preview"));
    QStringList names;
    // In preview mode a card has four stops: Preview, API, edit and delete.
    for (int i = 0; i < 3; ++i) {
        tab();
        names << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(names, (QStringList{"apiChip", "editButton", "deleteButton"}));
    tab();
    QCOMPARE(QApplication::focusWidget(), second->focusableControls().first());
    // Space on the "API" chip switches the mode; the API view's controls join the path.
    tab();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(second->showApi());
    tab();
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("copyButton"));
    // In API mode the copy button and the snippet view come between the chips and edit, which
    // makes six stops.
    tab();
    QCOMPARE(QApplication::focusWidget(), second->snippetView());
    tab();
    tab();
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("deleteButton"));
    tab(); // out of the grid, to the floating buttons
    QCOMPARE(QApplication::focusWidget(), view->apiDocsButton());
    backtab();
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("deleteButton"));
    QCOMPARE(QApplication::focusWidget()->parentWidget()->parentWidget(), second);
    // Back through the second card's edit, snippet, copy, API and Preview, and the sixth step
    // lands on the first card's delete.
    for (int i = 0; i < 6; ++i)
        backtab();
    QCOMPARE(QApplication::focusWidget(), first->focusableControls().last());
    // Back through edit, API and Preview, and the fourth step reaches the tab bar.
    for (int i = 0; i < 4; ++i)
        backtab();
    QCOMPARE(QApplication::focusWidget(), view->tabBar());

    // Past the floating buttons Tab goes on round the window: no card's selected chip is a stop of its own.
    view->apiDocsButton()->setFocus(Qt::TabFocusReason);
    // Two steps from API Docs lead out of the grid instead of round into it.
    tab();
    tab();
    QVERIFY(!view->grid()->isAncestorOf(QApplication::focusWidget()));
    // None of the card controls has Tab focus in its own policy, so the walk above does not come
    // from their focus policies.
    for (TemplateCard* card : view->grid()->cards())
        for (QWidget* control : card->focusableControls())
            QVERIFY2(!(control->focusPolicy() & Qt::TabFocus), qPrintable(control->objectName()));
}

void TestTemplatesScreen::chipsSwitchTheModeThroughAssistiveTechnology()
{
    TemplatesView* view = open({kMixed[0], kMixed[2]});
    QVERIFY(view);
    TemplateCard* card = cardOf(view, 1);
    // Runs the toggle action the chip offers to assistive tools, the way a screen reader would.
    auto toggle = [](QWidget* chip) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chip);
        QVERIFY(iface && iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    auto* api = card->findChild<TabChip*>(QStringLiteral("apiChip"));
    auto* preview = card->findChild<TabChip*>(QStringLiteral("previewChip"));
    toggle(api);
    QVERIFY(card->showApi());
    // Retried, because the snippet view may only become visible after queued events have run.
    QTRY_VERIFY(card->snippetView() && card->snippetView()->isVisible());
    QVERIFY(api->isSelected());
    QVERIFY(!preview->isSelected());
    // The chips behave as a pair: toggling the selected one leaves it selected and the mode
    // unchanged.
    toggle(api); // unchecking the selected chip keeps its mode
    QVERIFY(card->showApi());
    QVERIFY(api->isSelected());
    toggle(preview);
    QVERIFY(!card->showApi());
    QTRY_VERIFY(!api->isSelected());
    QVERIFY(preview->isSelected());
}

void TestTemplatesScreen::manyTemplatesMakeOnlyTheCardsInView()
{
    QList<Row> rows;
    QList<QByteArray> names;
    for (int i = 0; i < 200; ++i)
        names << QByteArray("Template ") + QByteArray::number(i + 1);
    // Odd indexes are Email templates with HTML, so every other card renders HTML. Ids run from 1
    // to 200.
    for (int i = 0; i < 200; ++i)
        rows << Row{i + 1, i % 2 ? "Email" : "SMS", names[i].constData(), nullptr,
                    i % 2 ? "<p>Hello <b>{{client_name}}</b></p>" : nullptr};
    TemplatesView* view = open(rows);
    QVERIFY(view);
    TemplateGrid* grid = view->grid();
    const qsizetype made = view->findChildren<TemplateCard*>().size();
    // At most five rows of cards are made, not two hundred.
    QVERIFY2(made <= 5 * grid->columns(), qPrintable(QString::number(made)));
    // Keyboard focus stays on its card while scrolling and Tab brings later cards into view.
    grid->cards().first()->focusableControls().first()->setFocus(Qt::TabFocusReason);
    // Four stops per card in preview mode: twelve Tabs move from the first card's Preview to the
    // fourth card's.
    for (int i = 0; i < 4 * 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    auto* card = qobject_cast<TemplateCard*>(focus->parentWidget()->parentWidget());
    QVERIFY(card);
    QCOMPARE(card->templ().id, 4); // four controls per card in preview mode: the fourth card's "Preview"
    // Tabbing scrolled the focused card into view.
    QVERIFY(grid->viewport()->rect().intersects(card->geometry()));
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    // After scrolling to the end, the focused control keeps focus and stays shown.
    QVERIFY(QApplication::focusWidget() == focus && focus->isVisible());
    QVERIFY(cardOf(view, 200));
    // One card over the limit is allowed: the focused card is kept while the cards at the bottom
    // are made.
    QVERIFY(view->findChildren<TemplateCard*>().size() <= 5 * grid->columns() + 1);
}

void TestTemplatesScreen::everyControlHasAName()
{
    TemplatesView* view = open(kMixed);
    QVERIFY(view);
    // API mode on one card brings the copy button and snippet view into the audit as well.
    QTest::mouseClick(cardOf(view, 1)->findChild<TabChip*>(QStringLiteral("apiChip")), Qt::LeftButton);
    // The joined list of unnamed controls must be empty.
    QCOMPARE(controlsWithoutAccessibleName(m_root->window.get()).join(u", "), QString());
    QCOMPARE(view->searchField()->placeholderText(), QStringLiteral("Search templates..."));
    QCOMPARE(view->apiDocsButton()->text(), QStringLiteral("API Docs"));
    QCOMPARE(view->addTemplateButton()->text(), QStringLiteral("Add Template"));
}

void TestTemplatesScreen::closingTheScreenStopsListening()
{
    TemplatesView* view = open(kMixed);
    QVERIFY(view);
    const qsizetype before = m_server->requests().size();
    m_fixture.eventBus->fireText(QStringLiteral("template_created"));
    // The event brings exactly one list request and ends back on the grid.
    QTRY_COMPARE(m_server->requests().size(), before + 1);
    QTRY_COMPARE(view->currentPage(), TemplatesView::GridPage);
    // Replacing the screen destroys it, so m_screen would be left dangling and is cleared.
    m_root->navigator->pushReplacement(new QWidget);
    m_screen = nullptr;
    QTest::qWait(20); // the screen goes
    m_fixture.eventBus->fireText(QStringLiteral("template_updated"));
    QTest::qWait(100);
    // No further request: the destroyed screen's cubit no longer hears the event bus.
    QCOMPARE(m_server->requests().size(), before + 1);
}

void TestTemplatesScreen::lookOfEveryTab()
{
    QList<Row> rows = kMixed;
    // A long name and a styled HTML body, so the snapshots show wrapping and a rendered e-mail.
    rows << Row{6,
                "Email",
                "A rather long template name that does not fit on one line of the card",
                "long",
                "<div style=\"background:#7E57C2;color:white;padding:20px\"><h1>Welcome!</h1></div>"
                "<p>Dear {{client_name}},</p><p>Thanks for choosing {{business_name}}.</p>",
                "Welcome to {{business_name}}"};
    TemplatesView* view = open(rows);
    QVERIFY(view);
    for (int tab = 0; tab < 4; ++tab) {
        view->tabBar()->setCurrentIndex(tab);
        // Every tab has at least one template, so each one shows the grid.
        QCOMPARE(view->currentPage(), TemplatesView::GridPage);
        saveSnapshot(m_root->window.get(), QStringLiteral("templates_tab_%1").arg(tab));
    }
    view->tabBar()->setCurrentIndex(0);
    QTest::mouseClick(cardOf(view, 1)->findChild<TabChip*>(QStringLiteral("apiChip")), Qt::LeftButton);
    QTest::mouseClick(cardOf(view, 2)->findChild<TabChip*>(QStringLiteral("apiChip")), Qt::LeftButton);
    QTest::qWait(250); // the cross-fade
    saveSnapshot(m_root->window.get(), QStringLiteral("templates_api_view"));
    QTest::mouseClick(view->addTemplateButton(), Qt::LeftButton);
    auto* dialog = view->findChild<TemplateTypeDialog*>();
    QVERIFY(dialog);
    saveSnapshot(dialog, QStringLiteral("templates_type_dialog"));
    // Closed so the dialog is not left open when cleanup takes the snapshot.
    dialog->reject();
}

// The screen needs widgets, so a full QApplication is created.
QTEST_MAIN(TestTemplatesScreen)
#include "tst_templates_screen.moc"
