#pragma once

#include "core/date_time.h"
#include "models/short_url.h"

#include <QString>

// What one short link's card shows, worked out from the record (the card is drawn by UrlCardDelegate).
class UrlCard
{
public:
    // The short link: the endpoint table's base address exactly as configured, "/", the code; no scheme.
    static QString shortLink(const ShortUrl& url);
    // Day/month/year as plain numbers without leading zeros, in the date's own zone (5/3/2024).
    static QString formatDate(const DateTime& date);
    // "<clicks> clicks".
    static QString clicksText(const ShortUrl& url);
};
