/*
 * Decides whether a test-control request may go on: the Host header must name a loopback address,
 * and the Content-Type must be JSON. Host is checked first, so a foreign Host gives 403 even when
 * the content type is also wrong. Host parsing splits a bracketed IPv6 address or a plain name or
 * IPv4 address from an optional port, and QHostAddress judges the address.
 */
#include "control_guard.h"

#include "json_responses.h"

#include <QHostAddress>

namespace {

bool isPort(const QByteArray& text)
{
    // Accepts 1 to 5 ASCII digits with a value of at most 65535, so "8080" passes while "99999",
    // "" and "+80" fail.
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return text.toUInt() <= 65535;
}

} // namespace

std::optional<SimResponse> ControlGuard::refusal(const SimRequest& request)
{
    if (!isLoopbackHost(request.header("host")))
        return JsonResponses::message(403, QStringLiteral("Test control answers only requests addressed to a "
                                                          "loopback host (127.0.0.1, [::1] or localhost)."));
    if (!isJsonContentType(request.header("content-type")))
        return JsonResponses::message(415, QStringLiteral("Test control requests must be sent with the "
                                                          "content type application/json."));
    return std::nullopt;
}

bool ControlGuard::isLoopbackHost(const QByteArray& host)
{
    const QByteArray value = host.trimmed().toLower();
    QByteArray name;
    QByteArray rest;
    if (value.startsWith('[')) {
        const qsizetype close = value.indexOf(']');
        if (close < 0)
            return false;
        name = value.mid(1, close - 1);
        rest = value.mid(close + 1);
        QHostAddress address;
        if (!address.setAddress(QString::fromLatin1(name)) ||
            address.protocol() != QAbstractSocket::IPv6Protocol || !address.isLoopback())
            return false;
    } else {
        const qsizetype colon = value.indexOf(':');
        if (value.indexOf(':', colon + 1) >= 0 && colon >= 0)
            return false; // an IPv6 address must be in brackets
        name = colon < 0 ? value : value.left(colon);
        rest = colon < 0 ? QByteArray() : value.mid(colon);
        if (name != "localhost") {
            QHostAddress address;
            if (!address.setAddress(QString::fromLatin1(name)) ||
                address.protocol() != QAbstractSocket::IPv4Protocol || !address.isLoopback())
                return false;
        }
    }
    // A trailing ":" with no digits, as in "localhost:", fails because the empty port is rejected.
    return rest.isEmpty() || (rest.startsWith(':') && isPort(rest.mid(1)));
}

bool ControlGuard::isJsonContentType(const QByteArray& contentType)
{
    const qsizetype semicolon = contentType.indexOf(';');
    // Parameters after ";" are dropped and the type is compared case-insensitively, so
    // "Application/JSON; charset=utf-8" passes and an absent header does not.
    const QByteArray mediaType = (semicolon < 0 ? contentType : contentType.left(semicolon)).trimmed();
    return mediaType.compare("application/json", Qt::CaseInsensitive) == 0;
}
