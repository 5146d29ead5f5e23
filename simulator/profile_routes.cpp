/*
 * Serves the signed-in caller's own account settings: password change, profile fields, profile
 * photo and webhook token. Each handler uses request.user and request.userId as the caller's
 * account row and id, and writes to the users table through the shared services. The profile
 * handlers re-read the account through userJson, so the response shows the stored state.
 */
#include "profile_routes.h"

#include "account_store.h"
#include "auth_routes.h"
#include "image_store.h"
#include "json_responses.h"
#include "multipart_parser.h"
#include "random_text.h"
#include "record_json.h"
#include "sim_database.h"
#include "sim_router.h"
#include "sim_services.h"
#include "sim_time.h"
#include "token_store.h"
#include "validator.h"

ProfileRoutes::ProfileRoutes(SimServices& services) : m_services(services) {}

void ProfileRoutes::registerOn(SimRouter& router)
{
    using A = SimRouter::Access;
    // Wraps a member-function pointer in a handler that captures this, so every route calls back
    // into this object, which must outlive the router's use of it.
    auto bind = [this](SimResponse (ProfileRoutes::*method)(SimRequest&)) {
        return [this, method](SimRequest& request) { return (this->*method)(request); };
    };
    router.add("POST", QStringLiteral("/api/change-password"), A::User, bind(&ProfileRoutes::changePassword));
    router.add("PUT", QStringLiteral("/api/profile"), A::User, bind(&ProfileRoutes::updateProfile));
    router.add("POST", QStringLiteral("/api/profile/image"), A::User, bind(&ProfileRoutes::uploadImage));
    router.add("GET", QStringLiteral("/api/webhook-token"), A::User, bind(&ProfileRoutes::webhookToken));
    router.add("POST", QStringLiteral("/api/webhook-token/generate"), A::User,
               bind(&ProfileRoutes::generateWebhookToken));
}

SimResponse ProfileRoutes::changePassword(SimRequest& request)
{
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString oldPassword = v.requiredString(QStringLiteral("old_password"));
    const QString newPassword = v.requiredString(QStringLiteral("new_password"));
    // The length rule applies only to a non-empty password, so an empty value gets no second error
    // here.
    if (!newPassword.isEmpty() && newPassword.size() < AuthRoutes::kMinPasswordLength)
        v.addError(QStringLiteral("new_password"),
                   QStringLiteral("The new password must be at least %1 characters.")
                       .arg(AuthRoutes::kMinPasswordLength));
    if (v.failed())
        return v.response();
    // The old password is checked only once the body is valid, so a malformed request never
    // reaches the password comparison.
    if (!m_services.accounts.checkPassword(request.user, oldPassword))
        return JsonResponses::refusal(QStringLiteral("The current password is incorrect."));
    m_services.accounts.setPassword(request.userId, newPassword);
    // Whoever else holds a session of this account (perhaps the reason for the change)
    // is signed out; the session that changed it goes on.
    m_services.tokens.revokeOthers(request.userId, request.bearerToken());
    return JsonResponses::okMessage(QStringLiteral("Password changed successfully"));
}

SimResponse ProfileRoutes::updateProfile(SimRequest& request)
{
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString name = v.requiredString(QStringLiteral("name"));
    // Phone and address have length caps of 32 and 500; website uses optionalString's default.
    const auto phone = v.optionalString(QStringLiteral("phone"), 32);
    const auto address = v.optionalString(QStringLiteral("address"), 500);
    const auto website = v.optionalString(QStringLiteral("website"));
    if (v.failed())
        return v.response();
    m_services.db.exec(
        QStringLiteral("UPDATE users SET name = ?, phone = ?, address = ?, website = ?, updated_at = ?"
                       " WHERE id = ?"),
        {name, RecordJson::nullable(phone), RecordJson::nullable(address), RecordJson::nullable(website),
         SimTime::nowIso(), request.userId});
    return JsonResponses::ok(
        QJsonObject{{QStringLiteral("user"), m_services.accounts.userJson(request.userId)}},
        QStringLiteral("Profile updated successfully"));
}

SimResponse ProfileRoutes::uploadImage(SimRequest& request)
{
    const QByteArray contentType = request.header("content-type");
    // A request that is not multipart/form-data with a boundary gets the same missing-field answer
    // as one with no image part.
    if (MultipartParser::boundary(contentType).isEmpty())
        return JsonResponses::invalidField(QStringLiteral("image"),
                                           QStringLiteral("The image field is required."));
    // A multipart body that cannot be parsed gets a 400 instead of a field error.
    const auto parts = MultipartParser::parse(contentType, request.body);
    if (!parts)
        return JsonResponses::raw(
            QJsonObject{{QStringLiteral("message"), QStringLiteral("The multipart body could not be read.")}},
            400);
    const MultipartParser::Part* image = nullptr;
    // Only parts named image that carry a file name count; if there are several, the last one
    // wins.
    for (const auto& part : *parts) {
        if (part.name == QLatin1String("image") && part.fileName)
            image = &part;
    }
    if (!image || image->data.isEmpty())
        return JsonResponses::invalidField(QStringLiteral("image"),
                                           QStringLiteral("The image field is required."));
    QString error;
    // The file is stored before the database changes, so a failed save leaves the old photo in
    // place and reports the store's error under the image field.
    const auto name = m_services.images.save(image->data, &error);
    if (!name)
        return JsonResponses::invalidField(QStringLiteral("image"), error);
    // request.user still holds the row loaded before this update, so its image value is the
    // previous photo's name, which is removed after the new name is saved.
    m_services.db.exec(QStringLiteral("UPDATE users SET image = ?, updated_at = ? WHERE id = ?"),
                       {*name, SimTime::nowIso(), request.userId});
    // The replaced photo's address stops answering.
    m_services.images.remove(request.user.value(QStringLiteral("image")).toString());
    return JsonResponses::ok(
        QJsonObject{{QStringLiteral("user"), m_services.accounts.userJson(request.userId)}},
        QStringLiteral("Profile image updated successfully"));
}

SimResponse ProfileRoutes::webhookToken(SimRequest& request)
{
    // The token comes from the caller's already-loaded row; no database query is made.
    return JsonResponses::ok(
        QJsonObject{{QStringLiteral("webhook_token"),
                     RecordJson::text(request.user.value(QStringLiteral("webhook_token")))}});
}

SimResponse ProfileRoutes::generateWebhookToken(SimRequest& request)
{
    // The new token overwrites the stored one, so the previous token no longer matches the
    // account.
    const QString token = QStringLiteral("whk_") + RandomText::token(32);
    m_services.db.exec(QStringLiteral("UPDATE users SET webhook_token = ?, updated_at = ? WHERE id = ?"),
                       {token, SimTime::nowIso(), request.userId});
    return JsonResponses::ok(QJsonObject{{QStringLiteral("webhook_token"), token}},
                             QStringLiteral("Webhook token generated successfully"));
}
