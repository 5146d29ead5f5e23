#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class SimDatabase;

// Sends e-mail on behalf of an account: the message is recorded in the sender's sent
// list and, when the address belongs to an account of the service, delivered to that
// account's inbox. No mail leaves the machine.
class Outbox
{
public:
    explicit Outbox(SimDatabase& db);

    qint64 send(const QVariantMap& sender, const QString& toEmail, const std::optional<QString>& toName,
                const QString& subject, const QString& bodyText,
                const std::optional<QString>& bodyHtml = std::nullopt);

private:
    SimDatabase& m_db;
};
