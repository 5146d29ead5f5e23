// Webhook request snippets and the full API document, text for text, and a pasted snippet run through the
// shell.
#include "core/apis.h"
#include "core/webhook_docs/api_full_doc.h"
#include "core/webhook_docs/webhook_snippet.h"
#include "models/template.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {
// Passed explicitly to the builders so the expected text does not depend on what Apis was last
// configured with. Tests that call the builders without it read Apis instead.
const QString kWeb = QStringLiteral("https://tavri.test");

// The id is always 7. slug and htmlBody are optional, which lets a row leave out either one.
Template makeTemplate(const QString& type, const QString& name, std::optional<QString> slug,
                      const QString& message, std::optional<QString> htmlBody = std::nullopt)
{
    Template t;
    t.id = 7;
    t.type = type;
    t.name = name;
    t.slug = std::move(slug);
    t.message = message;
    t.htmlBody = std::move(htmlBody);
    return t;
}

// The expected SMS snippet has no template name, slug or message in it, so every non-Email row
// expects this exact text.
const QString kSmsSnippet = QStringLiteral(R"snip(curl -g -X POST 'https://tavri.test/api/webhook/send-sms' \
  -H "X-Webhook-Token: YOUR_TOKEN" \
  -H "Content-Type: application/json" \
  -d '{
    "phone": "+61400000000",
    "message": "Your message with {{placeholders}}"
  }')snip");

// The common opening of every expected Email snippet, ending with the subject line and its line
// feed. Each row appends the slug and any template_data.
const QString kEmailHead = QStringLiteral(R"snip(curl -g -X POST 'https://tavri.test/api/webhook/send-email' \
  -H "X-Webhook-Token: YOUR_TOKEN" \
  -H "Content-Type: application/json" \
  -d '{
    "to_email": "john@example.com",
    "to_name": "John",
    "subject": "(optional) overrides template subject",
)snip");

// The JSON body between -d '{ and }' of a snippet whose text holds no single quote of its own.
QJsonObject bodyOf(const QString& snippet)
{
    const qsizetype start = snippet.indexOf(QStringLiteral("-d '")) + 4;
    const qsizetype end = snippet.lastIndexOf(QLatin1Char('\''));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(snippet.mid(start, end - start).toUtf8(), &error);
    // On a parse error the result is an empty object. Callers check for emptiness, and the warning
    // gives the parser's reason.
    if (error.error != QJsonParseError::NoError)
        qWarning() << "body is not JSON:" << error.errorString();
    return doc.object();
}
} // namespace

class TestWebhookSnippet : public QObject
{
    Q_OBJECT

private slots:
    void snippets_data();
    void snippets();
    void fullDocument_data();
    void fullDocument();
    void snippetsFollowTheConfiguredAddress();
    void textFromUsersStaysPrintable_data();
    void textFromUsersStaysPrintable();
    void pastedSnippetSendsToTheService_data();
    void pastedSnippetSendsToTheService();
};

void TestWebhookSnippet::snippets_data()
{
    QTest::addColumn<Template>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("SMS with slug and placeholders")
        << makeTemplate("SMS", "Welcome", "welcome", "Hi {{client_name}}") << kSmsSnippet;
    QTest::newRow("SMS without slug or placeholders")
        << makeTemplate("SMS", "Plain", {}, "Hello") << kSmsSnippet;
    QTest::newRow("WhatsApp gets the SMS request")
        << makeTemplate("WhatsApp", "Promo", "promo", "*Sale* for {{client_name}}") << kSmsSnippet;
    // The type is compared case-sensitively, so "email" in lower case gets the SMS request.
    QTest::newRow("type compared exactly") << makeTemplate("email", "Lower", "lower", "{{x}}") << kSmsSnippet;

    // When an HTML body is present, its names are listed and the message's {{ignored}} is not.
    QTest::newRow("Email with slug and placeholders in the HTML body")
        << makeTemplate("Email", "Order", "order-confirmation", "Plain {{ignored}}",
                        "<p>Hi {{client_name}}</p>{{#items}}<li>{{product}}</li>{{/items}}")
        << kEmailHead + QStringLiteral(R"snip(    "template_slug": "order-confirmation",
    "template_data": {
      "client_name": "value",
      "items": [
        {
          "product": "value"
        }
      ]
    }
  }')snip");
    // Without a slug the placeholder "template-slug" is written. Without names there is no
    // template_data, and no comma after the slug.
    QTest::newRow("Email without slug or placeholders")
        << makeTemplate("Email", "News", {}, "No names here", "<p>Nothing to fill</p>")
        << kEmailHead + QStringLiteral(R"snip(    "template_slug": "template-slug"
  }')snip");
    QTest::newRow("Email without HTML body reads its message")
        << makeTemplate("Email", "Text only", "text-only", "Dear {{client_name}}")
        << kEmailHead + QStringLiteral(R"snip(    "template_slug": "text-only",
    "template_data": {
      "client_name": "value"
    }
  }')snip");
    // An HTML body, even one without names, takes the place of the message, so client_name is not
    // listed.
    QTest::newRow("Email: an HTML body without names hides the message's names")
        << makeTemplate("Email", "Mixed", "mixed", "Dear {{client_name}}", "<p>Dear customer</p>")
        << kEmailHead + QStringLiteral(R"snip(    "template_slug": "mixed"
  }')snip");
    // JSON escapes the double quotes as \", and the single quote closes the shell quote, adds an
    // escaped quote and reopens: '\''.
    QTest::newRow("Email slug with quotes stays valid JSON in the shell argument")
        << makeTemplate("Email", "Odd", QStringLiteral("it's \"odd\""), "Hi")
        << kEmailHead + QStringLiteral(R"snip(    "template_slug": "it'\''s \"odd\""
  }')snip");
}

