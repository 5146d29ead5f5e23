/*
 * Records an e-mail in sent_emails and, when the recipient address belongs to another account,
 * copies it into that account's received_emails as unread. Both rows share one generated message
 * id and one timestamp.
 */
#include "outbox.h"

#include "random_text.h"
#include "record_json.h"
#include "sim_database.h"
#include "sim_time.h"

Outbox::Outbox(SimDatabase& db) : m_db(db) {}

qint64 Outbox::send(const QVariantMap& sender, const QString& toEmail, const std::optional<QString>& toName,
                    const QString& subject, const QString& bodyText, const std::optional<QString>& bodyHtml)
{
    const QString now = SimTime::nowIso();
    // The message id is random hex under a fixed local domain, wrapped in angle brackets like a
    // mail header value.
    const QString messageId = QStringLiteral("<%1@tavri-sim.local>").arg(RandomText::hex(12));
    const qint64 senderId = sender.value(QStringLiteral("id")).toLongLong();
    const QString fromEmail = sender.value(QStringLiteral("email")).toString();
    const QString fromName = sender.value(QStringLiteral("name")).toString();
    // The id returned to the caller is the sent_emails row, not the inbox copy.
    const qint64 id = m_db.insert(
        QStringLiteral(
            "INSERT INTO sent_emails (user_id, message_id, from_email, from_name, to_email, to_name, subject,"
            " body_text, body_html, sent_at) VALUES (?,?,?,?,?,?,?,?,?,?)"),
        {senderId, messageId, fromEmail, fromName, toEmail, RecordJson::nullable(toName), subject, bodyText,
         RecordJson::nullable(bodyHtml), now});
    const QVariant recipient = m_db.scalar(QStringLiteral("SELECT id FROM users WHERE email = ?"), {toEmail});
    // Nothing is delivered when no account has the address or when the recipient is the sender, so
    // mail to oneself shows up only once, in the sent list.
    if (recipient.isValid() && !recipient.isNull() && recipient.toLongLong() != senderId) {
        m_db.insert(QStringLiteral(
                        "INSERT INTO received_emails (user_id, message_id, from_email, from_name, to_email,"
                        " to_name, subject, body_text, body_html, is_read, received_at)"
                        " VALUES (?,?,?,?,?,?,?,?,?,0,?)"),
                    {recipient.toLongLong(), messageId, fromEmail, fromName, toEmail,
                     RecordJson::nullable(toName), subject, bodyText, RecordJson::nullable(bodyHtml), now});
    }
    return id;
}
