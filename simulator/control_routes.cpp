/*
 * Implements the loopback-only test-control routes, and each one is a thin call into a shared
 * service: the fault injector, the account and token stores, the one-time-code store or the
 * gateway simulator. Creating an account also issues its token, so a test can get a ready-to-use
 * user in one call.
 */
#include "control_routes.h"

#include "account_store.h"
#include "fault_injector.h"
#include "gateway_simulator.h"
#include "json_responses.h"
#include "otp_store.h"
#include "random_text.h"
#include "record_json.h"
#include "sim_database.h"
#include "sim_router.h"
#include "sim_services.h"
#include "sim_time.h"
#include "token_store.h"
#include "validator.h"

ControlRoutes::ControlRoutes(SimServices& services) : m_services(services) {}

void ControlRoutes::registerOn(SimRouter& router)
{
    using A = SimRouter::Access;
    auto bind = [this](SimResponse (ControlRoutes::*method)(SimRequest&)) {
        return [this, method](SimRequest& request) { return (this->*method)(request); };
    };
    router.add("POST", QStringLiteral("/__control/fault"), A::Loopback, bind(&ControlRoutes::fault));
    router.add("POST", QStringLiteral("/__control/reset"), A::Loopback, bind(&ControlRoutes::reset));
    router.add("POST", QStringLiteral("/__control/accounts"), A::Loopback,
               bind(&ControlRoutes::createAccount));
    router.add("GET", QStringLiteral("/__control/otp"), A::Loopback, bind(&ControlRoutes::lastOtp));
    router.add("POST", QStringLiteral("/__control/inbound"), A::Loopback, bind(&ControlRoutes::inbound));
}

SimResponse ControlRoutes::fault(SimRequest& request)
{
    bool ok = false;
    const QJsonObject details = request.json(&ok);
    if (!ok)
        return JsonResponses::badJson();
    QString error;
    // A rejected description is reported as an error on the single field "fault", carrying the
    // injector's message.
    if (!m_services.faults.add(details, &error))
        return JsonResponses::invalidField(QStringLiteral("fault"), error);
    // Answers with the number of faults now pending, which includes earlier ones not yet used up.
    return JsonResponses::ok(QJsonObject{{QStringLiteral("active"), m_services.faults.count()}});
}

SimResponse ControlRoutes::reset(SimRequest&)
{
    m_services.faults.reset();
    // The count is 0 here because the list was just cleared.
    return JsonResponses::ok(QJsonObject{{QStringLiteral("active"), 0}});
}

SimResponse ControlRoutes::createAccount(SimRequest& request)
{
    bool ok = false;
    const QJsonObject body = request.json(&ok);
    if (!ok)
        return JsonResponses::badJson();
    Validator v(body);
    NewAccount details;
    details.email = v.requiredEmail(QStringLiteral("email"));
    details.password = v.requiredString(QStringLiteral("password"));
    details.phone = v.optionalString(QStringLiteral("phone"));
    if (v.failed())
        return v.response();
    // An existing e-mail is refused only after the field checks, so malformed input reports its
    // own errors first.
    if (m_services.accounts.byEmail(details.email))
        return JsonResponses::invalidField(QStringLiteral("email"),
                                           QStringLiteral("The email has already been taken."));
    // Absent optional flags take the defaults below, and a missing name becomes the part of the
    // e-mail before "@".
    details.name = body.value(QStringLiteral("name")).toString(details.email.section(QLatin1Char('@'), 0, 0));
    details.verified = body.value(QStringLiteral("verified")).toBool(true);
    details.suspended = body.value(QStringLiteral("suspended")).toBool(false);
    details.premium = body.value(QStringLiteral("premium")).toBool(false);
    // Unless given, the plan type follows premium: "premium" when premium is true and "free"
    // otherwise.
    details.planType = body.value(QStringLiteral("plan_type"))
                           .toString(details.premium ? QStringLiteral("premium") : QStringLiteral("free"));
    // Premium accounts expire 365 × 24 × 3600 = 31,536,000 seconds from now.
    if (details.premium)
        details.premiumExpiresAt = SimTime::isoIn(365 * 24 * 3600);
    // Only a true "admin" flag changes the user type; otherwise NewAccount's default type is kept.
    if (body.value(QStringLiteral("admin")).toBool(false))
        details.userType = QStringLiteral("super_admin");
    const qint64 id = m_services.accounts.create(details);
    // A token for the new account is issued right away and returned with its user record.
    QJsonObject data{{QStringLiteral("token"), m_services.tokens.issue(id)},
                     {QStringLiteral("user"), m_services.accounts.userJson(id)}};
    if (body.value(QStringLiteral("webhook_token")).toBool(false)) {
        // The webhook token gets a "whk_" prefix, is written straight into users and is returned
        // in the answer; without the flag the column is left untouched.
        const QString webhookToken = QStringLiteral("whk_") + RandomText::token(32);
        m_services.db.exec(QStringLiteral("UPDATE users SET webhook_token = ? WHERE id = ?"),
                           {webhookToken, id});
        data.insert(QStringLiteral("webhook_token"), webhookToken);
    }
    return JsonResponses::ok(data);
}

SimResponse ControlRoutes::lastOtp(SimRequest& request)
{
    // The email query value is trimmed before lookup; the answer is the newest row the store
    // returns for it, or 404 when it returns none.
    const auto row = m_services.otps.latest(request.queryValue(QStringLiteral("email")).trimmed());
    if (!row)
        return JsonResponses::notFound(QStringLiteral("No one-time code was issued for this email."));
    return JsonResponses::ok(QJsonObject{
        {QStringLiteral("email"), row->value(QStringLiteral("email")).toString()},
        {QStringLiteral("otp"), row->value(QStringLiteral("code")).toString()},
        {QStringLiteral("purpose"), row->value(QStringLiteral("purpose")).toString()},
        {QStringLiteral("expires_at"), row->value(QStringLiteral("expires_at")).toString()},
        {QStringLiteral("used"), RecordJson::boolean(row->value(QStringLiteral("used")))},
    });
}

SimResponse ControlRoutes::inbound(SimRequest& request)
{
    const QJsonObject body = request.json();
    const QString kind = body.value(QStringLiteral("kind")).toString();
    // A missing or non-numeric user_id reads as 0 and is passed on as it is.
    const qint64 userId = body.value(QStringLiteral("user_id")).toInteger();
    // Only "sms" and "email" are accepted; anything else, a missing kind included, is refused.
    if (kind == QLatin1String("sms"))
        m_services.gateway.receiveSms(userId);
    else if (kind == QLatin1String("email"))
        m_services.gateway.receiveEmail(userId);
    else
        return JsonResponses::invalidField(QStringLiteral("kind"),
                                           QStringLiteral("The kind must be sms or email."));
    return JsonResponses::okMessage(QStringLiteral("Inbound %1 simulated").arg(kind));
}
