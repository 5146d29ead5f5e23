/*
 * Sends the user-administration requests through the session's service client: one GET that reads
 * every account, PATCH requests to users/<id>/<action> for state changes and the AWS settings, and
 * one POST that e-mails a user. The PATCH actions share patchAction, which builds the path with
 * userPath and awaits the client's patch. getUsers reads with list-size limits and hands the raw
 * body to ListAnswer::read, with usersOf as its general reader.
 */
#include "repositories/user_repository.h"

#include "core/json_body.h"
#include "core/json_reader.h"
#include "core/json_type_error.h"
#include "repositories/list_answer.h"
#include "repositories/service_client.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// Example: userId 42 and action "verify" give "users/42/verify".
QString userPath(qint64 userId, const QString& action)
{
    return QStringLiteral("users/") + QString::number(userId) + QLatin1Char('/') + action;
}

// Bodies are built outside the coroutines: GCC 12 rejects braced lists inside a co_await expression.
JsonBody awsBody(const QString& tenantName, const QString& configurationSet)
{
    return JsonBody::object({{QStringLiteral("aws_tenant_name"), tenantName},
                             {QStringLiteral("aws_configuration_set"), configurationSet}});
}

JsonBody emailBody(const QString& subject, const QString& body)
{
    return JsonBody::object({{QStringLiteral("subject"), subject}, {QStringLiteral("body"), body}});
}
// The general way of reading the accounts, for answers the direct path leaves to it.
QList<User> usersOf(const QJsonValue& payload)
{
    // The answer must be an object whose "users" member is an array; each element of that array
    // becomes one User.
    const QJsonValue users = JsonReader::requireObject(payload).value(QStringLiteral("users"));
    return User::listFromJson(JsonReader::requireArray(users, QStringLiteral("users")));
}
} // namespace

QCoro::Task<QList<User>> UserRepository::getUsers()
{
    // Every account of the service at once.
    const QueryParameters noQuery;
    // The standard reading rules, but with the larger byte limit used for list answers.
    const ResponseRules rules = ResponseRules::standard().withMaxBytes(ResponseRules::kListBytes);
    EventBus* const eventBus = &m_service.eventBus(); // the repository may go first
    QByteArray body = co_await m_service.getBody(QStringLiteral("users"), noQuery, rules);
    co_return co_await ListAnswer::read<User>(std::move(body), eventBus, &usersOf, "users");
}

QCoro::Task<> UserRepository::patchAction(qint64 userId, QString action, JsonBody body)
{
    // Verify, suspend, reactivate and the AWS update all end here, so they share one path shape
    // and one HTTP method.
    co_await m_service.patch(userPath(userId, action), body);
}

QCoro::Task<> UserRepository::verifyUser(qint64 userId)
{
    // Verify, suspend and reactivate carry no data: their body is an empty JSON object.
    co_await patchAction(userId, QStringLiteral("verify"), JsonBody::object());
}

QCoro::Task<> UserRepository::suspendUser(qint64 userId)
{
    co_await patchAction(userId, QStringLiteral("suspend"), JsonBody::object());
}

QCoro::Task<> UserRepository::reactivateUser(qint64 userId)
{
    co_await patchAction(userId, QStringLiteral("reactivate"), JsonBody::object());
}

QCoro::Task<> UserRepository::updateAwsConfig(qint64 userId, QString tenantName, QString configurationSet)
{
    // The body carries the two fields "aws_tenant_name" and "aws_configuration_set".
    const JsonBody body = awsBody(tenantName, configurationSet);
    co_await patchAction(userId, QStringLiteral("aws-config"), body);
}

QCoro::Task<> UserRepository::sendEmail(qint64 userId, QString subject, QString body)
{
    const JsonBody request = emailBody(subject, body);
    // Unlike the other actions this is a POST, to users/<id>/send-email, with "subject" and "body"
    // fields.
    co_await m_service.post(userPath(userId, QStringLiteral("send-email")), request);
}
