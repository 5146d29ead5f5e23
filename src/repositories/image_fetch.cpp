/*
 * Fetches an image with a plain GET through HttpTransfer and turns every result except a 2xx
 * answer into an HttpException.
 */
#include "repositories/image_fetch.h"

#include "core/http_exception.h"
#include "repositories/http_transfer.h"
#include "repositories/service_client.h"

QCoro::Task<QByteArray> ImageFetch::fetch(QUrl url)
{
    HttpTransfer::Request request;
    request.method = "GET";
    request.url = url;
    request.timeout = ServiceClient::kDefaultTimeout;
    request.maxBytes = kMaxBytes;
    // A refused address throws from send itself.
    const HttpTransfer::Result t = co_await HttpTransfer::send(std::move(request));
    switch (t.outcome) {
    case HttpTransfer::Outcome::TimedOut:
        throw HttpException(QStringLiteral("Time Out"));
    case HttpTransfer::Outcome::TooLarge:
        throw HttpException(QStringLiteral("The image is larger than %1 bytes").arg(kMaxBytes));
    case HttpTransfer::Outcome::TransportError:
        throw HttpException(t.error);
    case HttpTransfer::Outcome::Answered:
        break;
    }
    // Any status outside 200 to 299 fails; a 404, for example, gives Server error (404).
    if (t.status < 200 || t.status > 299)
        throw HttpException(QStringLiteral("Server error (%1)").arg(t.status));
    co_return t.body;
}
