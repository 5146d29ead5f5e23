#pragma once

#include "models/short_url.h"

#include <QList>
#include <QString>
#include <qcorotask.h>

#include <optional>

class ServiceClient;

// The short-link endpoints: list, create and delete. Holds only the session's service client; errors reach
// the caller unchanged.
class ShortUrlRepository
{
public:
    explicit ShortUrlRepository(ServiceClient& service) : m_service(&service) {}

    // GET "short-urls": the payload must be an array of links, returned in order.
    QCoro::Task<QList<ShortUrl>> getUrls() const;
    // POST "short-urls" with "original_url", and "title" only when given: the new link.
    QCoro::Task<ShortUrl> createUrl(QString originalUrl, std::optional<QString> title) const;
    // DELETE "short-urls/<id>"; the payload is ignored.
    QCoro::Task<> deleteUrl(qint64 id) const;

private:
    ServiceClient* m_service;
};
