/*
 * Serves the account's client records over the /api/clients routes, and each handler works only on
 * rows whose user_id is the caller's. Writes go to the shared database and then read the row back
 * through one(), which reuses the static clients() query. So create and update answer with the
 * same record shape, campaign count and names included, as the list. Mobiles are kept unique per
 * account, and e-mailing a client passes the plan's daily e-mail limit before the outbox is used.
 */
#include "client_routes.h"

#include "json_responses.h"
#include "outbox.h"
#include "plan_limits.h"
#include "record_json.h"
#include "sim_database.h"
#include "sim_router.h"
#include "sim_services.h"
#include "sim_time.h"
#include "validator.h"

namespace {

const QString kNotFound = QStringLiteral("Client not found.");

// True when another client of the same account already has this mobile. The row with id exceptId
// is left out, so an update that resubmits a client's own number is not a clash, while clients of
// different accounts may share a number.
bool mobileTaken(const SimDatabase& db, qint64 userId, const QString& mobile, qint64 exceptId)
{
    return db.scalar(
                 QStringLiteral("SELECT COUNT(*) FROM clients WHERE user_id = ? AND mobile = ? AND id <> ?"),
                 {userId, mobile, exceptId})
               .toLongLong() > 0;
}

} // namespace

ClientRoutes::ClientRoutes(SimServices& services) : m_services(services) {}

void ClientRoutes::registerOn(SimRouter& router)
{
    using A = SimRouter::Access;
    // Wraps a member-function pointer as a router handler that captures this, so the object has to
    // outlive the router's use of the handlers.
    auto bind = [this](SimResponse (ClientRoutes::*method)(SimRequest&)) {
        return [this, method](SimRequest& request) { return (this->*method)(request); };
    };
    router.add("GET", QStringLiteral("/api/clients"), A::User, bind(&ClientRoutes::list));
    router.add("POST", QStringLiteral("/api/clients"), A::User, bind(&ClientRoutes::create));
    router.add("PUT", QStringLiteral("/api/clients/{id}"), A::User, bind(&ClientRoutes::update));
    router.add("DELETE", QStringLiteral("/api/clients/{id}"), A::User, bind(&ClientRoutes::remove));
    router.add("POST", QStringLiteral("/api/clients/{id}/send-email"), A::User,
               bind(&ClientRoutes::sendEmail));
}

QJsonArray ClientRoutes::clients(const SimDatabase& db, qint64 userId, const QString& extraCondition,
                                 const QVariantList& extraArgs)
{
    // Each row carries two correlated subqueries: how many campaign_clients links the client has,
    // and the names of its campaigns joined with ", " in campaign id order, e.g. "Spring, Summer"
    // for campaigns 3 and 7.
    QString sql = QStringLiteral(
        "SELECT c.*, (SELECT COUNT(*) FROM campaign_clients cc WHERE cc.client_id = c.id) AS campaigns,"
        " (SELECT group_concat(name, ', ') FROM (SELECT ca.name AS name FROM campaign_clients cc"
        "  JOIN campaigns ca ON ca.id = cc.campaign_id WHERE cc.client_id = c.id ORDER BY ca.id)) AS "
        "campaign_names"
        " FROM clients c WHERE c.user_id = ?");
    // A caller-supplied condition is appended after the account filter and then no ORDER BY is
    // added; only the unfiltered listing is sorted newest id first.
    if (!extraCondition.isEmpty())
        sql += QStringLiteral(" AND ") + extraCondition;
    else
        sql += QStringLiteral(" ORDER BY c.id DESC");
    QVariantList args{userId};
    args.append(extraArgs);
    QJsonArray array;
    for (const QVariantMap& row : db.select(sql, args))
        array.append(RecordJson::client(row));
    return array;
}

SimResponse ClientRoutes::one(qint64 userId, qint64 id) const
{
    // Uses the same query as the list, narrowed to one id of this account; an empty result, such
    // as an id of another account, gives 404.
    const QJsonArray found = clients(m_services.db, userId, QStringLiteral("c.id = ?"), {id});
    if (found.isEmpty())
        return JsonResponses::notFound(kNotFound);
    return JsonResponses::ok(found.first());
}

SimResponse ClientRoutes::list(SimRequest& request)
{
    return JsonResponses::ok(clients(m_services.db, request.userId));
}

