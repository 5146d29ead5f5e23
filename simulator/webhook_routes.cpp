/*
 * Serves the four webhook send routes, each authenticated by the account's webhook token before
 * its handler runs. Authentication fills the request's user, which later steps read for devices,
 * templates, plan limits and the default business name. Both SMS routes validate their recipients,
 * then share queueSms, which validates the message, picks a device, checks the daily SMS limit and
 * queues one message per phone on the gateway. Both email routes validate recipients, build the
 * mail once with composeMail from a stored template or the request's own fields, check the daily
 * email limit, then render and send one mail per recipient through the outbox.
 */
#include "webhook_routes.h"

#include "account_store.h"
#include "gateway_simulator.h"
#include "json_responses.h"
#include "outbox.h"
#include "plan_limits.h"
#include "sim_database.h"
#include "sim_router.h"
#include "sim_services.h"
#include "template_renderer.h"
#include "validator.h"

#include <QJsonArray>
#include <limits>

namespace {

// One body and status 401 for both a missing and an unknown token, so the answer does not tell the
// two apart.
SimResponse webhookUnauthorized()
{
    return JsonResponses::raw(
        QJsonObject{{QStringLiteral("status"), 0},
                    {QStringLiteral("message"), QStringLiteral("Invalid or missing webhook token.")}},
        401);
}

} // namespace

WebhookRoutes::WebhookRoutes(SimServices& services) : m_services(services) {}

void WebhookRoutes::registerOn(SimRouter& router)
{
    using A = SimRouter::Access;
    // Wraps a member handler so that authenticate runs first and its refusal, if any, is returned
    // instead of calling the handler. The routes are added as Public because this wrapper does the
    // token check.
    auto bind = [this](SimResponse (WebhookRoutes::*method)(SimRequest&)) {
        return [this, method](SimRequest& request) {
            if (auto refusal = authenticate(request))
                return *refusal;
            return (this->*method)(request);
        };
    };
    router.add("POST", QStringLiteral("/api/webhook/send-sms"), A::Public, bind(&WebhookRoutes::sendSms));
    router.add("POST", QStringLiteral("/api/webhook/send-bulk-sms"), A::Public,
               bind(&WebhookRoutes::sendBulkSms));
    router.add("POST", QStringLiteral("/api/webhook/send-email"), A::Public, bind(&WebhookRoutes::sendEmail));
    router.add("POST", QStringLiteral("/api/webhook/send-bulk-email"), A::Public,
               bind(&WebhookRoutes::sendBulkEmail));
}

std::optional<SimResponse> WebhookRoutes::authenticate(SimRequest& request)
{
    // Surrounding whitespace is dropped, and an empty token is refused before any database lookup.
    const QString token = QString::fromUtf8(request.header("x-webhook-token")).trimmed();
    if (token.isEmpty())
        return webhookUnauthorized();
    const auto user =
        m_services.db.selectOne(QStringLiteral("SELECT * FROM users WHERE webhook_token = ?"), {token});
    if (!user)
        return webhookUnauthorized();
    // Checked in this order: a suspended account gets the suspension refusal even when it is also
    // unverified.
    if (user->value(QStringLiteral("is_suspended")).toLongLong() != 0)
        return JsonResponses::refusal(
            QStringLiteral("Your account has been suspended. Please contact support."));
    if (user->value(QStringLiteral("is_verified")).toLongLong() == 0)
        return JsonResponses::pendingActivation();
    // Later steps read the account from these two fields: device lookups, template lookups, plan
    // limits and the business name default.
    request.userId = user->value(QStringLiteral("id")).toLongLong();
    request.user = *user;
    return std::nullopt;
}

