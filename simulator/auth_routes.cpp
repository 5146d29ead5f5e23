/*
 * Serves the authentication endpoints of the simulated service. Each handler reads a JSON body (or
 * a multipart one, for sign-up verification) through Validator and returns the validator's
 * response or a refusal on bad input. Otherwise it works through the shared SimServices accounts,
 * tokens, one-time codes and images. Sign-up and password reset each take two steps: a send route
 * issues a code under a purpose name once OtpIssueLimiter agrees, and a verify route consumes that
 * code for the same address and purpose. Login goes through SignInThrottle, which is told of each
 * failure and success for the address.
 */
#include "auth_routes.h"

#include "account_store.h"
#include "image_store.h"
#include "json_responses.h"
#include "multipart_parser.h"
#include "otp_store.h"
#include "sim_router.h"
#include "sim_services.h"
#include "token_store.h"
#include "validator.h"

namespace {

// These purpose names keep sign-up and reset codes for one address apart, and issue and consume
// must use the same name.
const QString kSignup = QStringLiteral("signup");
const QString kReset = QStringLiteral("password_reset");

void checkPasswordLength(Validator& v, const QString& field, const QString& password)
{
    // An empty password is skipped here, so only the required-field check reports it. With the
    // field 'password' and a minimum of 6, a 4-character value gets 'The password must be at least
    // 6 characters.'; underscores in a field name are shown as spaces.
    if (!password.isEmpty() && password.size() < AuthRoutes::kMinPasswordLength)
        v.addError(field, QStringLiteral("The %1 must be at least %2 characters.")
                              .arg(QString(field).replace(QLatin1Char('_'), QLatin1Char(' ')))
                              .arg(AuthRoutes::kMinPasswordLength));
}

// "1 second", "40 seconds", "3 minutes": how long to wait, rounded up.
QString waitText(qint64 seconds)
{
    // Under a minute the wait is given in seconds; otherwise it is given in whole minutes rounded
    // up, so both 61 and 120 seconds read '2 minutes'.
    if (seconds < 60)
        return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
    const qint64 minutes = (seconds + 59) / 60;
    return minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes);
}

SimResponse tooManyRequests(const QString& text, qint64 retryAfterSeconds)
{
    SimResponse response = JsonResponses::message(429, text);
    // Retry-After carries the value passed in, whatever rounding the message text used.
    response.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray::number(retryAfterSeconds)));
    return response;
}

SimResponse otpRefusal(OtpStore::Check check)
{
    // Every result other than Expired gets the same 'Invalid OTP.' text.
    if (check == OtpStore::Check::Expired)
        return JsonResponses::refusal(QStringLiteral("The OTP has expired. Please request a new one."));
    return JsonResponses::refusal(QStringLiteral("Invalid OTP."));
}

} // namespace

AuthRoutes::AuthRoutes(SimServices& services, SignInThrottle::Settings signIn)
    : m_services(services), m_signIns(signIn)
{
}

void AuthRoutes::registerOn(SimRouter& router)
{
    using A = SimRouter::Access;
    // The callback captures this, so the AuthRoutes object must outlive the router's use of it.
    auto bind = [this](SimResponse (AuthRoutes::*method)(SimRequest&)) {
        return [this, method](SimRequest& request) { return (this->*method)(request); };
    };
    // Public routes run without a token. Logout and account deletion are Session routes and read
    // request.user, userId or bearerToken, which they expect that check to have filled in.
    router.add("POST", QStringLiteral("/api/login"), A::Public, bind(&AuthRoutes::login));
    router.add("POST", QStringLiteral("/api/logout"), A::Session, bind(&AuthRoutes::logout));
    router.add("DELETE", QStringLiteral("/api/account"), A::Session, bind(&AuthRoutes::deleteAccount));
    router.add("POST", QStringLiteral("/api/send-signup-otp"), A::Public, bind(&AuthRoutes::sendSignupOtp));
    router.add("POST", QStringLiteral("/api/verify-signup-otp"), A::Public,
               bind(&AuthRoutes::verifySignupOtp));
    router.add("POST", QStringLiteral("/api/forgot-password"), A::Public, bind(&AuthRoutes::forgotPassword));
    router.add("POST", QStringLiteral("/api/reset-password"), A::Public, bind(&AuthRoutes::resetPassword));
}

