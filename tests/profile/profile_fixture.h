/*
 * Builds the service's answers for the profile tests. user() parses one fixed user record, with
 * its empty fields as JSON null, and adds the given name. userAnswer() wraps a user in the success
 * envelope under data.user and writes it compact, as a reply body. okAnswer() is a success body
 * with no data.
 */
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// The user record of the profile tests, as the service sends it.
namespace ProfileFixture {
inline QJsonObject user(const QString& name = QStringLiteral("Amina Traders"))
{
    QJsonObject o = QJsonDocument::fromJson(R"({"id": 41, "email": "amina@example.com", "user_type": "user",
        "phone": null, "address": null, "website": null, "is_premium": false, "plan_type": "free",
        "is_verified": true, "is_suspended": false, "premium_expires_at": null, "image": null,
        "created_at": "2025-11-03T09:15:22.000Z", "updated_at": "2025-11-03T09:15:22.000Z",
        "aws_tenant_name": null, "aws_configuration_set": null})")
                        .object();
    // The parsed record has no name key; it is added here, so each test chooses the name it later
    // looks for.
    o.insert(QStringLiteral("name"), name);
    return o;
}

// {"status": 1, "message": ..., "data": {"user": user}}
inline QByteArray userAnswer(const QJsonObject& user)
{
    const QJsonObject envelope{{QStringLiteral("status"), 1},
                               {QStringLiteral("message"), QStringLiteral("Profile updated successfully")},
                               {QStringLiteral("data"), QJsonObject{{QStringLiteral("user"), user}}}};
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

inline QByteArray okAnswer()
{
    return R"({"status": 1, "message": "Done"})";
}
} // namespace ProfileFixture