// The caller has already read the recipient fields into v, so their errors and the message and
// device_id errors come back together from the single v.failed() check.
SimResponse WebhookRoutes::queueSms(SimRequest& request, const QStringList& phones, const QJsonObject& body,
                                    Validator& v)
{
    QString message = v.requiredString(QStringLiteral("message"), 1600);
    std::optional<qint64> deviceId;
    // A device_id is validated only when present; its absence means the account's default device.
    if (v.has(QStringLiteral("device_id")))
        deviceId = v.requiredInteger(QStringLiteral("device_id"), 1, std::numeric_limits<qint32>::max());
    if (v.failed())
        return v.response();
    // A business_name in template_data wins; otherwise the account's name fills it, and rendering
    // happens only after validation has passed.
    QJsonObject data = body.value(QStringLiteral("template_data")).toObject();
    if (!data.contains(QStringLiteral("business_name")))
        data.insert(QStringLiteral("business_name"), request.user.value(QStringLiteral("name")).toString());
    message = TemplateRenderer::render(message, data);
    // An explicit device is looked up whether enabled or not, so a disabled one gets its own
    // refusal below; the default is the enabled device with the lowest id.
    const auto device =
        deviceId ? m_services.db.selectOne(
                       QStringLiteral("SELECT id, is_active FROM devices WHERE id = ? AND user_id = ?"),
                       {*deviceId, request.userId})
                 : m_services.db.selectOne(
                       QStringLiteral("SELECT id, is_active FROM devices WHERE user_id = ? AND is_active = 1"
                                      " ORDER BY id LIMIT 1"),
                       {request.userId});
    if (!device)
        return deviceId ? JsonResponses::invalidField(QStringLiteral("device_id"),
                                                      QStringLiteral("The selected device id is invalid."))
                        : JsonResponses::refusal(QStringLiteral(
                              "No active gateway device. Register and enable a device first."));
    if (device->value(QStringLiteral("is_active")).toLongLong() == 0)
        return JsonResponses::refusal(QStringLiteral("This device is disabled. Enable it to send messages."));
    // The limit check is given the recipient count, so a bulk request of 3 phones is checked as 3
    // messages.
    if (auto limit = m_services.limits.check(request.user, PlanLimits::Kind::SmsPerDay, phones.size()))
        return JsonResponses::refusal(*limit);
    const qint64 id = device->value(QStringLiteral("id")).toLongLong();
    const QList<qint64> ids = m_services.gateway.queue(request.userId, id, phones, message);
    QJsonArray idArray;
    for (qint64 messageId : ids)
        idArray.append(messageId);
    // The queued count and message_ids come from what the gateway returned.
    return JsonResponses::ok(QJsonObject{{QStringLiteral("device_id"), id},
                                         {QStringLiteral("queued"), qint64(ids.size())},
                                         {QStringLiteral("message_ids"), idArray},
                                         {QStringLiteral("status"), QStringLiteral("pending")}},
                             QStringLiteral("SMS queued"));
}

SimResponse WebhookRoutes::sendSms(SimRequest& request)
{
    bool ok = false;
    const QJsonObject body = request.json(&ok);
    if (!ok)
        return JsonResponses::badJson();
    Validator v(body);
    const QString phone = v.requiredString(QStringLiteral("phone"), 32);
    return queueSms(request, {phone}, body, v);
}

SimResponse WebhookRoutes::sendBulkSms(SimRequest& request)
{
    bool ok = false;
    const QJsonObject body = request.json(&ok);
    if (!ok)
        return JsonResponses::badJson();
    Validator v(body);
    // The list is read from "phones" when that key exists, even if "recipients" is also present;
    // otherwise from "recipients". kMaxBulk is passed to the validator with it.
    const QString key =
        body.contains(QStringLiteral("phones")) ? QStringLiteral("phones") : QStringLiteral("recipients");
    const QStringList phones = v.stringArray(key, true, kMaxBulk);
    return queueSms(request, phones, body, v);
}

// The same data fills the subject, text and HTML; HTML is rendered only when the mail has it.
WebhookRoutes::Mail WebhookRoutes::render(const Mail& mail, const QJsonObject& data)
{
    Mail out;
    out.subject = TemplateRenderer::render(mail.subject, data);
    out.text = TemplateRenderer::render(mail.text, data);
    if (mail.html)
        out.html = TemplateRenderer::render(*mail.html, data);
    return out;
}

std::optional<WebhookRoutes::Mail> WebhookRoutes::composeMail(const SimRequest& request, Validator& v)
{
    Mail mail;
    // Both fields are read before branching, so a request subject also overrides a template's
    // subject.
    const auto subject = v.optionalString(QStringLiteral("subject"));
    const auto slug = v.optionalString(QStringLiteral("template_slug"));
    if (slug) {
        const auto tpl =
            m_services.db.selectOne(QStringLiteral("SELECT * FROM templates WHERE user_id = ? AND slug = ?"),
                                    {request.userId, *slug});
        // An unknown slug, or a template of another account, records a field error and stops
        // without checking the body fields.
        if (!tpl) {
            v.addError(QStringLiteral("template_slug"),
                       QStringLiteral("The selected template slug is invalid."));
            return std::nullopt;
        }
        mail.subject = subject ? *subject : tpl->value(QStringLiteral("subject")).toString();
        mail.text = tpl->value(QStringLiteral("message")).toString();
        const QString html = tpl->value(QStringLiteral("html_body")).toString();
        if (!html.isEmpty())
            mail.html = html;
        // A subject that is still empty after the override falls back to the template's name.
        if (mail.subject.isEmpty())
            mail.subject = tpl->value(QStringLiteral("name")).toString();
        return mail;
    }
    const auto text = v.optionalString(QStringLiteral("body"), 100000);
    mail.html = v.optionalString(QStringLiteral("html_body"), 500000);
    // Without a template, the subject and at least one of body or html_body are required; both
    // errors can be recorded in one request.
    if (!subject)
        v.addError(QStringLiteral("subject"),
                   QStringLiteral("The subject field is required when no template slug is given."));
    if (!text && !mail.html)
        v.addError(QStringLiteral("body"),
                   QStringLiteral("The body field is required when no template slug is given."));
    if (v.failed())
        return std::nullopt;
    mail.subject = *subject;
    // A mail with only an HTML body gets an empty text part.
    mail.text = text.value_or(QString());
    return mail;
}