void TestWebhookSnippet::snippets()
{
    QFETCH(Template, input);
    QFETCH(QString, expected);

    QCOMPARE(WebhookSnippet::buildSnippet(input, kWeb), expected);
    // The card's variant is the page's plus a final line feed.
    QCOMPARE(WebhookSnippet::apiSnippet(input, kWeb), expected + QLatin1Char('\n'));
    // Slugs with a single quote are left out because bodyOf would cut at the wrong quote.
    if (!input.slug || !input.slug->contains(QLatin1Char('\'')))
        QVERIFY(!bodyOf(expected).isEmpty());
}

void TestWebhookSnippet::fullDocument_data()
{
    QTest::addColumn<QList<Template>>("templates");
    QTest::addColumn<QString>("expected");

    // The Base URL line shows kWeb, and the header ends with a blank line.
    const QString header = QStringLiteral("# Tavri SMS API Documentation\n"
                                          "Base URL: https://tavri.test\n"
                                          "Auth: X-Webhook-Token header\n"
                                          "\n");
    // With no templates the document is the header alone.
    QTest::newRow("no templates") << QList<Template>{} << header;
    // Each template adds "## name (type)", a "Slug:" line only when it has a slug, its snippet and
    // a blank line, so the document ends with "\n\n".
    QTest::newRow("one with slug, one without")
        << QList<Template>{makeTemplate("SMS", "Reminder", "reminder", "Hi"),
                           makeTemplate("Email", "Receipt", {}, "Thanks")}
        << header + QStringLiteral("## Reminder (SMS)\nSlug: reminder\n") + kSmsSnippet +
               QStringLiteral("\n\n") + QStringLiteral("## Receipt (Email)\n") + kEmailHead +
               QStringLiteral("    \"template_slug\": \"template-slug\"\n  }'\n\n");
}

void TestWebhookSnippet::fullDocument()
{
    QFETCH(QList<Template>, templates);
    QFETCH(QString, expected);
    QCOMPARE(ApiFullDoc::buildFullDoc(templates, kWeb), expected);
}

void TestWebhookSnippet::snippetsFollowTheConfiguredAddress()
{
    // The web address is given with a trailing slash, but both the snippet URLs and the Base URL
    // line are expected without one.
    Apis::configure(QStringLiteral("127.0.0.1:8099"), QStringLiteral("http://"),
                    QStringLiteral("http://127.0.0.1:8099/"));
    const Template sms = makeTemplate("SMS", "S", "s", "x");
    const Template email = makeTemplate("Email", "E", "e", "x");
    QVERIFY(WebhookSnippet::buildSnippet(sms).startsWith(
        QStringLiteral("curl -g -X POST 'http://127.0.0.1:8099/api/webhook/send-sms' \\\n")));
    QVERIFY(WebhookSnippet::apiSnippet(email).startsWith(
        QStringLiteral("curl -g -X POST 'http://127.0.0.1:8099/api/webhook/send-email' \\\n")));
    QVERIFY(ApiFullDoc::buildFullDoc({sms}).contains(QStringLiteral("\nBase URL: http://127.0.0.1:8099\n")));
}

