#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

using QueryParameters = QList<QPair<QString, QString>>;

// Request addresses of the service (the API base of Apis plus a path) and the rule for where requests
// may go: https anywhere, plain http only to this machine (127.0.0.0/8, ::1, "localhost"; decided by the
// address, never by name resolution) unless TAVRI_ALLOW_INSECURE_HTTP=1 opts in, no other scheme.
class ServiceAddress
{
public:
    // The address of a path relative to the API base (a leading "/" is ignored); query values are
    // form-encoded (a space becomes "+"). A base without a scheme is taken as https. Throws
    // HttpException when the base names a scheme other than http or https.
    static QUrl of(const QString& path, const QueryParameters& query = {});

    // Throws HttpException for an address that no request may go to.
    static void requireSafe(const QUrl& url);

    static bool isLoopbackHost(const QString& host);
    // TAVRI_ALLOW_INSECURE_HTTP=1: plain http to other machines is allowed (a test service on a private
    // network).
    static bool insecureHttpAllowed();
};
