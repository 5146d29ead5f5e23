/*
 * Serves a user's received and sent e-mail: paged lists, marking as read, deleting and sending.
 * Every query filters on the request's userId, so another user's id behaves like a missing one and
 * answers 404. Both lists go through page(), which counts the matching rows and then fetches one
 * page, newest first. send() validates the input, checks the daily plan limit, hands the mail to
 * the outbox and returns the stored row.
 */
#include "mailbox_routes.h"

#include "json_responses.h"
#include "outbox.h"
#include "plan_limits.h"
#include "record_json.h"
#include "sim_database.h"
#include "sim_router.h"
#include "sim_services.h"
#include "validator.h"

#include <QJsonArray>

namespace {

// Escapes the LIKE wildcards with a backslash, to match the ESCAPE '\' clauses in received(), then
// wraps the text for a contains-match. The backslash is handled first so the added escapes are not
// doubled: 50%_off becomes %50\%\_off%.
QString likePattern(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

MailboxRoutes::MailboxRoutes(SimServices& services) : m_services(services) {}

void MailboxRoutes::registerOn(SimRouter& router)
{
    using A = SimRouter::Access;
    // Turns a member function into the callable the router stores. The callable captures this, so
    // this object must outlive the router's use of the routes.
    auto bind = [this](SimResponse (MailboxRoutes::*method)(SimRequest&)) {
        return [this, method](SimRequest& request) { return (this->*method)(request); };
    };
    router.add("GET", QStringLiteral("/api/received-emails"), A::User, bind(&MailboxRoutes::received));
    router.add("PATCH", QStringLiteral("/api/received-emails/{id}/read"), A::User,
               bind(&MailboxRoutes::markRead));
    router.add("DELETE", QStringLiteral("/api/received-emails/{id}"), A::User,
               bind(&MailboxRoutes::removeReceived));
    router.add("GET", QStringLiteral("/api/sent-emails"), A::User, bind(&MailboxRoutes::sent));
    router.add("POST", QStringLiteral("/api/sent-emails"), A::User, bind(&MailboxRoutes::send));
    router.add("DELETE", QStringLiteral("/api/sent-emails/{id}"), A::User, bind(&MailboxRoutes::removeSent));
}

SimResponse MailboxRoutes::page(const SimRequest& request, const QString& table, const QString& condition,
                                const QVariantList& args, bool received) const
{
    bool ok = false;
    // A missing, non-numeric or below-1 page becomes 1. A page past the end returns an empty data
    // array together with the real totals.
    int current = request.queryValue(QStringLiteral("page")).toInt(&ok);
    if (!ok || current < 1)
        current = 1;
    // `table`, `condition` and the order column are fixed texts of this file.
    const QString where = QStringLiteral(" FROM %1 WHERE %2").arg(table, condition);
    // The count uses the same condition and arguments as the page query, so total and data agree.
    const qint64 total = m_services.db.scalar(QStringLiteral("SELECT COUNT(*)") + where, args).toLongLong();
    QVariantList pageArgs = args;
    // The offset is computed in 64 bits, so a huge page number cannot overflow int.
    pageArgs << kPerPage << qint64(current - 1) * kPerPage;
    const QString order = received ? QStringLiteral("received_at") : QStringLiteral("sent_at");
    QJsonArray data;
    // id DESC breaks ties between equal timestamps, which keeps page boundaries stable between
    // requests.
    for (const QVariantMap& row :
         m_services.db.select(QStringLiteral("SELECT *") + where +
                                  QStringLiteral(" ORDER BY %1 DESC, id DESC LIMIT ? OFFSET ?").arg(order),
                              pageArgs))
        data.append(RecordJson::email(row, received));
    return JsonResponses::ok(QJsonObject{
        {QStringLiteral("data"), data},
        {QStringLiteral("current_page"), current},
        {QStringLiteral("last_page"), qMax<qint64>(1, (total + kPerPage - 1) / kPerPage)},
        {QStringLiteral("per_page"), kPerPage},
        {QStringLiteral("total"), total},
    });
}

SimResponse MailboxRoutes::received(SimRequest& request)
{
    QString condition = QStringLiteral("user_id = ?");
    QVariantList args{request.userId};
    // Lower-cased first, so any case works. true or 1 keeps only read mail, false or 0 keeps only
    // unread mail, and any other value applies no filter.
    const QString isRead = request.queryValue(QStringLiteral("is_read")).toLower();
    if (isRead == QLatin1String("true") || isRead == QLatin1String("1")) {
        condition += QStringLiteral(" AND is_read = 1");
    } else if (isRead == QLatin1String("false") || isRead == QLatin1String("0")) {
        condition += QStringLiteral(" AND is_read = 0");
    }
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    if (!search.isEmpty()) {
        condition += QStringLiteral(" AND (subject LIKE ? ESCAPE '\\' OR from_email LIKE ? ESCAPE '\\'"
                                    " OR from_name LIKE ? ESCAPE '\\' OR body_text LIKE ? ESCAPE '\\')");
        const QString pattern = likePattern(search);
        // One pattern per placeholder, in the order of the four LIKE clauses.
        args << pattern << pattern << pattern << pattern;
    }
    return page(request, QStringLiteral("received_emails"), condition, args, true);
}

SimResponse MailboxRoutes::markRead(SimRequest& request)
{
    // The user_id test limits the update to the caller's own mail; when no row matches, the reply
    // is 404.
    const int changed = m_services.db.exec(
        QStringLiteral("UPDATE received_emails SET is_read = 1 WHERE id = ? AND user_id = ?"),
        {request.idParam(), request.userId});
    if (changed <= 0)
        return JsonResponses::notFound(QStringLiteral("Email not found."));
    return JsonResponses::okMessage(QStringLiteral("Email marked as read"));
}

SimResponse MailboxRoutes::removeReceived(SimRequest& request)
{
    const int removed =
        m_services.db.exec(QStringLiteral("DELETE FROM received_emails WHERE id = ? AND user_id = ?"),
                           {request.idParam(), request.userId});
    if (removed <= 0)
        return JsonResponses::notFound(QStringLiteral("Email not found."));
    return JsonResponses::okMessage(QStringLiteral("Email deleted successfully"));
}

SimResponse MailboxRoutes::sent(SimRequest& request)
{
    return page(request, QStringLiteral("sent_emails"), QStringLiteral("user_id = ?"), {request.userId},
                false);
}

SimResponse MailboxRoutes::send(SimRequest& request)
{
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString to = v.requiredEmail(QStringLiteral("to_email"));
    const auto toName = v.optionalString(QStringLiteral("to_name"));
    const QString subject = v.requiredString(QStringLiteral("subject"));
    const QString body = v.requiredString(QStringLiteral("body_text"), 100000);
    // Every field is validated before the limit check, so bad input gets 422 rather than a plan
    // refusal.
    if (v.failed())
        return v.response();
    if (auto limit = m_services.limits.check(request.user, PlanLimits::Kind::EmailsPerDay))
        return JsonResponses::refusal(*limit);
    // The row is read back so the reply shows what was stored; if it cannot be found, the reply is
    // 500.
    const qint64 id = m_services.outbox.send(request.user, to, toName, subject, body);
    const auto row = m_services.db.selectOne(QStringLiteral("SELECT * FROM sent_emails WHERE id = ?"), {id});
    if (!row)
        return JsonResponses::storeFailed();
    return JsonResponses::ok(RecordJson::email(*row, false), QStringLiteral("Email sent successfully"));
}

SimResponse MailboxRoutes::removeSent(SimRequest& request)
{
    const int removed =
        m_services.db.exec(QStringLiteral("DELETE FROM sent_emails WHERE id = ? AND user_id = ?"),
                           {request.idParam(), request.userId});
    if (removed <= 0)
        return JsonResponses::notFound(QStringLiteral("Email not found."));
    return JsonResponses::okMessage(QStringLiteral("Email deleted successfully"));
}
