#include "repositories/short_url_repository.h"

#include "core/apis.h"
#include "core/json_body.h"
#include "core/json_reader.h"
#include "core/json_records.h"
#include "repositories/service_client.h"

using namespace Qt::StringLiterals;

QCoro::Task<QList<ShortUrl>> ShortUrlRepository::getUrls() const
{
    // Every short link at once.
    const QueryParameters noQuery;
    const ResponseRules rules = ResponseRules::standard().withMaxBytes(ResponseRules::kListBytes);
    const QJsonValue payload = co_await m_service->get(u"short-urls"_s, noQuery, rules);
    co_return JsonRecords::listFromArray<ShortUrl>(JsonReader::requireArray(payload), u"short_urls"_s);
}

QCoro::Task<ShortUrl> ShortUrlRepository::createUrl(QString originalUrl, std::optional<QString> title) const
{
    JsonBody body = JsonBody::object({{u"original_url"_s, originalUrl}});
    body.insertIfGiven(u"title"_s, title);
    const QJsonValue payload = co_await m_service->post(u"short-urls"_s, body);
    co_return ShortUrl::fromJson(JsonReader::requireObject(payload));
}

QCoro::Task<> ShortUrlRepository::deleteUrl(qint64 id) const
{
    co_await m_service->deleteRequest(Apis::shortUrl(id));
}
