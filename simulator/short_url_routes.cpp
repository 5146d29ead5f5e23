/*
 * Serves the signed-in user's short links over the JSON API. registerOn binds list, create and
 * remove to routes the router admits only for users, and each handler reads or changes only the
 * short_urls rows whose user_id is the caller's. create validates the body, asks PlanLimits
 * whether another link is allowed, inserts a row with a fresh code from newCode and answers with
 * the stored row, rendered by RecordJson against the shared web address.
 */
#include "short_url_routes.h"

#include "json_responses.h"
#include "plan_limits.h"
#include "random_text.h"
#include "record_json.h"
#include "sim_database.h"
#include "sim_router.h"
#include "sim_services.h"
#include "sim_time.h"
#include "validator.h"

#include <QJsonArray>

ShortUrlRoutes::ShortUrlRoutes(SimServices& services) : m_services(services) {}

void ShortUrlRoutes::registerOn(SimRouter& router)
{
    using A = SimRouter::Access;
    // Wraps a member-function pointer in a callable that captures this, so the routes call back
    // into this object and it must outlive the router's use of them.
    auto bind = [this](SimResponse (ShortUrlRoutes::*method)(SimRequest&)) {
        return [this, method](SimRequest& request) { return (this->*method)(request); };
    };
    router.add("GET", QStringLiteral("/api/short-urls"), A::User, bind(&ShortUrlRoutes::list));
    router.add("POST", QStringLiteral("/api/short-urls"), A::User, bind(&ShortUrlRoutes::create));
    router.add("DELETE", QStringLiteral("/api/short-urls/{id}"), A::User, bind(&ShortUrlRoutes::remove));
}

QString ShortUrlRoutes::newCode(const SimDatabase& db)
{
    QString code;
    // Draws six-character codes until one is absent from short_urls, so a collision costs another
    // query instead of a failed insert on the UNIQUE column.
    do {
        code = RandomText::shortCode(6);
    } while (db.scalar(QStringLiteral("SELECT COUNT(*) FROM short_urls WHERE short_code = ?"), {code})
                 .toLongLong() > 0);
    return code;
}

SimResponse ShortUrlRoutes::list(SimRequest& request)
{
    QJsonArray array;
    for (const QVariantMap& row :
         m_services.db.select(QStringLiteral("SELECT * FROM short_urls WHERE user_id = ?"
                                             " ORDER BY id DESC"),
                              {request.userId}))
        array.append(RecordJson::shortUrl(row, m_services.webAddress));
    return JsonResponses::ok(array);
}

SimResponse ShortUrlRoutes::create(SimRequest& request)
{
    bool ok = false;
    Validator v(request.json(&ok));
    // Malformed JSON is refused before any field is checked, field errors come next, and the plan
    // limit is consulted only for a well-formed request.
    if (!ok)
        return JsonResponses::badJson();
    const QString original = v.requiredUrl(QStringLiteral("original_url"));
    const auto title = v.optionalString(QStringLiteral("title"));
    if (v.failed())
        return v.response();
    if (auto limit = m_services.limits.check(request.user, PlanLimits::Kind::ShortUrls))
        return JsonResponses::refusal(*limit);
    const QString now = SimTime::nowIso();
    const qint64 id = m_services.db.insert(
        QStringLiteral("INSERT INTO short_urls (user_id, short_code, original_url, title, clicks, "
                       "created_at, updated_at)"
                       " VALUES (?,?,?,?,0,?,?)"),
        {request.userId, newCode(m_services.db), original, RecordJson::nullable(title), now, now});
    // Reading the row back gives the response the stored id, zero clicks and timestamps; a failed
    // insert returns id 0, which matches no row and ends in storeFailed.
    const auto row = m_services.db.selectOne(QStringLiteral("SELECT * FROM short_urls WHERE id = ?"), {id});
    if (!row)
        return JsonResponses::storeFailed();
    return JsonResponses::ok(RecordJson::shortUrl(*row, m_services.webAddress),
                             QStringLiteral("Short URL created"));
}

SimResponse ShortUrlRoutes::remove(SimRequest& request)
{
    // Matching user_id as well means another user's id deletes nothing and gets the same not-found
    // answer as an unknown id.
    const int removed =
        m_services.db.exec(QStringLiteral("DELETE FROM short_urls WHERE id = ? AND user_id = ?"),
                           {request.idParam(), request.userId});
    if (removed <= 0)
        return JsonResponses::notFound(QStringLiteral("Short URL not found."));
    return JsonResponses::okMessage(QStringLiteral("Short URL deleted successfully"));
}
