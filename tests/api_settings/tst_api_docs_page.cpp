// The API documentation page: sections, one block per template, and its copy actions.
#include "core/apis.h"
#include "core/navigator.h"
#include "core/platform/platform_services.h"
#include "core/webhook_docs/api_full_doc.h"
#include "core/webhook_docs/webhook_snippet.h"
#include "models/template.h"
#include "support/accessibility_audit.h"
#include "support/recording_clipboard.h"
#include "views/api_settings/api_docs_page.h"
#include "views/api_settings/template_api_doc.h"
#include "widgets/message_bar.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {
// Writes a PNG of widget into the directory named by TAVRI_SCREENSHOT_DIR; when the variable is
// unset or empty, nothing is written.
void saveScreenshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVRI_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Builds a Template with just the fields the page reads. slug and htmlBody may be left absent.
Template makeTemplate(qint64 id, const QString& type, const QString& name, std::optional<QString> slug,
                      const QString& message, std::optional<QString> htmlBody = std::nullopt)
{
    Template t;
    t.id = id;
    t.type = type;
    t.name = name;
    t.slug = std::move(slug);
    t.message = message;
    t.htmlBody = std::move(htmlBody);
    return t;
}

// The text of the message bar shown for anchor, or an empty string when there is none.
QString messageText(QWidget* anchor)
{
    MessageBar* bar = MessageBar::current(anchor);
    return bar ? bar->text() : QString();
}
} // namespace

class TestApiDocsPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void emptyListShowsNoTemplates();
    void blocksPerTemplateWithCopyActions();
    void backLeavesThePageOnARouteStack();

private:
    RecordingClipboard* m_clipboard = nullptr;
};

void TestApiDocsPage::init()
{
    Apis::configure(QStringLiteral("api.docs.test"), QStringLiteral("https://"),
                    QStringLiteral("https://docs.test"));
    auto clipboard = std::make_unique<RecordingClipboard>();
    m_clipboard = clipboard.get();
    PlatformServices::registerClipboard(std::move(clipboard));
}