void TestWebhookSnippet::textFromUsersStaysPrintable_data()
{
    QTest::addColumn<QString>("text");         // the template's name and slug
    QTest::addColumn<QString>("snippetValue"); // the slug in the request body
    QTest::addColumn<QString>("documentText"); // the name and slug in the full document

    // Each row gives the text typed as name and slug, how it must appear inside the slug's JSON
    // string, and how it must appear in the full document.
    QTest::newRow("DEL") << QStringLiteral("a\x7f") << QStringLiteral(R"("a\u007f")")
                         << QStringLiteral(R"(a\u007f)");
    QTest::newRow("quote then DEL (would erase the closing quote)")
        << QStringLiteral("'\x7f") << QStringLiteral(R"("'\''\u007f")") << QStringLiteral(R"('\u007f)");
    QTest::newRow("carriage return") << QStringLiteral("a\rb") << QStringLiteral(R"("a\u000db")")
                                     << QStringLiteral(R"(a\u000db)");
    QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral(R"("a\u000ab")")
                               << QStringLiteral(R"(a\u000ab)");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral(R"("a\u2028b")")
                                    << QStringLiteral(R"(a\u2028b)");
    QTest::newRow("paragraph separator")
        << QStringLiteral("a\u2029b") << QStringLiteral(R"("a\u2029b")") << QStringLiteral(R"(a\u2029b)");
    QTest::newRow("right-to-left override")
        << QStringLiteral("\u202Egnp.exe") << QStringLiteral(R"("\u202egnp.exe")")
        << QStringLiteral(R"(\u202egnp.exe)");
    QTest::newRow("terminal escape sequence")
        << QStringLiteral("\x1b[2Jx") << QStringLiteral(R"("\u001b[2Jx")") << QStringLiteral(R"(\u001b[2Jx)");
    QTest::newRow("C1 control (CSI)")
        << QStringLiteral("\u009b2Jx") << QStringLiteral(R"("\u009b2Jx")") << QStringLiteral(R"(\u009b2Jx)");
    QTest::newRow("letters and emoji stay readable in the document")
        << QStringLiteral("caf\u00e9 \U0001F389") << QStringLiteral(R"("caf\u00e9 \ud83c\udf89")")
        << QStringLiteral("caf\u00e9 \U0001F389");
}

// Outside its fixed text a snippet is printable ASCII, and the full document keeps every name and slug on
// its own line, whatever a user typed.
void TestWebhookSnippet::textFromUsersStaysPrintable()
{
    QFETCH(QString, text);
    QFETCH(QString, snippetValue);
    QFETCH(QString, documentText);

    // The same text serves as name and slug, and the message has a placeholder so template_data
    // follows the slug.
    const Template email = makeTemplate("Email", text, text, "Hi {{client_name}}");
    const QString snippet = WebhookSnippet::apiSnippet(email, kWeb);
    // Every character other than the line feed must be in 0x20–0x7e. The failure message names the
    // character as U+ and four hex digits.
    for (const QChar c : snippet)
        QVERIFY2(c == QLatin1Char('\n') || (c.unicode() >= 0x20 && c.unicode() < 0x7f),
                 qPrintable(QStringLiteral("U+%1 in the snippet").arg(c.unicode(), 4, 16, QLatin1Char('0'))));
    // The slug line ends in ",\n" because template_data follows it.
    QVERIFY2(
        snippet.contains(QStringLiteral("\n    \"template_slug\": ") + snippetValue + QStringLiteral(",\n")),
        qPrintable(snippet));

    const QStringList lines = ApiFullDoc::buildFullDoc({email}, kWeb).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(4), QStringLiteral("## ") + documentText + QStringLiteral(" (Email)"));
    QCOMPARE(lines.value(5), QStringLiteral("Slug: ") + documentText);
    QVERIFY(lines.value(6).startsWith(QStringLiteral("curl ")));
}

void TestWebhookSnippet::pastedSnippetSendsToTheService_data()
{
    QTest::addColumn<Template>("input");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("expectedBody");
    QTest::addColumn<bool>("ipv6");

    QTest::newRow("SMS") << makeTemplate("SMS", "S", "s", "Hi {{client_name}}")
                         << QStringLiteral("/api/webhook/send-sms")
                         << QJsonObject{{"phone", "+61400000000"},
                                        {"message", "Your message with {{placeholders}}"}}
                         << false;
    // Unquoted, or without -g, curl reads the brackets of an IPv6 address as a URL pattern.
    QTest::newRow("SMS to an IPv6 address")
        << makeTemplate("SMS", "S", "s", "Hi") << QStringLiteral("/api/webhook/send-sms")
        << QJsonObject{{"phone", "+61400000000"}, {"message", "Your message with {{placeholders}}"}} << true;
    const QJsonObject common{{"to_email", "john@example.com"},
                             {"to_name", "John"},
                             {"subject", "(optional) overrides template subject"}};
    QJsonObject withData = common;
    withData.insert("template_slug", "order");
    withData.insert("template_data",
                    QJsonObject{{"client_name", "value"},
                                {"items", QJsonArray{QJsonObject{{"product", "value"}, {"qty", "value"}}}}});
    QTest::newRow("Email with sections")
        << makeTemplate("Email", "E", "order", "",
                        "Hi {{client_name}} {{#items}}{{product}} {{qty}}{{/items}}")
        << QStringLiteral("/api/webhook/send-email") << withData << false;
    QJsonObject odd = common;
    // Quotes, a backslash, $HOME and backticks must reach the service as text, not be expanded by
    // sh.
    odd.insert("template_slug", "it's \"odd\" \\ $HOME `id`");
    QTest::newRow("Email with a slug full of shell and JSON characters")
        << makeTemplate("Email", "E", QStringLiteral("it's \"odd\" \\ $HOME `id`"), "plain")
        << QStringLiteral("/api/webhook/send-email") << odd << false;
    // Written as escapes, the characters reach the service as they were, and none of them acts on the shell.
    const QString hostile = QStringLiteral("a\x7f\r\u2028\u202E'\x7f\x1b[2J\u009bz\u00e9");
    QJsonObject controls = common;
    controls.insert("template_slug", hostile);
    QTest::newRow("Email with a slug of control, separator and bidi characters")
        << makeTemplate("Email", "E", hostile, "plain") << QStringLiteral("/api/webhook/send-email")
        << controls << false;
}

