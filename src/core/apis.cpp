/*
 * Serves the service's addresses from one process-wide settings record. The record is filled on
 * first use from environment variables, falling back to build-time defaults, and can be replaced
 * through configure. A single mutex guards every read and write of that record.
 */
#include "core/apis.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
struct Settings
{
    QString host;
    QString schemePrefix;
    QString webAddress;
    QString supportEmail;
};

QString fromEnv(const char* name, const char* fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}

QString withoutTrailingSlash(QString s)
{
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

QMutex& mutex()
{
    static QMutex m;
    return m;
}

Settings& settings()
{
    // The record is built on the first call only; an empty environment variable counts as unset.
    static Settings s{fromEnv("TAVRI_SERVICE_HOST", TAVRI_DEFAULT_SERVICE_HOST),
                      fromEnv("TAVRI_SCHEME_PREFIX", TAVRI_DEFAULT_SCHEME_PREFIX),
                      withoutTrailingSlash(fromEnv("TAVRI_WEB_ADDRESS", TAVRI_DEFAULT_WEB_ADDRESS)),
                      fromEnv("TAVRI_SUPPORT_EMAIL", TAVRI_DEFAULT_SUPPORT_EMAIL)};
    return s;
}
} // namespace

QString Apis::schemePrefix()
{
    QMutexLocker lock(&mutex());
    return settings().schemePrefix;
}

QString Apis::baseUrl()
{
    QMutexLocker lock(&mutex());
    return settings().host + QStringLiteral("/api");
}

QString Apis::webAddress()
{
    QMutexLocker lock(&mutex());
    return settings().webAddress;
}

QString Apis::storageBaseUrl()
{
    return webAddress() + QStringLiteral("/storage");
}

QUrl Apis::storageAddress(const QString& imageName)
{
    return QUrl(storageBaseUrl() + QLatin1Char('/') + imageName);
}

QString Apis::supportEmail()
{
    QMutexLocker lock(&mutex());
    return settings().supportEmail;
}

void Apis::configure(const QString& serviceHost, const QString& schemePrefix, const QString& webAddress)
{
    QMutexLocker lock(&mutex());
    // The support address is left as it was first read.
    settings().host = serviceHost;
    settings().schemePrefix = schemePrefix;
    settings().webAddress = withoutTrailingSlash(webAddress);
}
