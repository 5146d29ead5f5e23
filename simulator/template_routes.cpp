/*
 * Serves the caller's template endpoints, each scoped to request.userId. create and update both
 * run the body through readInput, which validates it and fills a refusal response on failure.
 * create then derives a slug unique within the account and, for Email templates, an external
 * template name, inserts the row and re-reads it to answer. update keeps the stored slug, so the
 * derived name keeps its value. update and remove match rows on both id and user_id.
 */
#include "template_routes.h"

#include "json_responses.h"
#include "record_json.h"
#include "sim_database.h"
#include "sim_router.h"
#include "sim_services.h"
#include "sim_time.h"
#include "validator.h"

#include <QJsonArray>

namespace {

// Shared 404 message for update and remove.
const QString kNotFound = QStringLiteral("Template not found.");
// Accepted values for "type"; QStringList::contains is case-sensitive here, so "sms" is refused.
const QStringList kTypes{QStringLiteral("SMS"), QStringLiteral("Email"), QStringLiteral("WhatsApp")};

// Optional members are nullopt when the body leaves them absent, null or an empty string, as
// optionalString reads them.
struct TemplateInput
{
    QString type;
    QString name;
    QString message;
    std::optional<QString> subject;
    std::optional<QString> htmlBody;
};

// Returns the input, or nullopt after writing the answer into *refusal, which must point to a
// response. Unparsable JSON is refused before any field check; otherwise every field is checked,
// so all field errors come back in one answer.
std::optional<TemplateInput> readInput(const SimRequest& request, SimResponse* refusal)
{
    bool ok = false;
    const QJsonObject body = request.json(&ok);
    if (!ok) {
        *refusal = JsonResponses::badJson();
        return std::nullopt;
    }
    Validator v(body);
    TemplateInput input;
    input.type = v.requiredString(QStringLiteral("type"));
    // An empty type already has its "required" message from requiredString, so only a non-empty
    // unknown type gets this second message.
    if (!input.type.isEmpty() && !kTypes.contains(input.type))
        v.addError(QStringLiteral("type"),
                   QStringLiteral("The selected type is invalid (SMS, Email or WhatsApp)."));
    input.name = v.requiredString(QStringLiteral("name"));
    // An e-mail template may be all HTML: its plain-text message is then optional (stored empty, not null).
    const QJsonValue html = body.value(QStringLiteral("html_body"));
    // Reads the raw body before validation: type "Email" with html_body "<p>Hi</p>" makes message
    // optional, while html_body "   " does not. An over-long html_body still counts here, but
    // optionalString records its error, so failed() refuses anyway.
    const bool htmlOnly =
        input.type == QLatin1String("Email") && html.isString() && !html.toString().trimmed().isEmpty();
    input.message = htmlOnly
                        ? v.optionalString(QStringLiteral("message"), 100000).value_or(QStringLiteral(""))
                        : v.requiredString(QStringLiteral("message"), 100000);
    input.subject = v.optionalString(QStringLiteral("subject"));
    input.htmlBody = v.optionalString(QStringLiteral("html_body"), 500000);
    if (v.failed()) {
        *refusal = v.response();
        return std::nullopt;
    }
    return input;
}

// Empty for every non-Email type, which callers store as NULL. For Email, user 7 and slug
// "order-shipped" give a name ending "u7_order_shipped": hyphens become underscores.
QString awsName(const TemplateInput& input, qint64 userId, const QString& slug)
{
    if (input.type != QLatin1String("Email"))
        return {};
    // The slug is copied because QString::replace changes the string it is called on.
    return QStringLiteral("tavri_u%1_%2")
        .arg(userId)
        .arg(QString(slug).replace(QLatin1Char('-'), QLatin1Char('_')));
}

} // namespace

TemplateRoutes::TemplateRoutes(SimServices& services) : m_services(services) {}

// bind wraps each member handler in a lambda holding this, so this object must stay alive as long
// as the router can call it.
void TemplateRoutes::registerOn(SimRouter& router)
{
    using A = SimRouter::Access;
    auto bind = [this](SimResponse (TemplateRoutes::*method)(SimRequest&)) {
        return [this, method](SimRequest& request) { return (this->*method)(request); };
    };
    router.add("GET", QStringLiteral("/api/templates"), A::User, bind(&TemplateRoutes::list));
    router.add("POST", QStringLiteral("/api/templates"), A::User, bind(&TemplateRoutes::create));
    router.add("PUT", QStringLiteral("/api/templates/{id}"), A::User, bind(&TemplateRoutes::update));
    router.add("DELETE", QStringLiteral("/api/templates/{id}"), A::User, bind(&TemplateRoutes::remove));
}