SimResponse ClientRoutes::create(SimRequest& request)
{
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString name = v.requiredString(QStringLiteral("name"));
    const QString mobile = v.requiredString(QStringLiteral("mobile"), 32);
    const auto email = v.optionalEmail(QStringLiteral("email"));
    const auto city = v.optionalString(QStringLiteral("city"));
    const auto dob = v.optionalDate(QStringLiteral("dob"));
    // The duplicate lookup runs only for a non-empty mobile, and its error goes into the
    // validator, so one answer reports it together with any other field errors gathered above.
    if (!mobile.isEmpty() && mobileTaken(m_services.db, request.userId, mobile, 0))
        v.addError(QStringLiteral("mobile"), QStringLiteral("The mobile has already been taken."));
    if (v.failed())
        return v.response();
    const QString now = SimTime::nowIso();
    // Absent optional fields are stored as NULL through RecordJson::nullable, and both timestamps
    // get the same instant.
    const qint64 id = m_services.db.insert(
        QStringLiteral("INSERT INTO clients (user_id, name, mobile, email, city, dob, created_at, updated_at)"
                       " VALUES (?,?,?,?,?,?,?,?)"),
        {request.userId, name, mobile, RecordJson::nullable(email), RecordJson::nullable(city),
         RecordJson::nullable(dob), now, now});
    if (id == 0)
        return JsonResponses::storeFailed();
    return one(request.userId, id);
}

SimResponse ClientRoutes::update(SimRequest& request)
{
    const qint64 id = request.idParam();
    // Ownership is checked before the body is parsed, so an id of another account answers 404 even
    // when the JSON is malformed.
    const auto row = m_services.db.selectOne(
        QStringLiteral("SELECT * FROM clients WHERE id = ? AND user_id = ?"), {id, request.userId});
    if (!row)
        return JsonResponses::notFound(kNotFound);
    bool ok = false;
    const QJsonObject body = request.json(&ok);
    if (!ok)
        return JsonResponses::badJson();
    Validator v(body);
    // Starts from the stored row, so fields missing from the body keep their values; only keys
    // present in the body are validated and replaced, optional ones by their value or NULL.
    QVariantMap values = *row;
    if (body.contains(QStringLiteral("name")))
        values.insert(QStringLiteral("name"), v.requiredString(QStringLiteral("name")));
    if (body.contains(QStringLiteral("mobile"))) {
        const QString mobile = v.requiredString(QStringLiteral("mobile"), 32);
        if (!mobile.isEmpty() && mobileTaken(m_services.db, request.userId, mobile, id))
            v.addError(QStringLiteral("mobile"), QStringLiteral("The mobile has already been taken."));
        values.insert(QStringLiteral("mobile"), mobile);
    }
    if (body.contains(QStringLiteral("email")))
        values.insert(QStringLiteral("email"),
                      RecordJson::nullable(v.optionalEmail(QStringLiteral("email"))));
    if (body.contains(QStringLiteral("city")))
        values.insert(QStringLiteral("city"), RecordJson::nullable(v.optionalString(QStringLiteral("city"))));
    if (body.contains(QStringLiteral("dob")))
        values.insert(QStringLiteral("dob"), RecordJson::nullable(v.optionalDate(QStringLiteral("dob"))));
    if (v.failed())
        return v.response();
    // Every column is written back whether it changed or not, updated_at is set to now, and the
    // user_id condition repeats the ownership check.
    m_services.db.exec(QStringLiteral("UPDATE clients SET name = ?, mobile = ?, email = ?, city = ?, dob = ?,"
                                      " updated_at = ? WHERE id = ? AND user_id = ?"),
                       {values.value(QStringLiteral("name")), values.value(QStringLiteral("mobile")),
                        values.value(QStringLiteral("email")), values.value(QStringLiteral("city")),
                        values.value(QStringLiteral("dob")), SimTime::nowIso(), id, request.userId});
    return one(request.userId, id);
}

SimResponse ClientRoutes::remove(SimRequest& request)
{
    // The delete is limited to the caller's rows, so an unknown id and another account's id both
    // affect zero rows and give the same 404.
    const int removed = m_services.db.exec(QStringLiteral("DELETE FROM clients WHERE id = ? AND user_id = ?"),
                                           {request.idParam(), request.userId});
    if (removed <= 0)
        return JsonResponses::notFound(kNotFound);
    return JsonResponses::okMessage(QStringLiteral("Client deleted successfully"));
}

SimResponse ClientRoutes::sendEmail(SimRequest& request)
{
    const auto client =
        m_services.db.selectOne(QStringLiteral("SELECT * FROM clients WHERE id = ? AND user_id = ?"),
                                {request.idParam(), request.userId});
    if (!client)
        return JsonResponses::notFound(kNotFound);
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString subject = v.requiredString(QStringLiteral("subject"));
    const QString body = v.requiredString(QStringLiteral("body"), 100000);
    if (v.failed())
        return v.response();
    // The steps run in this order: ownership, JSON, fields, stored address, then the plan's e-mail
    // limit, so a client without an address is refused before the limit is consulted.
    const QString email = client->value(QStringLiteral("email")).toString();
    if (email.isEmpty())
        return JsonResponses::refusal(QStringLiteral("This client has no email address."));
    if (auto limit = m_services.limits.check(request.user, PlanLimits::Kind::EmailsPerDay))
        return JsonResponses::refusal(*limit);
    m_services.outbox.send(request.user, email, client->value(QStringLiteral("name")).toString(), subject,
                           body);
    return JsonResponses::okMessage(QStringLiteral("Email sent successfully"));
}
