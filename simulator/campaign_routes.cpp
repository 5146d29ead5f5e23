/*
 * Serves a user's campaigns, which are named, ordered lists of that user's clients, over the
 * simulated service's database. show, update, assignClient and sendEmail start from owned(), which
 * matches both the id parameter and the caller's user id, so another user's campaign reads as not
 * found. Membership lives in campaign_clients with a position column. create and update replace it
 * through memberIds and then setMembers, assignClient appends one member, and show and sendEmail
 * read it back in position order. Plan limits gate campaign creation and the number of e-mails
 * sent.
 */
#include "campaign_routes.h"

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

#include <limits>

namespace {

const QString kNotFound = QStringLiteral("Campaign not found.");

} // namespace

CampaignRoutes::CampaignRoutes(SimServices& services) : m_services(services) {}

void CampaignRoutes::registerOn(SimRouter& router)
{
    using A = SimRouter::Access;
    auto bind = [this](SimResponse (CampaignRoutes::*method)(SimRequest&)) {
        return [this, method](SimRequest& request) { return (this->*method)(request); };
    };
    router.add("GET", QStringLiteral("/api/campaigns"), A::User, bind(&CampaignRoutes::list));
    router.add("POST", QStringLiteral("/api/campaigns"), A::User, bind(&CampaignRoutes::create));
    router.add("GET", QStringLiteral("/api/campaigns/{id}"), A::User, bind(&CampaignRoutes::show));
    router.add("PUT", QStringLiteral("/api/campaigns/{id}"), A::User, bind(&CampaignRoutes::update));
    router.add("DELETE", QStringLiteral("/api/campaigns/{id}"), A::User, bind(&CampaignRoutes::remove));
    router.add("POST", QStringLiteral("/api/campaigns/{id}/assign-client"), A::User,
               bind(&CampaignRoutes::assignClient));
    router.add("POST", QStringLiteral("/api/campaigns/{id}/send-email"), A::User,
               bind(&CampaignRoutes::sendEmail));
    router.add("GET", QStringLiteral("/api/campaign-clients"), A::User, bind(&CampaignRoutes::dropdown));
}

// Matching on both id and owner means another user's campaign id yields nothing.
std::optional<QVariantMap> CampaignRoutes::owned(const SimRequest& request) const
{
    return m_services.db.selectOne(QStringLiteral("SELECT * FROM campaigns WHERE id = ? AND user_id = ?"),
                                   {request.idParam(), request.userId});
}

QJsonObject CampaignRoutes::record(const QVariantMap& row, bool withClients) const
{
    const qint64 id = row.value(QStringLiteral("id")).toLongLong();
    // The member count is computed on each call and is not kept with the campaign.
    const qint64 count =
        m_services.db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM campaign_clients WHERE campaign_id = ?"), {id})
            .toLongLong();
    QJsonObject object = RecordJson::campaign(row, count);
    // show, create and update ask for the member list; the list route carries only the count.
    if (withClients) {
        // The members in the order they joined; the condition is fixed text.
        const QJsonArray members = ClientRoutes::clients(
            m_services.db, row.value(QStringLiteral("user_id")).toLongLong(),
            QStringLiteral("c.id IN (SELECT client_id FROM campaign_clients WHERE campaign_id = ?)"
                           " ORDER BY (SELECT position FROM campaign_clients WHERE campaign_id = ? AND "
                           "client_id = c.id)"),
            {id, id});
        object.insert(QStringLiteral("clients"), members);
    }
    return object;
}

SimResponse CampaignRoutes::list(SimRequest& request)
{
    QJsonArray array;
    for (const QVariantMap& row :
         m_services.db.select(QStringLiteral("SELECT * FROM campaigns WHERE user_id = ?"
                                             " ORDER BY id DESC"),
                              {request.userId}))
        array.append(record(row, false));
    return JsonResponses::ok(array);
}

SimResponse CampaignRoutes::show(SimRequest& request)
{
    const auto row = owned(request);
    if (!row)
        return JsonResponses::notFound(kNotFound);
    return JsonResponses::ok(record(*row, true));
}