void TestApiDocsPage::emptyListShowsNoTemplates()
{
    // An empty template list shows the "No templates yet" text and no template blocks.
    ApiDocsPage page({});
    page.resize(800, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* empty = page.findChild<QLabel*>(QStringLiteral("noTemplatesText"));
    QVERIFY(empty && empty->isVisible());
    QCOMPARE(empty->text(), QStringLiteral("No templates yet"));
    QVERIFY(page.findChildren<TemplateApiDoc*>().isEmpty());
    saveScreenshot(&page, QStringLiteral("api_docs_empty"));

    auto* copyAll = page.findChild<QToolButton*>(QStringLiteral("copyAllButton"));
    QCOMPARE(copyAll->toolTip(), QStringLiteral("Copy all"));
    QTest::mouseClick(copyAll, Qt::LeftButton);
    // With no templates, "Copy all" gives only the heading, the base URL passed to Apis::configure
    // and the auth line, followed by a blank line.
    QCOMPARE(m_clipboard->text(),
             QStringLiteral("# Tavri SMS API Documentation\nBase URL: https://docs.test\n"
                            "Auth: X-Webhook-Token header\n\n"));
    QCOMPARE(messageText(&page), QStringLiteral("Full API docs copied"));
}

void TestApiDocsPage::blocksPerTemplateWithCopyActions()
{
    // The three templates cover an email with an HTML body and a repeated section, an SMS without
    // a slug whose name contains markup, and a third type with a slug.
    const QList<Template> templates{
        makeTemplate(1, "Email", "Order confirmation", "order-confirmation", "Thanks",
                     "<p>Hi {{client_name}}</p>{{#items}}<li>{{product}} x {{qty}}</li>{{/items}}"),
        makeTemplate(2, "SMS", "Reminder <b>", {}, "See you {{date}}"),
        makeTemplate(3, "WhatsApp", "Promo", "promo", "*Sale*"),
    };
    ApiDocsPage page(templates);
    page.resize(900, 1400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    saveScreenshot(&page, QStringLiteral("api_docs"));
    // Every control on the page must have an accessible name.
    QCOMPARE(controlsWithoutAccessibleName(&page), QStringList{});
    // Outside a route stack there is nowhere to go back to.
    QVERIFY(!page.findChild<QToolButton*>(QStringLiteral("backButton"))->isVisible());

    QStringList sections;
    for (QLabel* value : page.findChildren<QLabel*>(QStringLiteral("sectionValue")))
        sections.append(value->text());
    // Section values are collected in child order: the base URL comes first, then the auth text.
    QCOMPARE(sections, (QStringList{QStringLiteral("https://docs.test"),
                                    QStringLiteral("Pass your token via the X-Webhook-Token header.")}));

    const QList<TemplateApiDoc*> blocks = page.findChildren<TemplateApiDoc*>();
    QCOMPARE(blocks.size(), 3);
    for (int i = 0; i < blocks.size(); ++i) {
        QCOMPARE(blocks[i]->findChild<QLabel*>(QStringLiteral("templateName"))->text(), templates[i].name);
        // Names are shown as plain text, so "<b>" in a name appears literally.
        QCOMPARE(blocks[i]->findChild<QLabel*>(QStringLiteral("templateName"))->textFormat(), Qt::PlainText);
        QCOMPARE(blocks[i]->findChild<QLabel*>(QStringLiteral("typeBadge"))->text(), templates[i].type);
        auto* slug = blocks[i]->findChild<QLabel*>(QStringLiteral("templateSlug"));
        // A block has a templateSlug label only when its template has a slug, so an absent label
        // is compared with an absent slug.
        QCOMPARE(slug ? std::optional<QString>(slug->text()) : std::nullopt, templates[i].slug);
        QCOMPARE(blocks[i]->findChild<QLabel*>(QStringLiteral("snippetText"))->text(),
                 WebhookSnippet::buildSnippet(templates[i]));
    }
    // The email template's snippet posts to the send-email path under the docs base URL.
    QVERIFY(blocks[0]
                ->findChild<QLabel*>(QStringLiteral("snippetText"))
                ->text()
                .contains(QStringLiteral("https://docs.test/api/webhook/send-email")));

    // A block's copy gives the page snippet, without a final line feed.
    auto* copy = blocks[1]->findChild<QToolButton*>(QStringLiteral("copySnippetButton"));
    QCOMPARE(copy->toolTip(), QStringLiteral("Copy"));
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(m_clipboard->text(), WebhookSnippet::buildSnippet(templates[1]));
    QVERIFY(m_clipboard->text().endsWith(QStringLiteral("}'")));
    // The confirmation names the template exactly as written, markup included.
    QCOMPARE(messageText(&page), QStringLiteral("Copied Reminder <b> snippet"));

    QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("copyAllButton")), Qt::LeftButton);
    const QString doc = m_clipboard->text();
    QCOMPARE(doc, ApiFullDoc::buildFullDoc(templates, QStringLiteral("https://docs.test")));
    // Two of the three templates have slugs, so the full document contains exactly two "Slug:"
    // lines.
    QCOMPARE(doc.count(QStringLiteral("\nSlug: ")), 2);
    QVERIFY(doc.contains(
        QStringLiteral("## Order confirmation (Email)\nSlug: order-confirmation\ncurl -g -X POST")));
    // The template without a slug goes straight from its heading to the curl line.
    QVERIFY(doc.contains(QStringLiteral("## Reminder <b> (SMS)\ncurl -g -X POST")));
    QCOMPARE(messageText(&page), QStringLiteral("Full API docs copied"));
}

void TestApiDocsPage::backLeavesThePageOnARouteStack()
{
    // The page is pushed onto a Navigator that already holds a "/home" route, so the stack is two
    // deep.
    QWidget window;
    window.resize(800, 600);
    auto& navigator = *new Navigator(&window);
    navigator.resize(800, 600);
    navigator.push(new QWidget, QStringLiteral("/home"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The navigator is the page's parent, so on this stack the page has somewhere to go back to.
    navigator.push(new ApiDocsPage({}, &navigator));
    QCOMPARE(navigator.depth(), 2);
    auto* back = navigator.top()->findChild<QToolButton*>(QStringLiteral("backButton"));
    // QTRY_VERIFY retries until the back button is visible, since it may appear only after the
    // push has settled.
    QTRY_VERIFY(back->isVisible());
    saveScreenshot(&window, QStringLiteral("api_docs_on_stack"));
    QTest::mouseClick(back, Qt::LeftButton);
    // Clicking back pops the page and leaves "/home" as the only route.
    QCOMPARE(navigator.depth(), 1);
    QCOMPARE(navigator.currentRoute(), QStringLiteral("/home"));
}

QTEST_MAIN(TestApiDocsPage)
#include "tst_api_docs_page.moc"
