#include "repositories/service_address.h"

#include "core/apis.h"
#include "core/http_exception.h"

#include <QHostAddress>
#include <QUrlQuery>

namespace {
// Percent-encodes every byte outside the unreserved set, then turns the encoded space into "+": "a
// b&c" becomes "a+b%26c". A literal "+" is already "%2B" by then, so it never reads as a space.
QString formEncoded(const QString& text)
{
    return QString::fromUtf8(QUrl::toPercentEncoding(text)).replace(QLatin1String("%20"), QLatin1String("+"));
}

[[noreturn]] void refuseScheme(const QString& scheme)
{
    // Only the first 40 characters of the scheme go into the message, so a long configured base
    // cannot make an unbounded error text.
    throw HttpException(QStringLiteral("Refusing the service address: unknown scheme \"%1\" (use https://, "
                                       "or http:// for a service on this machine)")
                            .arg(scheme.left(40)));
}
} // namespace

QUrl ServiceAddress::of(const QString& path, const QueryParameters& query)
{
    const QString base = Apis::schemePrefix() + Apis::baseUrl();
    QString relative = path;
    // Dropping a leading slash makes "/templates" and "templates" give the same address.
    if (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);

    const QUrl parsed(base.contains(QLatin1String("://")) ? base : QStringLiteral("https://") + base);
    const QString scheme = parsed.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        refuseScheme(base.section(QLatin1String("://"), 0, 0));
    // The URL is rebuilt from scheme, host, port and path alone, so any user info, query or
    // fragment in the base is left out.
    QUrl url;
    url.setScheme(scheme);
    url.setHost(parsed.host());
    if (parsed.port() != -1)
        url.setPort(parsed.port());
    const QString basePath = parsed.path();
    // An empty base path gives "/" plus the path; base path "/v1" with "users" gives "/v1/users".
    url.setPath(basePath.isEmpty() ? QLatin1Char('/') + relative : basePath + QLatin1Char('/') + relative);
    if (!query.isEmpty()) {
        QUrlQuery encoded;
        for (const auto& [key, value] : query)
            encoded.addQueryItem(formEncoded(key), formEncoded(value));
        // The items are already encoded, so the text goes in as FullyEncoded and StrictMode, and
        // the "+" and percent sequences reach the address as built.
        url.setQuery(encoded.query(QUrl::FullyEncoded), QUrl::StrictMode);
    }
    return url;
}

void ServiceAddress::requireSafe(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // https passes for any host; http passes only for a loopback host or with the opt-in; any
    // other scheme is refused.
    if (scheme == QLatin1String("https"))
        return;
    if (scheme != QLatin1String("http"))
        refuseScheme(url.scheme());
    if (isLoopbackHost(url.host()) || insecureHttpAllowed())
        return;
    throw HttpException(
        QStringLiteral("Refusing to send a request to %1 over an unencrypted connection (http): "
                       "use https, or set TAVRI_ALLOW_INSECURE_HTTP=1 for a test service")
            .arg(url.host().left(100)));
}

bool ServiceAddress::isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool ServiceAddress::insecureHttpAllowed()
{
    // Only the exact value "1" opts in; "true" or "yes" do not.
    return qEnvironmentVariable("TAVRI_ALLOW_INSECURE_HTTP") == QLatin1String("1");
}