qint64 CampaignRoutes::clientForCustomer(qint64 adminId, qint64 customerId)
{
    // Any account except a super_admin can become a client of the calling admin.
    const auto customer = m_services.db.selectOne(
        QStringLiteral("SELECT name, email, phone FROM users WHERE id = ? AND user_type <> 'super_admin'"),
        {customerId});
    if (!customer)
        return 0;
    const QString email = customer->value(QStringLiteral("email")).toString();
    // The admin's existing client with the same email is reused, lowest id first, so adding one
    // customer twice gives one client.
    const QVariant existing = m_services.db.scalar(
        QStringLiteral("SELECT id FROM clients WHERE user_id = ? AND email = ? ORDER BY id LIMIT 1"),
        {adminId, email});
    // Both an invalid and a null result are taken to mean no match.
    if (existing.isValid() && !existing.isNull())
        return existing.toLongLong();
    const QString now = SimTime::nowIso();
    // A customer without a phone number joins with an empty mobile.
    return m_services.db.insert(
        QStringLiteral("INSERT INTO clients (user_id, name, mobile, email, created_at, updated_at)"
                       " VALUES (?,?,COALESCE(?, ''),?,?,?)"),
        {adminId, customer->value(QStringLiteral("name")), customer->value(QStringLiteral("phone")), email,
         now, now});
}

// Maps the submitted ids to client ids the caller owns, keeping their order and dropping repeats.
// An id that cannot be resolved adds a 'client_ids.N' error for its index N and is skipped. With
// customers set, the ids name user accounts, which are found or made into clients. Example: [5, 9,
// 5] with 9 unknown gives [5] and an error on client_ids.1.
QList<qint64> CampaignRoutes::memberIds(const SimRequest& request, const QList<qint64>& given, bool customers,
                                        Validator& v)
{
    QList<qint64> ids;
    for (int i = 0; i < given.size(); ++i) {
        qint64 clientId = 0;
        if (customers) {
            clientId = clientForCustomer(request.userId, given.at(i));
        } else if (m_services.db
                       .scalar(QStringLiteral("SELECT COUNT(*) FROM clients WHERE id = ? AND user_id = ?"),
                               {given.at(i), request.userId})
                       .toLongLong() > 0) {
            clientId = given.at(i);
        }
        if (clientId == 0) {
            v.addError(QStringLiteral("client_ids.%1").arg(i),
                       QStringLiteral("The selected client_ids.%1 is invalid.").arg(i));
            continue;
        }
        if (!ids.contains(clientId))
            ids.append(clientId);
    }
    return ids;
}

void CampaignRoutes::setMembers(qint64 campaignId, const QList<qint64>& clientIds)
{
    // Replaces the whole list: the old rows go, then each id is inserted with its index as
    // position, so positions run 0, 1, 2 in the given order.
    m_services.db.exec(QStringLiteral("DELETE FROM campaign_clients WHERE campaign_id = ?"), {campaignId});
    for (int i = 0; i < clientIds.size(); ++i)
        m_services.db.exec(
            QStringLiteral("INSERT INTO campaign_clients (campaign_id, client_id, position) VALUES (?,?,?)"),
            {campaignId, clientIds.at(i), i});
}

SimResponse CampaignRoutes::create(SimRequest& request)
{
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString name = v.requiredString(QStringLiteral("name"));
    const QList<qint64> given = v.integerArray(QStringLiteral("client_ids"), false);
    if (v.failed())
        return v.response();
    // The plan limit is checked after input validation and before any client is resolved or
    // created.
    if (auto limit = m_services.limits.check(request.user, PlanLimits::Kind::Campaigns))
        return JsonResponses::refusal(*limit);
    // Admins send customer account ids, which become their own clients; other users send ids of
    // their own clients.
    const QList<qint64> members = memberIds(request, given, request.isAdmin(), v);
    if (v.failed())
        return v.response();
    // The campaign is inserted before its members, since setMembers needs its id.
    const QString now = SimTime::nowIso();
    const qint64 id = m_services.db.insert(
        QStringLiteral("INSERT INTO campaigns (user_id, name, created_at, updated_at) VALUES (?,?,?,?)"),
        {request.userId, name, now, now});
    setMembers(id, members);
    // The new row is read back so the reply shows what was stored, with storeFailed if it is
    // missing.
    const auto row = m_services.db.selectOne(QStringLiteral("SELECT * FROM campaigns WHERE id = ?"), {id});
    if (!row)
        return JsonResponses::storeFailed();
    return JsonResponses::ok(record(*row, true), QStringLiteral("Campaign created successfully"));
}