SimResponse AuthRoutes::login(SimRequest& request)
{
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString email = v.requiredString(QStringLiteral("email"));
    const QString password = v.requiredString(QStringLiteral("password"));
    if (v.failed())
        return v.response();
    // While the address waits, not even the right password is judged.
    if (const qint64 wait = m_signIns.waitMs(email); wait > 0) {
        // Milliseconds round up to whole seconds, so 1 ms reports 1 second and 60001 ms reports 61
        // seconds, shown as '2 minutes'.
        const qint64 seconds = (wait + 999) / 1000;
        return tooManyRequests(QStringLiteral("Too many failed sign-in attempts. Please try again in %1.")
                                   .arg(waitText(seconds)),
                               seconds);
    }
    const auto user = m_services.accounts.byEmail(email);
    // An unknown address and a wrong password both count as a failure and share one message.
    if (!user || !m_services.accounts.checkPassword(*user, password)) {
        m_signIns.recordFailure(email);
        return JsonResponses::refusal(QStringLiteral("Invalid email or password."));
    }
    // The success is reported to the throttle before the suspension and verification checks, so it
    // is reported even when the sign-in is then refused.
    m_signIns.recordSuccess(email);
    if (user->value(QStringLiteral("is_suspended")).toLongLong() != 0)
        return JsonResponses::refusal(
            QStringLiteral("Your account has been suspended. Please contact support."));
    if (user->value(QStringLiteral("is_verified")).toLongLong() == 0)
        return JsonResponses::refusal(JsonResponses::pendingActivationText());
    const qint64 id = user->value(QStringLiteral("id")).toLongLong();
    const QString token = m_services.tokens.issue(id);
    return JsonResponses::ok(QJsonObject{{QStringLiteral("token"), token},
                                         {QStringLiteral("user"), m_services.accounts.userJson(*user)}},
                             QStringLiteral("Login successful"));
}

SimResponse AuthRoutes::logout(SimRequest& request)
{
    // Only the presented token is revoked here; resetPassword uses revokeAll to revoke every token
    // of an account.
    m_services.tokens.revoke(request.bearerToken());
    return JsonResponses::okMessage(QStringLiteral("Logged out successfully"));
}

SimResponse AuthRoutes::deleteAccount(SimRequest& request)
{
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString password = v.requiredString(QStringLiteral("password"));
    if (v.failed())
        return v.response();
    // request.user is the row the Session check loaded, so checkPassword may rehash it. A wrong
    // password deletes nothing.
    if (!m_services.accounts.checkPassword(request.user, password))
        return JsonResponses::refusal(QStringLiteral("The password is incorrect."));
    // The account row goes first, then the image named in the row that was read before the
    // deletion.
    m_services.accounts.remove(request.userId);
    m_services.images.remove(request.user.value(QStringLiteral("image")).toString());
    return JsonResponses::okMessage(QStringLiteral("Account deleted successfully"));
}

std::optional<SimResponse> AuthRoutes::issueRefusal(const QString& email)
{
    qint64 retryAfter = 0;
    // retryAfter, in seconds, is used only when tryIssue refuses.
    if (m_issueLimiter.tryIssue(email, &retryAfter))
        return std::nullopt;
    // Whole minutes, as before: the window is ten minutes long.
    const qint64 minutes = (retryAfter + 59) / 60;
    return tooManyRequests(QStringLiteral("Too many one-time codes were requested. Please try again in %1.")
                               .arg(waitText(minutes * 60)),
                           retryAfter);
}

SimResponse AuthRoutes::sendSignupOtp(SimRequest& request)
{
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString email = v.requiredEmail(QStringLiteral("email"));
    if (v.failed())
        return v.response();
    // A registered address is refused before the limiter is consulted.
    if (m_services.accounts.byEmail(email))
        return JsonResponses::refusal(QStringLiteral("This email is already registered."));
    if (auto refusal = issueRefusal(email))
        return *refusal;
    // The code is stored under the trimmed address, which is the key verifySignupOtp consumes.
    m_services.otps.issue(email.trimmed(), kSignup);
    return JsonResponses::okMessage(QStringLiteral("OTP sent to your email"));
}

