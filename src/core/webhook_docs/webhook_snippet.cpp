/*
 * Builds curl request snippets. head writes the command, address and headers and opens the
 * single-quoted JSON body; kTail closes both. buildSnippet picks the e-mail body for type "Email"
 * and the fixed SMS body otherwise. apiSnippet adds a final line feed, and the one-argument
 * overloads read Apis::webAddress().
 */
#include "core/webhook_docs/webhook_snippet.h"

#include "core/apis.h"
#include "core/webhook_docs/snippet_text.h"
#include "core/webhook_docs/template_data_json.h"
#include "models/template.h"

namespace {
// -g: an IPv6 address in brackets is an address, not one of curl's URL patterns.
QString head(const QString& endpoint)
{
    // Every line but the last ends in a backslash so the shell joins them; the body opened by -d
    // '{ stays one single-quoted argument until kTail.
    return QStringLiteral("curl -g -X POST ") + SnippetText::shellUrl(endpoint) + QStringLiteral(" \\\n") +
           QStringLiteral("  -H \"X-Webhook-Token: YOUR_TOKEN\" \\\n") +
           QStringLiteral("  -H \"Content-Type: application/json\" \\\n") + QStringLiteral("  -d '{\n");
}

const QString kTail = QStringLiteral("  }'");
} // namespace

QString WebhookSnippet::apiSnippet(const Template& t)
{
    return apiSnippet(t, Apis::webAddress());
}

QString WebhookSnippet::apiSnippet(const Template& t, const QString& webAddress)
{
    return buildSnippet(t, webAddress) + QLatin1Char('\n');
}

QString WebhookSnippet::buildSnippet(const Template& t)
{
    return buildSnippet(t, Apis::webAddress());
}

QString WebhookSnippet::buildSnippet(const Template& t, const QString& webAddress)
{
    // Exact, case-sensitive match: a type "email" gets the SMS request.
    return t.type == QLatin1String("Email") ? emailSnippet(t, webAddress) : smsSnippet(webAddress);
}

QString WebhookSnippet::smsSnippet(const QString& webAddress)
{
    // The path is joined before quoting, so shellUrl percent-encodes the whole address.
    return head(webAddress + QStringLiteral("/api/webhook/send-sms")) +
           QStringLiteral("    \"phone\": \"+61400000000\",\n") +
           QStringLiteral("    \"message\": \"Your message with {{placeholders}}\"\n") + kTail;
}

QString WebhookSnippet::emailSnippet(const Template& t, const QString& webAddress)
{
    // A template without a slug shows the placeholder text instead.
    const QString slug = t.slug.value_or(QStringLiteral("template-slug"));
    // Placeholders are read from the HTML body when there is one, else from the plain message.
    const QString data = TemplateDataJson::buildTemplateDataJson(t.htmlBody.value_or(t.message));
    QString text = head(webAddress + QStringLiteral("/api/webhook/send-email")) +
                   QStringLiteral("    \"to_email\": ") +
                   SnippetText::jsonString(QString::fromLatin1(kExampleRecipient)) + QStringLiteral(",\n") +
                   QStringLiteral("    \"to_name\": \"John\",\n") +
                   QStringLiteral("    \"subject\": \"(optional) overrides template subject\",\n") +
                   QStringLiteral("    \"template_slug\": ") + SnippetText::jsonString(slug);
    // Without data, template_slug is the last member and takes no trailing comma, which keeps the
    // JSON valid.
    if (data.isEmpty())
        return text + QLatin1Char('\n') + kTail;
    // The data lines are already indented for this object, so only its braces are added.
    return text + QStringLiteral(",\n") + QStringLiteral("    \"template_data\": {\n") + data +
           QLatin1Char('\n') + QStringLiteral("    }\n") + kTail;
}