SimResponse CampaignRoutes::update(SimRequest& request)
{
    const auto row = owned(request);
    if (!row)
        return JsonResponses::notFound(kNotFound);
    // Ownership is checked before the body is parsed, so a foreign campaign gives not found even
    // when the body is bad.
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString name = v.requiredString(QStringLiteral("name"));
    const QList<qint64> given = v.integerArray(QStringLiteral("client_ids"), false);
    if (v.failed())
        return v.response();
    // Here the ids are always treated as the caller's client ids, whatever the caller's role.
    const QList<qint64> members = memberIds(request, given, false, v);
    if (v.failed())
        return v.response();
    const qint64 id = request.idParam();
    m_services.db.exec(QStringLiteral("UPDATE campaigns SET name = ?, updated_at = ? WHERE id = ?"),
                       {name, SimTime::nowIso(), id});
    setMembers(id, members);
    const auto updated =
        m_services.db.selectOne(QStringLiteral("SELECT * FROM campaigns WHERE id = ?"), {id});
    return JsonResponses::ok(record(*updated, true), QStringLiteral("Campaign updated successfully"));
}

SimResponse CampaignRoutes::remove(SimRequest& request)
{
    // The delete is scoped by owner, so a zero row count covers both a missing campaign and
    // another user's.
    const int removed =
        m_services.db.exec(QStringLiteral("DELETE FROM campaigns WHERE id = ? AND user_id = ?"),
                           {request.idParam(), request.userId});
    if (removed <= 0)
        return JsonResponses::notFound(kNotFound);
    return JsonResponses::okMessage(QStringLiteral("Campaign deleted successfully"));
}

SimResponse CampaignRoutes::assignClient(SimRequest& request)
{
    if (!owned(request))
        return JsonResponses::notFound(kNotFound);
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const auto clientId =
        v.requiredInteger(QStringLiteral("client_id"), 1, std::numeric_limits<qint32>::max());
    if (v.failed())
        return v.response();
    const qint64 campaignId = request.idParam();
    if (m_services.db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM clients WHERE id = ? AND user_id = ?"),
                    {*clientId, request.userId})
            .toLongLong() == 0)
        return JsonResponses::invalidField(QStringLiteral("client_id"),
                                           QStringLiteral("The selected client id is invalid."));
    // The next position is one past the highest, or 0 for an empty campaign, so a campaign with
    // positions 0 to 2 gets 3.
    const qint64 position =
        m_services.db
            .scalar(QStringLiteral(
                        "SELECT COALESCE(MAX(position) + 1, 0) FROM campaign_clients WHERE campaign_id = ?"),
                    {campaignId})
            .toLongLong();
    // INSERT OR IGNORE turns the insert into a silent no-op when the row conflicts with a
    // constraint, and the route reports success either way.
    m_services.db.exec(
        QStringLiteral("INSERT OR IGNORE INTO campaign_clients (campaign_id, client_id, position)"
                       " VALUES (?,?,?)"),
        {campaignId, *clientId, position});
    return JsonResponses::okMessage(QStringLiteral("Client assigned to campaign"));
}

SimResponse CampaignRoutes::sendEmail(SimRequest& request)
{
    if (!owned(request))
        return JsonResponses::notFound(kNotFound);
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString subject = v.requiredString(QStringLiteral("subject"));
    const QString body = v.requiredString(QStringLiteral("body"), 100000);
    if (v.failed())
        return v.response();
    // Only members with a non-empty email are mailed, in position order.
    const QList<QVariantMap> members = m_services.db.select(
        QStringLiteral(
            "SELECT c.name, c.email FROM campaign_clients cc JOIN clients c ON c.id = cc.client_id"
            " WHERE cc.campaign_id = ? AND c.email IS NOT NULL AND c.email <> '' ORDER BY cc.position"),
        {request.idParam()});
    // A campaign with no mailable member is refused before the plan limit is checked.
    if (members.isEmpty())
        return JsonResponses::refusal(
            QStringLiteral("None of this campaign's clients has an email address."));
    // The daily limit is checked once for the whole batch, with the member count as the amount
    // asked for, before the first message is queued.
    if (auto limit = m_services.limits.check(request.user, PlanLimits::Kind::EmailsPerDay, members.size()))
        return JsonResponses::refusal(*limit);
    // Each member gets one message through the outbox, sent as the calling user.
    for (const QVariantMap& member : members)
        m_services.outbox.send(request.user, member.value(QStringLiteral("email")).toString(),
                               member.value(QStringLiteral("name")).toString(), subject, body);
    return JsonResponses::ok(QJsonObject{{QStringLiteral("sent"), qint64(members.size())}},
                             QStringLiteral("Email sent to %1 campaign members").arg(members.size()));
}

SimResponse CampaignRoutes::dropdown(SimRequest& request)
{
    // Lists the caller's clients through ClientRoutes::clients with no extra condition.
    return JsonResponses::ok(ClientRoutes::clients(m_services.db, request.userId));
}
