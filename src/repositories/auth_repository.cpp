/*
 * Performs the account operations against the service and keeps the local session store in step
 * with them. Sign-in and sign-up send a body, then pass the raw answer to storeSession, which
 * reads it as an AuthResponse and saves the token, the user and the logged-in flag. Profile edits
 * read a User back from the answer and rewrite the stored one. Sign-out paths clear the local
 * database before running the optional sign-out hook, and account deletion ends through logout.
 */
#include "repositories/auth_repository.h"

#include "core/error_text.h"
#include "core/json_body.h"
#include "core/json_reader.h"
#include "repositories/local_repository.h"
#include "repositories/record_answer.h"
#include "repositories/service_client.h"

#include <QJsonObject>
#include <QLoggingCategory>

// Only warnings and above are enabled by default, so the qCInfo in logout prints nothing unless
// logging rules enable this category's info level.
Q_LOGGING_CATEGORY(lcAuth, "tavri.auth", QtWarningMsg)

namespace {
using Auth = ServiceClient::Auth;

// Request bodies are built outside the coroutines (GCC 12 rejects braced lists inside a co_await
// expression), their keys in the order the service documents them.
// The sign-up fields in the order the service expects; "website" only when given.
QueryParameters signupFields(const SignupDetails& d)
{
    // Six string pairs always; photoPath is not a field here, because verifySignupOtp sends it as
    // a file instead.
    QueryParameters fields{{QStringLiteral("email"), d.email}, {QStringLiteral("otp"), d.otp},
                           {QStringLiteral("name"), d.name},   {QStringLiteral("password"), d.password},
                           {QStringLiteral("phone"), d.phone}, {QStringLiteral("address"), d.address}};
    // With a website the list has seven pairs, with "website" last; without one it has six.
    if (d.website)
        fields.append({QStringLiteral("website"), *d.website});
    return fields;
}

JsonBody signupBody(const QueryParameters& fields)
{
    JsonBody body = JsonBody::object();
    // Copies each pair into the object in list order, so every value goes out as a JSON string.
    for (const auto& [key, value] : fields)
        body.insert(key, value);
    return body;
}

JsonBody textOrNull(const std::optional<QString>& value)
{
    // An absent value becomes a default-constructed JsonBody, which lets updateProfile send every
    // key even when some are not given.
    return value ? JsonBody(*value) : JsonBody();
}

// The general way of reading a sign-in answer, for answers the direct path leaves to it.
AuthResponse authOf(const QJsonValue& payload)
{
    // Fails unless the payload is a JSON object; the fields are then read by
    // AuthResponse::fromJson.
    return AuthResponse::fromJson(JsonReader::requireObject(payload));
}

User userOf(const QJsonValue& payload)
{
    // Expects an object holding a "user" object; anything else throws before a User is built.
    return User::fromJson(
        JsonReader::requiredObject(JsonReader::requireObject(payload), QLatin1StringView("user")));
}
} // namespace

// Only references are kept, so the service client and the local repository must outlive this
// object.
AuthRepository::AuthRepository(ServiceClient& service, LocalRepository& localRepository)
    : m_service(service), m_local(localRepository)
{
}

std::optional<User> AuthRepository::getUser() const
{
    // Reads the local store only; no request goes to the service.
    return m_local.getUser();
}

bool AuthRepository::isUserLoggedIn() const
{
    return m_local.isUserLoggedIn();
}

QCoro::Task<AuthResponse> AuthRepository::storeSession(QByteArray answer)
{
    // The answer is read before anything is stored, so an unreadable answer throws and leaves the
    // stored session untouched.
    const AuthResponse response =
        co_await RecordAnswer::read<AuthResponse>(std::move(answer), &m_service.eventBus(), &authOf);
    // Token, user, then the logged-in flag: the flag is written last, so a save that throws leaves
    // the flag as it was.
    co_await m_local.saveToken(response.token);
    co_await m_local.saveUser(response.user);
    co_await m_local.setUserLoggedIn();
    co_return response;
}