SimResponse AuthRoutes::verifySignupOtp(SimRequest& request)
{
    QJsonObject fields;
    std::optional<QByteArray> image;
    // A content type that carries a multipart boundary selects the form parser; anything else is
    // read as JSON.
    if (!MultipartParser::boundary(request.header("content-type")).isEmpty()) {
        const auto parts = MultipartParser::parse(request.header("content-type"), request.body);
        if (!parts)
            return JsonResponses::raw(QJsonObject{{QStringLiteral("message"),
                                                   QStringLiteral("The multipart body could not be read.")}},
                                      400);
        for (const auto& part : *parts) {
            // The file part named image becomes the upload, other file parts are dropped, and
            // plain parts become text fields.
            if (part.name == QLatin1String("image") && part.fileName)
                image = part.data;
            else if (!part.fileName)
                fields.insert(part.name, QString::fromUtf8(part.data));
        }
    } else {
        bool ok = false;
        fields = request.json(&ok);
        if (!ok)
            return JsonResponses::badJson();
    }
    Validator v(fields);
    const QString email = v.requiredEmail(QStringLiteral("email"));
    const QString otp = v.requiredString(QStringLiteral("otp"), 16);
    const QString name = v.requiredString(QStringLiteral("name"));
    const QString password = v.requiredString(QStringLiteral("password"));
    checkPasswordLength(v, QStringLiteral("password"), password);
    const QString phone = v.requiredString(QStringLiteral("phone"), 32);
    const QString address = v.requiredString(QStringLiteral("address"), 500);
    const auto website = v.optionalString(QStringLiteral("website"));
    QString imageError;
    // Size is checked before type, so an oversized file reports only the size error. An empty
    // contentTypeOf result means the data matched none of the accepted image types.
    if (image && image->size() > ImageStore::kMaxBytes)
        v.addError(QStringLiteral("image"), QStringLiteral("The image may not be greater than %1 kilobytes.")
                                                .arg(ImageStore::kMaxBytes / 1024));
    else if (image && ImageStore::contentTypeOf(*image).isEmpty())
        v.addError(QStringLiteral("image"),
                   QStringLiteral("The image must be a file of type: jpeg, png, gif, webp."));
    if (v.failed())
        return v.response();
    // The address is checked again, since it may have been registered after the code was sent.
    // This happens before consume, so a refused address keeps its code.
    if (m_services.accounts.byEmail(email))
        return JsonResponses::refusal(QStringLiteral("This email is already registered."));
    // The code is consumed before anything is written.
    const OtpStore::Check check = m_services.otps.consume(email.trimmed(), kSignup, otp);
    if (check != OtpStore::Check::Valid)
        return otpRefusal(check);

    NewAccount details;
    details.name = name;
    details.email = email.trimmed();
    details.password = password;
    details.phone = phone;
    details.address = address;
    details.website = website;
    // The account is created with the NewAccount defaults: unverified, type user and plan free.
    if (image)
        details.image = m_services.images.save(*image, &imageError);
    const qint64 id = m_services.accounts.create(details);
    // The sign-up answer includes a token, but login refuses this account until it is verified.
    const QString token = m_services.tokens.issue(id);
    return JsonResponses::ok(QJsonObject{{QStringLiteral("token"), token},
                                         {QStringLiteral("user"), m_services.accounts.userJson(id)}},
                             QStringLiteral("Registration successful. Your account is pending activation."));
}

SimResponse AuthRoutes::forgotPassword(SimRequest& request)
{
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString email = v.requiredEmail(QStringLiteral("email"));
    if (v.failed())
        return v.response();
    const auto user = m_services.accounts.byEmail(email);
    // Unlike login, this route answers an unknown address with its own message.
    if (!user)
        return JsonResponses::refusal(
            QStringLiteral("We could not find an account with that email address."));
    // The limiter and the code both use the address as stored, which is the key resetPassword
    // reads back from the row.
    if (auto refusal = issueRefusal(user->value(QStringLiteral("email")).toString()))
        return *refusal;
    m_services.otps.issue(user->value(QStringLiteral("email")).toString(), kReset);
    return JsonResponses::okMessage(QStringLiteral("OTP sent to your email"));
}

SimResponse AuthRoutes::resetPassword(SimRequest& request)
{
    bool ok = false;
    Validator v(request.json(&ok));
    if (!ok)
        return JsonResponses::badJson();
    const QString email = v.requiredEmail(QStringLiteral("email"));
    const QString otp = v.requiredString(QStringLiteral("otp"), 16);
    const QString password = v.requiredString(QStringLiteral("password"));
    checkPasswordLength(v, QStringLiteral("password"), password);
    if (v.failed())
        return v.response();
    const auto user = m_services.accounts.byEmail(email);
    // An unknown address gets the same text as a wrong code.
    if (!user)
        return JsonResponses::refusal(QStringLiteral("Invalid OTP."));
    const QString storedEmail = user->value(QStringLiteral("email")).toString();
    // The code is consumed under the stored address, the same key forgotPassword issued it under.
    const OtpStore::Check check = m_services.otps.consume(storedEmail, kReset, otp);
    if (check != OtpStore::Check::Valid)
        return otpRefusal(check);
    const qint64 id = user->value(QStringLiteral("id")).toLongLong();
    m_services.accounts.setPassword(id, password);
    // Once the new password is set, every token of the account is revoked, so existing sessions
    // must sign in again.
    m_services.tokens.revokeAll(id);
    return JsonResponses::okMessage(QStringLiteral("Password reset successfully"));
}
