/*
 * Lists, creates and deletes the service's short links through the shared ServiceClient. Listing
 * and creating fetch the raw body and pass it to ListAnswer or RecordAnswer, with urlsOf or urlOf
 * as the general reader that checks the payload's shape. Deleting uses the client's decoded path
 * and ignores the payload.
 */
#include "repositories/short_url_repository.h"

#include "core/apis.h"
#include "core/json_body.h"
#include "core/json_reader.h"
#include "core/json_records.h"
#include "repositories/list_answer.h"
#include "repositories/record_answer.h"
#include "repositories/service_client.h"

using namespace Qt::StringLiterals;

namespace {
// The general ways of reading the answers, for those the direct path leaves to them.
QList<ShortUrl> urlsOf(const QJsonValue& payload)
{
    // A payload that is not an array fails in requireArray; "short_urls" is the name JsonRecords
    // is given for this list.
    return JsonRecords::listFromArray<ShortUrl>(JsonReader::requireArray(payload), u"short_urls"_s);
}

ShortUrl urlOf(const QJsonValue& payload)
{
    return ShortUrl::fromJson(JsonReader::requireObject(payload));
}
} // namespace

QCoro::Task<QList<ShortUrl>> ShortUrlRepository::getUrls() const
{
    // Every short link at once.
    const QueryParameters noQuery;
    // All links come in one answer, which may be larger than one record's cap, so the list cap is
    // used.
    const ResponseRules rules = ResponseRules::standard().withMaxBytes(ResponseRules::kListBytes);
    EventBus* const eventBus = &m_service->eventBus(); // the repository may go first
    QByteArray body = co_await m_service->getBody(u"short-urls"_s, noQuery, rules);
    co_return co_await ListAnswer::read<ShortUrl>(std::move(body), eventBus, &urlsOf);
}

QCoro::Task<ShortUrl> ShortUrlRepository::createUrl(QString originalUrl, std::optional<QString> title) const
{
    JsonBody body = JsonBody::object({{u"original_url"_s, originalUrl}});
    // The title key is added only when a title is given.
    body.insertIfGiven(u"title"_s, title);
    const ResponseRules rules = ResponseRules::standard();
    EventBus* const eventBus = &m_service->eventBus(); // the repository may go first
    QByteArray answer = co_await m_service->sendBody("POST", u"short-urls"_s, body, rules);
    co_return co_await RecordAnswer::read<ShortUrl>(std::move(answer), eventBus, &urlOf);
}

QCoro::Task<> ShortUrlRepository::deleteUrl(qint64 id) const
{
    // The standard rules read the answer, and a successful payload is discarded.
    co_await m_service->deleteRequest(Apis::shortUrl(id));
}
