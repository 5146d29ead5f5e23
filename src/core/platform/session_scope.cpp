/*
 * Derives from a service address the names a stored session lives under. The address is normalised
 * once, in the constructor. The default service keeps the bare base names, and any other service
 * gets names extended with its address.
 */
#include "core/platform/session_scope.h"

#include "core/apis.h"

#include <QCryptographicHash>
#include <QUrl>

namespace {
constexpr auto kKeychainService = "Tavri SMS";
constexpr auto kPreferencesName = "tavri_sms";
constexpr int kReadableLength = 48;

int defaultPort(const QString& scheme)
{
    if (scheme == QLatin1String("https"))
        return 443;
    if (scheme == QLatin1String("http"))
        return 80;
    return -1;
}
} // namespace

// m_default is computed from m_address, which works only because m_address is declared first and
// is therefore initialised first.
SessionScope::SessionScope(const QString& serviceAddress)
    : m_address(normalized(serviceAddress)), m_default(m_address == normalized(defaultServiceAddress()))
{
}

SessionScope SessionScope::current()
{
    return SessionScope(Apis::schemePrefix() + Apis::baseUrl());
}

QString SessionScope::defaultServiceAddress()
{
    return QStringLiteral(TAVRI_DEFAULT_SCHEME_PREFIX TAVRI_DEFAULT_SERVICE_HOST "/api");
}

// Spellings of one address give one scope: case of scheme and host, a default port, a trailing slash.
QString SessionScope::normalized(const QString& address)
{
    QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return address.trimmed();
    url.setScheme(url.scheme().toLower());
    // port() is -1 when no port was given, so for an unknown scheme this compares -1 with -1 and
    // merely leaves the port unset.
    if (url.port() == defaultPort(url.scheme()))
        url.setPort(-1);
    return url.toString(QUrl::StripTrailingSlash | QUrl::NormalizePathSegments | QUrl::FullyEncoded);
}

QString SessionScope::keychainService() const
{
    const QString base = QString::fromLatin1(kKeychainService);
    return m_default ? base : base + QStringLiteral(" (") + m_address + QLatin1Char(')');
}

QString SessionScope::preferencesName() const
{
    const QString base = QString::fromLatin1(kPreferencesName);
    if (m_default)
        return base;
    QString readable;
    for (const QChar c : m_address.left(kReadableLength)) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                           c == QLatin1Char('-');
        readable += plain ? c : QLatin1Char('_');
    }
    // The readable part can coincide for two addresses; the digest keeps their files apart.
    const QByteArray digest =
        QCryptographicHash::hash(m_address.toUtf8(), QCryptographicHash::Sha256).toHex().left(10);
    return base + QLatin1Char('-') + readable + QLatin1Char('-') + QString::fromLatin1(digest);
}
