/*
 * Serves the administrator's endpoints over customer accounts. customer() loads the row named by
 * the path id, excluding super_admin accounts, so each handler answers 404 both for missing ids
 * and for administrators. verify, suspend and reactivate all go through setFlags, which writes
 * both flags together and, on suspension, deletes every token of the account. awsConfig stores two
 * sending settings, and sendEmail hands a message for the customer's stored address to the outbox.
 */
#include "user_routes.h"

#include "account_store.h"
#include "json_responses.h"
#include "outbox.h"
#include "sim_database.h"
#include "sim_router.h"
#include "sim_services.h"
#include "sim_time.h"
#include "token_store.h"
#include "validator.h"

#include <QJsonArray>

namespace {

const QString kNotFound = QStringLiteral("Customer not found.");

} // namespace

UserRoutes::UserRoutes(SimServices& services) : m_services(services) {}

void UserRoutes::registerOn(SimRouter& router)
{
    using A = SimRouter::Access;
    // Same member-to-lambda wrapping as the other route classes; this object must outlive the
    // router's use of it.
    auto bind = [this](SimResponse (UserRoutes::*method)(SimRequest&)) {
        return [this, method](SimRequest& request) { return (this->*method)(request); };
    };
    router.add("GET", QStringLiteral("/api/users"), A::Admin, bind(&UserRoutes::list));
    router.add("PATCH", QStringLiteral("/api/users/{id}/verify"), A::Admin, bind(&UserRoutes::verify));
    router.add("PATCH", QStringLiteral("/api/users/{id}/suspend"), A::Admin, bind(&UserRoutes::suspend));
    router.add("PATCH", QStringLiteral("/api/users/{id}/reactivate"), A::Admin,
               bind(&UserRoutes::reactivate));
    router.add("PATCH", QStringLiteral("/api/users/{id}/aws-config"), A::Admin, bind(&UserRoutes::awsConfig));
    router.add("POST", QStringLiteral("/api/users/{id}/send-email"), A::Admin, bind(&UserRoutes::sendEmail));
}

// The super_admin filter keeps administrator accounts out of every lookup made here.
std::optional<QVariantMap> UserRoutes::customer(const SimRequest& request) const
{
    return m_services.db.selectOne(
        QStringLiteral("SELECT * FROM users WHERE id = ? AND user_type <> 'super_admin'"),
        {request.idParam()});
}

SimResponse UserRoutes::list(SimRequest&)
{
    QJsonArray users;
    // Newest accounts first; id orders accounts created at the same timestamp.
    for (const QVariantMap& row :
         m_services.db.select(QStringLiteral("SELECT * FROM users WHERE user_type <> 'super_admin'"
                                             " ORDER BY created_at DESC, id DESC")))
        users.append(m_services.accounts.userJson(row));
    return JsonResponses::ok(QJsonObject{{QStringLiteral("users"), users}});
}

// Checks the customer again, so a direct call also answers 404 for unknown ids. It writes both
// flags and updated_at even when nothing changes, then answers with the freshly read user.
SimResponse UserRoutes::setFlags(SimRequest& request, int verified, int suspended, const QString& message)
{
    if (!customer(request))
        return JsonResponses::notFound(kNotFound);
    const qint64 id = request.idParam();
    m_services.db.exec(
        QStringLiteral("UPDATE users SET is_verified = ?, is_suspended = ?, updated_at = ? WHERE id = ?"),
        {verified, suspended, SimTime::nowIso(), id});
    // A non-zero suspended value signs the account out by deleting all its tokens. verify and
    // reactivate leave tokens untouched.
    if (suspended)
        m_services.tokens.revokeAll(id);
    return JsonResponses::ok(QJsonObject{{QStringLiteral("user"), m_services.accounts.userJson(id)}},
                             message);
}

SimResponse UserRoutes::verify(SimRequest& request)
{
    // Approving also clears suspension: the same write as reactivate, differing only in the
    // message.
    return setFlags(request, 1, 0, QStringLiteral("Customer approved"));
}

SimResponse UserRoutes::suspend(SimRequest& request)
{
    // Reads the row first to carry over the current is_verified value, so suspending an unapproved
    // account leaves it unapproved.
    const auto row = customer(request);
    if (!row)
        return JsonResponses::notFound(kNotFound);
    return setFlags(request, row->value(QStringLiteral("is_verified")).toInt(), 1,
                    QStringLiteral("Customer suspended"));
}

SimResponse UserRoutes::reactivate(SimRequest& request)
{
    return setFlags(request, 1, 0, QStringLiteral("Customer reactivated"));
}

SimResponse UserRoutes::awsConfig(SimRequest& request)
{
    // The customer check runs before the body is parsed, so an unknown id answers 404 even when
    // the JSON is malformed.
    if (!customer(request))
        return JsonResponses::notFound(kNotFound);
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    // Both names are required strings of at most 255 characters, and both are checked before
    // either is stored.
    const QString tenant = v.requiredString(QStringLiteral("aws_tenant_name"));
    const QString configurationSet = v.requiredString(QStringLiteral("aws_configuration_set"));
    if (v.failed())
        return v.response();
    const qint64 id = request.idParam();
    m_services.db.exec(
        QStringLiteral("UPDATE users SET aws_tenant_name = ?, aws_configuration_set = ?, updated_at = ?"
                       " WHERE id = ?"),
        {tenant, configurationSet, SimTime::nowIso(), id});
    return JsonResponses::ok(QJsonObject{{QStringLiteral("user"), m_services.accounts.userJson(id)}},
                             QStringLiteral("AWS configuration updated"));
}

SimResponse UserRoutes::sendEmail(SimRequest& request)
{
    const auto row = customer(request);
    if (!row)
        return JsonResponses::notFound(kNotFound);
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    // Subject is capped at 255 characters and body at 100000.
    const QString subject = v.requiredString(QStringLiteral("subject"));
    const QString body = v.requiredString(QStringLiteral("body"), 100000);
    if (v.failed())
        return v.response();
    // Passes the requesting administrator and the customer's stored email and name. The success
    // answer does not depend on anything send returns.
    m_services.outbox.send(request.user, row->value(QStringLiteral("email")).toString(),
                           row->value(QStringLiteral("name")).toString(), subject, body);
    return JsonResponses::okMessage(QStringLiteral("Email sent successfully"));
}
