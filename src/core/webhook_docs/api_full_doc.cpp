/*
 * Assembles the plain-text document. It writes a header line with the base address, then for each
 * template a heading, its slug when set and its request snippet from WebhookSnippet::buildSnippet.
 * A blank line follows each template. The one-argument overload reads Apis::webAddress().
 */
#include "core/webhook_docs/api_full_doc.h"

#include "core/apis.h"
#include "core/webhook_docs/snippet_text.h"
#include "core/webhook_docs/webhook_snippet.h"
#include "models/template.h"

QString ApiFullDoc::buildFullDoc(const QList<Template>& templates)
{
    return buildFullDoc(templates, Apis::webAddress());
}

QString ApiFullDoc::buildFullDoc(const QList<Template>& templates, const QString& webAddress)
{
    QString doc = QStringLiteral("# Tavri SMS API Documentation\n") + QStringLiteral("Base URL: ") +
                  SnippetText::oneLine(webAddress) + QLatin1Char('\n') +
                  QStringLiteral("Auth: X-Webhook-Token header\n") + QLatin1Char('\n');
    for (const Template& t : templates) {
        // Names, types and slugs come from users: each stays on its one line.
        doc += QStringLiteral("## ") + SnippetText::oneLine(t.name) + QStringLiteral(" (") +
               SnippetText::oneLine(t.type) + QStringLiteral(")\n");
        if (t.slug)
            doc += QStringLiteral("Slug: ") + SnippetText::oneLine(*t.slug) + QLatin1Char('\n');
        // buildSnippet ends without a line feed, so one is added here; the next line then leaves a
        // blank line between templates. An empty list gives only the header and its blank line.
        doc += WebhookSnippet::buildSnippet(t, webAddress) + QLatin1Char('\n');
        doc += QLatin1Char('\n');
    }
    return doc;
}