// What a user does with a snippet: paste it into a shell with the token filled in. It must reach the
// configured service with the token header and a JSON body.
void TestWebhookSnippet::pastedSnippetSendsToTheService()
{
    QFETCH(Template, input);
    QFETCH(QString, path);
    QFETCH(QJsonObject, expectedBody);
    QFETCH(bool, ipv6);

    // Both are looked up on PATH; without either one the row is skipped rather than failed.
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sh"));
    if (curl.isEmpty() || shell.isEmpty())
        QSKIP("curl or sh is not installed");

    struct Received
    {
        QString path;
        QByteArray token, contentType, body;
    };
    std::optional<Received> received;
    QHttpServer server;
    // One route takes every endpoint under /api/webhook/ and records the path, token header,
    // content type and body of the last request. It answers with a JSON object holding status 1.
    server.route(QStringLiteral("/api/webhook/<arg>"), QHttpServerRequest::Method::Post,
                 [&received](const QString& endpoint, const QHttpServerRequest& request) {
                     received = Received{QStringLiteral("/api/webhook/") + endpoint,
                                         request.value("X-Webhook-Token"), request.value("Content-Type"),
                                         request.body()};
                     return QHttpServerResponse(QJsonObject{{"status", 1}, {"data", QJsonObject{}}});
                 });
    // Port 0 asks for any free port. listen returns 0 when binding fails, which for IPv6 means the
    // row is skipped.
    const quint16 port = server.listen(ipv6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost, 0);
    if (ipv6 && port == 0)
        QSKIP("no IPv6 loopback on this machine");
    QVERIFY(port != 0);
    // An IPv6 host is written in brackets before the port, as URLs require.
    const QString host = (ipv6 ? QStringLiteral("[::1]:%1") : QStringLiteral("127.0.0.1:%1")).arg(port);
    // The snippet below is built without kWeb, so it takes its address from this configuration.
    Apis::configure(host, QStringLiteral("http://"), QStringLiteral("http://") + host);

    QString pasted = WebhookSnippet::apiSnippet(input);
    // This matches what a user does with the snippet: only the token placeholder changes.
    pasted.replace(QStringLiteral("YOUR_TOKEN"), QStringLiteral("tok-123"));
    // -s silences progress, -o /dev/null drops the response body, and -w prints only the status
    // code, so standard output is exactly "200" on success.
    pasted.replace(QStringLiteral("curl "), QStringLiteral("curl -s -o /dev/null -w '%{http_code}' "));

    QProcess process;
    // sh -c runs the pasted text as one command line, quoting and line continuations included.
    process.start(shell, {QStringLiteral("-c"), pasted});
    QVERIFY(process.waitForStarted());
    // The server answers on this thread's event loop, so wait without blocking it.
    QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 20000);
    // A zero exit code shows that both the shell and curl accepted the command.
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput(), QByteArray("200"));

    QVERIFY(received.has_value());
    QCOMPARE(received->path, path);
    QCOMPARE(received->token, QByteArray("tok-123"));
    QCOMPARE(received->contentType, QByteArray("application/json"));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(received->body, &error);
    // Comparing error strings shows the parser's message when parsing fails; the body must then
    // equal the row's object member for member.
    QCOMPARE(error.errorString(), QJsonParseError{}.errorString());
    QCOMPARE(doc.object(), expectedBody);
}

QTEST_GUILESS_MAIN(TestWebhookSnippet)
#include "tst_webhook_snippet.moc"