SimResponse WebhookRoutes::sendEmail(SimRequest& request)
{
    bool ok = false;
    const QJsonObject body = request.json(&ok);
    if (!ok)
        return JsonResponses::badJson();
    Validator v(body);
    const QString to = v.requiredEmail(QStringLiteral("to_email"));
    const auto toName = v.optionalString(QStringLiteral("to_name"));
    const auto mail = composeMail(request, v);
    // A mail is missing only when v has an error, so v.response() describes it.
    if (v.failed() || !mail)
        return v.response();
    // No count is passed, unlike the bulk route, which passes its recipient count.
    if (auto limit = m_services.limits.check(request.user, PlanLimits::Kind::EmailsPerDay))
        return JsonResponses::refusal(*limit);
    QJsonObject data = body.value(QStringLiteral("template_data")).toObject();
    if (!data.contains(QStringLiteral("business_name")))
        data.insert(QStringLiteral("business_name"), request.user.value(QStringLiteral("name")).toString());
    // to_name fills client_name only when template_data does not set it.
    if (toName && !data.contains(QStringLiteral("client_name")))
        data.insert(QStringLiteral("client_name"), *toName);
    const Mail filled = render(*mail, data);
    const qint64 id =
        m_services.outbox.send(request.user, to, toName, filled.subject, filled.text, filled.html);
    return JsonResponses::ok(QJsonObject{{QStringLiteral("email_id"), id}}, QStringLiteral("Email sent"));
}

SimResponse WebhookRoutes::sendBulkEmail(SimRequest& request)
{
    bool ok = false;
    const QJsonObject body = request.json(&ok);
    if (!ok)
        return JsonResponses::badJson();
    Validator v(body);
    const QJsonArray recipients = body.value(QStringLiteral("recipients")).toArray();
    // An empty or missing list and an over-long list are errors, but validation continues so that
    // address errors are reported too.
    if (recipients.isEmpty())
        v.addError(QStringLiteral("recipients"), QStringLiteral("The recipients field is required."));
    else if (recipients.size() > kMaxBulk)
        v.addError(QStringLiteral("recipients"),
                   QStringLiteral("The recipients may not have more than %1 items.").arg(kMaxBulk));
    // Addresses are checked only up to kMaxBulk; the error key names the position, e.g.
    // "recipients.2.to_email" for the third entry.
    for (int i = 0; i < recipients.size() && i < kMaxBulk; ++i) {
        if (!Validator::isEmail(recipients.at(i).toObject().value(QStringLiteral("to_email")).toString()))
            v.addError(QStringLiteral("recipients.%1.to_email").arg(i),
                       QStringLiteral("The recipients.%1.to_email must be a valid email address.").arg(i));
    }
    const auto mail = composeMail(request, v);
    if (v.failed() || !mail)
        return v.response();
    if (auto limit = m_services.limits.check(request.user, PlanLimits::Kind::EmailsPerDay, recipients.size()))
        return JsonResponses::refusal(*limit);
    QJsonObject shared = body.value(QStringLiteral("template_data")).toObject();
    if (!shared.contains(QStringLiteral("business_name")))
        shared.insert(QStringLiteral("business_name"), request.user.value(QStringLiteral("name")).toString());
    // No mail is sent before every recipient has passed validation and the limit check has allowed
    // all of them.
    for (const QJsonValue& value : recipients) {
        const QJsonObject recipient = value.toObject();
        QJsonObject data = shared;
        const QJsonObject own = recipient.value(QStringLiteral("template_data")).toObject();
        // A recipient's own template_data replaces shared keys of the same name: shared
        // {"code":"1"} and own {"code":"2"} render "2".
        for (auto it = own.begin(); it != own.end(); ++it)
            data.insert(it.key(), it.value());
        const QString toName = recipient.value(QStringLiteral("to_name")).toString();
        // An empty or missing to_name is sent as no name and leaves client_name unset.
        if (!toName.isEmpty() && !data.contains(QStringLiteral("client_name")))
            data.insert(QStringLiteral("client_name"), toName);
        const Mail filled = render(*mail, data);
        m_services.outbox.send(request.user, recipient.value(QStringLiteral("to_email")).toString(),
                               toName.isEmpty() ? std::nullopt : std::optional<QString>(toName),
                               filled.subject, filled.text, filled.html);
    }
    return JsonResponses::ok(QJsonObject{{QStringLiteral("sent"), qint64(recipients.size())}},
                             QStringLiteral("Emails sent to %1 recipients").arg(recipients.size()));
}
