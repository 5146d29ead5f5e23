#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <optional>

class SimDatabase;

// What a new account is made of (sign-up, seed data, the control route).
struct NewAccount
{
    QString name;
    QString email;
    QString password;
    QString userType = QStringLiteral("user");
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<QString> website;
    std::optional<QString> image;
    bool verified = false;
    bool suspended = false;
    bool premium = false;
    QString planType = QStringLiteral("free");
    std::optional<QString> premiumExpiresAt;
};

// The accounts of the service: creation with a hashed password, look-up, and the
// user record as the service sends it. Passwords are hashed with `passwordIterations`
// rounds; a stored hash of fewer rounds is written again once its password is proven.
class AccountStore
{
public:
    AccountStore(SimDatabase& db, int passwordIterations);

    qint64 create(const NewAccount& details);
    std::optional<QVariantMap> byId(qint64 id) const;
    std::optional<QVariantMap> byEmail(const QString& email) const;
    QJsonObject userJson(qint64 id) const;
    QJsonObject userJson(const QVariantMap& row) const;
    void setPassword(qint64 id, const QString& password);
    // Whether `password` is the account's (`row` from byId/byEmail); a right password stored
    // with fewer rounds than the current count is hashed again.
    bool checkPassword(const QVariantMap& row, const QString& password);
    void touch(qint64 id);
    void remove(qint64 id);

private:
    SimDatabase& m_db;
    int m_passwordIterations;
};
