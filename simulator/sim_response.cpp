/*
 * Serializes SimResponse into HTTP/1.1 bytes. head writes the status line, an optional
 * Content-Type, a Content-Length taken from the body, the extra headers and a Connection header.
 * serialize appends the body. head is separate so the headers can be written without the body.
 */
#include "sim_response.h"

namespace {

// Unlisted codes still produce a well-formed status line, with the phrase "Status".
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 410:
        return "Gone";
    case 413:
        return "Payload Too Large";
    case 415:
        return "Unsupported Media Type";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

QByteArray SimResponse::head(bool closeConnection) const
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    // An empty content type omits the header, as in the bodyless 503 that the server can produce.
    if (!contentType.isEmpty())
        out += "Content-Type: " + contentType + "\r\n";
    // Content-Length is always the full body size, even when a caller sends only this head.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const auto& header : headers)
        out += header.first + ": " + header.second + "\r\n";
    out += closeConnection ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "\r\n";
    return out;
}

QByteArray SimResponse::serialize(bool closeConnection) const
{
    return head(closeConnection) + body;
}
