/*
 * Static text helpers for one short link's card, used by the list model's roles and by the
 * screen's copy actions.
 */
#include "views/short_urls/url_card.h"

#include "core/apis.h"

QString UrlCard::shortLink(const ShortUrl& url)
{
    return Apis::baseUrl() + QLatin1Char('/') + url.shortCode;
}

QString UrlCard::formatDate(const DateTime& date)
{
    const QDate day = date.toQDateTime().date();
    // 5 March 2024 gives "5/3/2024": arg() with an int adds no zero padding.
    return QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year());
}

QString UrlCard::clicksText(const ShortUrl& url)
{
    return QString::number(url.clicks) + QStringLiteral(" clicks");
}
