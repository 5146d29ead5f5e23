/*
 * Serves the public pages outside the JSON API: a generated index, an embedded documentation page,
 * a placeholder download, stored images and short-link redirects. follow resolves a short code for
 * both the /s/{code} route and apiShortLink, which accepts paths of exactly two segments starting
 * with "api". Anything missing answers with a plain HTML 404 page rather than JSON.
 */
#include "web_routes.h"

#include "image_store.h"
#include "json_responses.h"
#include "sim_database.h"
#include "sim_router.h"
#include "sim_services.h"
#include "sim_time.h"

#include <QFile>
#include <QStringList>

namespace {

SimResponse notFoundPage()
{
    return JsonResponses::html(404, "<!DOCTYPE html>\n<html><body><h1>404 Not Found</h1></body></html>\n");
}

} // namespace

WebRoutes::WebRoutes(SimServices& services) : m_services(services) {}

void WebRoutes::registerOn(SimRouter& router)
{
    using A = SimRouter::Access;
    auto bind = [this](SimResponse (WebRoutes::*method)(SimRequest&)) {
        return [this, method](SimRequest& request) { return (this->*method)(request); };
    };
    router.add("GET", QStringLiteral("/"), A::Public, bind(&WebRoutes::index));
    router.add("GET", QStringLiteral("/webhook-api.html"), A::Public, bind(&WebRoutes::webhookDocs));
    router.add("GET", QStringLiteral("/downloads/tavri_sms_mobile.apk"), A::Public, bind(&WebRoutes::apk));
    router.add("GET", QStringLiteral("/storage/{name}"), A::Public, bind(&WebRoutes::storage));
    router.add("GET", QStringLiteral("/s/{code}"), A::Public, bind(&WebRoutes::shortLink));
}

SimResponse WebRoutes::index(SimRequest&)
{
    // webAddress is HTML-escaped before it goes into the markup through %1.
    const QString page =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Tavri SMS "
                       "(local)</title></head><body>"
                       "<h1>Tavri SMS — local service</h1><p>API base: <code>%1/api</code></p>"
                       "<ul><li><a href=\"/webhook-api.html\">Webhook API documentation</a></li>"
                       "<li><a href=\"/downloads/tavri_sms_mobile.apk\">Gateway app for "
                       "Android</a></li></ul></body></html>\n")
            .arg(m_services.webAddress.toHtmlEscaped());
    return JsonResponses::html(200, page.toUtf8());
}

SimResponse WebRoutes::webhookDocs(SimRequest&)
{
    // Read from the Qt resource system; if the resource cannot be opened, the answer is the 404
    // page.
    QFile file(QStringLiteral(":/tavri-sim/webhook-api.html"));
    if (!file.open(QIODevice::ReadOnly))
        return notFoundPage();
    QString page = QString::fromUtf8(file.readAll());
    // Each %WEB_ADDRESS% is replaced on every request with the escaped address.
    page.replace(QStringLiteral("%WEB_ADDRESS%"), m_services.webAddress.toHtmlEscaped());
    return JsonResponses::html(200, page.toUtf8());
}

// Sends a fixed text body under the package content type and as an attachment; no file is read.
SimResponse WebRoutes::apk(SimRequest&)
{
    SimResponse response;
    response.contentType = "application/vnd.android.package-archive";
    response.headers.append(qMakePair(QByteArray("Content-Disposition"),
                                      QByteArray("attachment; filename=\"tavri_sms_mobile.apk\"")));
    response.body = "Tavri SMS gateway app: placeholder served by the local service (tavri-sim).\n"
                    "Install the real app from the hosted service's web site.\n";
    return response;
}

SimResponse WebRoutes::storage(SimRequest& request)
{
    QByteArray contentType;
    // images.read fills contentType, and nullopt from it answers 404.
    const auto data = m_services.images.read(request.params.value(QStringLiteral("name")), &contentType);
    if (!data)
        return notFoundPage();
    SimResponse response;
    response.contentType = contentType;
    response.body = *data;
    response.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("public, max-age=3600")));
    return response;
}

// Returns nullopt for an unknown code. An empty expires_at never expires. Otherwise the ISO
// timestamp strings are compared as text, and an expiry at or before now answers 410 before the
// click is counted, so expired links gain no clicks.
std::optional<SimResponse> WebRoutes::follow(const QString& code)
{
    const auto row = m_services.db.selectOne(
        QStringLiteral("SELECT id, original_url, expires_at FROM short_urls WHERE short_code = ?"), {code});
    if (!row)
        return std::nullopt;
    const QString expires = row->value(QStringLiteral("expires_at")).toString();
    if (!expires.isEmpty() && expires <= SimTime::nowIso())
        return JsonResponses::html(
            410, "<!DOCTYPE html>\n<html><body><h1>This link has expired</h1></body></html>\n");
    // Counts the click, then redirects to the stored URL.
    m_services.db.exec(QStringLiteral("UPDATE short_urls SET clicks = clicks + 1 WHERE id = ?"),
                       {row->value(QStringLiteral("id"))});
    return JsonResponses::redirect(row->value(QStringLiteral("original_url")).toString());
}

SimResponse WebRoutes::shortLink(SimRequest& request)
{
    const auto response = follow(request.params.value(QStringLiteral("code")));
    return response ? *response : notFoundPage();
}

std::optional<SimResponse> WebRoutes::apiShortLink(const SimRequest& request)
{
    // With SkipEmptyParts, "/api/abc" and "/api//abc/" both split into ["api", "abc"] and resolve
    // "abc", while "/api/x/y" gives nullopt. An unknown code also gives nullopt, so the two cases
    // look the same to the caller.
    const QStringList segments = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.size() != 2 || segments.first() != QLatin1String("api"))
        return std::nullopt;
    return follow(segments.at(1));
}
