#include "repositories/short_url_repository.h"

#include "core/apis.h"
#include "core/json_reader.h"
#include "core/ordered_json.h"
#include "repositories/service_client.h"

using namespace Qt::StringLiterals;

QCoro::Task<QList<ShortUrl>> ShortUrlRepository::getUrls() const
{
    const QJsonValue payload = co_await m_service->get(u"short-urls"_s);
    co_return JsonReader::readList<ShortUrl>(JsonReader::requireArray(payload), u"short_urls"_s);
}

QCoro::Task<ShortUrl> ShortUrlRepository::createUrl(QString originalUrl, std::optional<QString> title) const
{
    QList<QPair<QString, QString>> members;
    members.append({u"original_url"_s, originalUrl});
    if (title)
        members.append({u"title"_s, *title});
    const QByteArray json = OrderedJson::textObject(members);
    const QJsonValue payload =
        co_await m_service->send("POST", u"short-urls"_s, json, ResponseRules::standard());
    co_return ShortUrl::fromJson(JsonReader::requireObject(payload));
}

QCoro::Task<> ShortUrlRepository::deleteUrl(qint64 id) const
{
    co_await m_service->deleteRequest(Apis::shortUrl(id));
}
