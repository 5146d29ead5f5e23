/*
 * Puts fixed sample values in place of six known placeholders by literal replacement; any other
 * "{{...}}" stays as written.
 */
#include "core/placeholder_samples.h"

#include <QList>
#include <QPair>

QString PlaceholderSamples::tinyUrl()
{
    return QStringLiteral("https://example.com/r/abc123");
}

QString PlaceholderSamples::replacePlaceholders(QString text)
{
    const QList<QPair<QString, QString>> samples{
        {QStringLiteral("{{client_name}}"), QStringLiteral("John Doe")},
        {QStringLiteral("{{business_name}}"), QStringLiteral("Your Business")},
        {QStringLiteral("{{service_name}}"), QStringLiteral("Service Name")},
        {QStringLiteral("{{appoint_date}}"), QStringLiteral("Jan 25, 2026")},
        {QStringLiteral("{{appoint_time}}"), QStringLiteral("10:00 AM")},
        {QStringLiteral("{{tiny_url}}"), tinyUrl()},
    };
    // Replacements run in list order, so a value holding a later placeholder would be replaced
    // again; none of these values holds one.
    for (const auto& [placeholder, value] : samples)
        text.replace(placeholder, value);
    return text;
}
