#pragma once

#include "models/email_page.h"

#include <QString>
#include <qcorotask.h>

#include <optional>

class ServiceClient;

// The mailbox's endpoints: the received and sent e-mails (first page only), marking read, deleting and
// sending. Holds only the session's service client; errors reach the caller unchanged.
class ReceivedEmailRepository
{
public:
    explicit ReceivedEmailRepository(ServiceClient& service) : m_service(&service) {}

    // GET "received-emails" with "page" = "1", then "is_read" only with a filter, then "search" only when
    // not empty.
    QCoro::Task<EmailPage> getEmails(std::optional<bool> isRead, QString search) const;
    // GET "sent-emails" with "page" = "1".
    QCoro::Task<EmailPage> getSentEmails() const;
    // PATCH "received-emails/<id>/read" with an empty object.
    QCoro::Task<> markAsRead(qint64 id) const;
    QCoro::Task<> deleteEmail(qint64 id) const;
    QCoro::Task<> deleteSentEmail(qint64 id) const;
    // POST "sent-emails": "to_email", "to_name" only when given, "subject", "body_text", in that order.
    QCoro::Task<> sendEmail(QString toEmail, std::optional<QString> toName, QString subject,
                            QString bodyText) const;

private:
    ServiceClient* m_service;
};