// Lowercases, keeps only ASCII a-z and 0-9, and turns each run of other characters into one
// hyphen, never a leading one. For example, "  Order Shipped! v2" gives "order-shipped-v2", and
// "Café" gives "caf".
QString TemplateRoutes::slugify(const QString& name)
{
    QString slug;
    for (const QChar c : name.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            slug.append(c);
        else if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
            slug.append(QLatin1Char('-'));
    }
    while (slug.endsWith(QLatin1Char('-')))
        slug.chop(1);
    // A name with no kept characters gives "template". The result is then capped at 80 characters.
    return slug.isEmpty() ? QStringLiteral("template") : slug.left(80);
}

// Tries the base slug, then base-2, base-3 and so on, until no template of this user holds it. If
// "promo" and "promo-2" exist, the result is "promo-3".
QString TemplateRoutes::uniqueSlug(const SimDatabase& db, qint64 userId, const QString& name)
{
    const QString base = slugify(name);
    QString slug = base;
    for (int n = 2; db.scalar(QStringLiteral("SELECT COUNT(*) FROM templates WHERE user_id = ? AND slug = ?"),
                              {userId, slug})
                        .toLongLong() > 0;
         ++n)
        slug = QStringLiteral("%1-%2").arg(base).arg(n);
    return slug;
}

SimResponse TemplateRoutes::list(SimRequest& request)
{
    QJsonArray array;
    // Newest first by id; each row is shaped by RecordJson::templateRecord.
    for (const QVariantMap& row :
         m_services.db.select(QStringLiteral("SELECT * FROM templates WHERE user_id = ?"
                                             " ORDER BY id DESC"),
                              {request.userId}))
        array.append(RecordJson::templateRecord(row));
    return JsonResponses::raw(array);
}

SimResponse TemplateRoutes::create(SimRequest& request)
{
    SimResponse refusal;
    const auto input = readInput(request, &refusal);
    if (!input)
        return refusal;
    const QString slug = uniqueSlug(m_services.db, request.userId, input->name);
    const QString aws = awsName(*input, request.userId, slug);
    const QString now = SimTime::nowIso();
    const qint64 id = m_services.db.insert(
        QStringLiteral("INSERT INTO templates (user_id, type, name, slug, message, subject, html_body, "
                       "aws_template_name,"
                       " created_at, updated_at) VALUES (?,?,?,?,?,?,?,?,?,?)"),
        {request.userId, input->type, input->name, slug, input->message, RecordJson::nullable(input->subject),
         RecordJson::nullable(input->htmlBody), aws.isEmpty() ? QVariant() : QVariant(aws), now, now});
    // Re-reads the row so the answer shows what the database stored, including NULLs and
    // timestamps.
    const auto row = m_services.db.selectOne(QStringLiteral("SELECT * FROM templates WHERE id = ?"), {id});
    if (!row)
        return JsonResponses::storeFailed();
    return JsonResponses::raw(RecordJson::templateRecord(*row), 201);
}

SimResponse TemplateRoutes::update(SimRequest& request)
{
    // Ownership is checked before the body, so another user's id gets 404 even when the body is
    // also invalid.
    const auto existing =
        m_services.db.selectOne(QStringLiteral("SELECT * FROM templates WHERE id = ? AND user_id = ?"),
                                {request.idParam(), request.userId});
    if (!existing)
        return JsonResponses::notFound(kNotFound);
    SimResponse refusal;
    const auto input = readInput(request, &refusal);
    if (!input)
        return refusal;
    // The slug stays: published webhook requests name it.
    const QString slug = existing->value(QStringLiteral("slug")).toString();
    // Recomputed from the kept slug and the new type. Changing away from Email stores NULL, and
    // changing back gives the same name again.
    const QString aws = awsName(*input, request.userId, slug);
    // Every column is written, so an omitted subject or html_body becomes NULL: the PUT replaces
    // the record rather than merging into it.
    m_services.db.exec(
        QStringLiteral("UPDATE templates SET type = ?, name = ?, message = ?, subject = ?, html_body = ?,"
                       " aws_template_name = ?, updated_at = ? WHERE id = ?"),
        {input->type, input->name, input->message, RecordJson::nullable(input->subject),
         RecordJson::nullable(input->htmlBody), aws.isEmpty() ? QVariant() : QVariant(aws), SimTime::nowIso(),
         request.idParam()});
    const auto row =
        m_services.db.selectOne(QStringLiteral("SELECT * FROM templates WHERE id = ?"), {request.idParam()});
    if (!row)
        return JsonResponses::storeFailed();
    return JsonResponses::raw(RecordJson::templateRecord(*row));
}

SimResponse TemplateRoutes::remove(SimRequest& request)
{
    // One scoped DELETE. Zero affected rows covers both a missing id and another user's template,
    // and either answers 404.
    const int removed =
        m_services.db.exec(QStringLiteral("DELETE FROM templates WHERE id = ? AND user_id = ?"),
                           {request.idParam(), request.userId});
    if (removed <= 0)
        return JsonResponses::notFound(kNotFound);
    return JsonResponses::raw(
        QJsonObject{{QStringLiteral("message"), QStringLiteral("Template deleted successfully")}});
}
