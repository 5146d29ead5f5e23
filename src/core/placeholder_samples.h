#pragma once

#include <QString>

// The sample values a preset preview shows in place of the editor's placeholders.
class PlaceholderSamples
{
public:
    // The address shown for {{tiny_url}} (a reserved example domain).
    static QString tinyUrl();
    // text with every occurrence of each placeholder replaced by its sample value, in this order:
    // {{client_name}}, {{business_name}}, {{service_name}}, {{appoint_date}}, {{appoint_time}}, {{tiny_url}}.
    static QString replacePlaceholders(QString text);
};
