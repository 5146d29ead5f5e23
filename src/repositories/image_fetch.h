#pragma once

#include <QByteArray>
#include <QUrl>
#include <qcorotask.h>

// Downloads an image of the service's storage (Apis::storageAddress) through the same transfer as the
// service's calls: same refusal rules, a 50-second deadline and a 10 MB cap. No token is sent.
class ImageFetch
{
public:
    static constexpr qint64 kMaxBytes = 10 * 1024 * 1024;

    // The image's bytes; throws HttpException when there is no complete answer with a success status.
    static QCoro::Task<QByteArray> fetch(QUrl url);
};