QCoro::Task<AuthResponse> AuthRepository::login(QString email, QString password)
{
    const JsonBody body =
        JsonBody::object({{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
    const ResponseRules rules = ResponseRules::standard();
    // Auth::None here, as on the other calls made before a session exists; the raw answer body is
    // returned for storeSession to read.
    QByteArray answer = co_await m_service.sendBody("POST", QStringLiteral("login"), body, rules, Auth::None);
    co_return co_await storeSession(std::move(answer));
}

QCoro::Task<> AuthRepository::logout()
{
    try {
        const JsonBody empty = JsonBody::object();
        co_await m_service.post(QStringLiteral("logout"), empty);
    } catch (...) {
        // Whatever went wrong (time-out, 401, no service, a non-standard error), the session is cleared.
        qCInfo(lcAuth) << "sign-out request failed, clearing the session anyway:"
                       << errorText(std::current_exception());
    }
    // Runs after the try block, so the local session is cleared whether the request succeeded or
    // threw; the hook then sees an empty store.
    co_await m_local.clearDatabase();
    if (m_signOutHook)
        m_signOutHook();
}

QCoro::Task<> AuthRepository::forgetSession()
{
    co_await m_local.clearDatabase();
    if (m_signOutHook)
        m_signOutHook();
}

QCoro::Task<> AuthRepository::deleteAccount(QString password)
{
    const JsonBody body = JsonBody::object({{QStringLiteral("password"), password}});
    // If the deletion request throws, logout is never reached and the local session stays; on
    // success logout also sends a sign-out request, and any failure of that request is swallowed.
    co_await m_service.deleteRequest(QStringLiteral("account"), body);
    co_await logout();
}

QCoro::Task<> AuthRepository::sendSignupOtp(QString email)
{
    const JsonBody body = JsonBody::object({{QStringLiteral("email"), email}});
    co_await m_service.post(QStringLiteral("send-signup-otp"), body, Auth::None);
}

QCoro::Task<AuthResponse> AuthRepository::verifySignupOtp(SignupDetails d)
{
    const QueryParameters fields = signupFields(d);
    const QString path = QStringLiteral("verify-signup-otp");
    QByteArray answer;
    // With a photo, the fields go to uploadBody alongside the file; without one, they go as a JSON
    // object with the same keys. Either answer is stored through storeSession.
    if (d.photoPath) {
        const QStringList files{*d.photoPath};
        answer = co_await m_service.uploadBody(path, files, fields, Auth::None);
    } else {
        const JsonBody body = signupBody(fields);
        const ResponseRules rules = ResponseRules::standard();
        answer = co_await m_service.sendBody("POST", path, body, rules, Auth::None);
    }
    co_return co_await storeSession(std::move(answer));
}

QCoro::Task<> AuthRepository::forgotPassword(QString email)
{
    const JsonBody body = JsonBody::object({{QStringLiteral("email"), email}});
    co_await m_service.post(QStringLiteral("forgot-password"), body, Auth::None);
}

QCoro::Task<> AuthRepository::resetPassword(QString email, QString otp, QString password)
{
    const JsonBody body = JsonBody::object({{QStringLiteral("email"), email},
                                            {QStringLiteral("otp"), otp},
                                            {QStringLiteral("password"), password}});
    co_await m_service.post(QStringLiteral("reset-password"), body, Auth::None);
}

QCoro::Task<> AuthRepository::changePassword(QString oldPassword, QString newPassword)
{
    const JsonBody body = JsonBody::object(
        {{QStringLiteral("old_password"), oldPassword}, {QStringLiteral("new_password"), newPassword}});
    // No Auth argument, unlike the pre-session calls, so ServiceClient's default applies.
    co_await m_service.post(QStringLiteral("change-password"), body);
}

QCoro::Task<User> AuthRepository::updateProfile(QString name, std::optional<QString> phone,
                                                std::optional<QString> address,
                                                std::optional<QString> website)
{
    // All four keys, absent values as null.
    const JsonBody body = JsonBody::object({{QStringLiteral("name"), name},
                                            {QStringLiteral("phone"), textOrNull(phone)},
                                            {QStringLiteral("address"), textOrNull(address)},
                                            {QStringLiteral("website"), textOrNull(website)}});
    // The answer must hold a "user" object; the stored user is rewritten only after it parses, so
    // a bad answer leaves the stored copy as it was.
    const User user = userOf(co_await m_service.put(QStringLiteral("profile"), body));
    co_await m_local.saveUser(user);
    co_return user;
}

QCoro::Task<User> AuthRepository::uploadProfileImage(QString imagePath)
{
    const QStringList files{imagePath};
    // Same reading and saving as updateProfile, with the image sent as the only file.
    const User user = userOf(co_await m_service.upload(QStringLiteral("profile/image"), files));
    co_await m_local.saveUser(user);
    co_return user;
}

QCoro::Task<std::optional<QString>> AuthRepository::getWebhookToken()
{
    const QJsonValue payload = co_await m_service.get(QStringLiteral("webhook-token"));
    // A missing "webhook_token" gives nullopt, but a payload that is not an object throws.
    co_return JsonReader::optionalString(JsonReader::requireObject(payload),
                                         QLatin1StringView("webhook_token"));
}

QCoro::Task<QString> AuthRepository::generateWebhookToken()
{
    const JsonBody empty = JsonBody::object();
    const QJsonValue payload = co_await m_service.post(QStringLiteral("webhook-token/generate"), empty);
    // Unlike getWebhookToken, a missing token here throws instead of returning nullopt.
    co_return JsonReader::requiredString(JsonReader::requireObject(payload),
                                         QLatin1StringView("webhook_token"));
}
