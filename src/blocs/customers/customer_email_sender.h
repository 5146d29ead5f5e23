#pragma once

#include "blocs/email/email_sender.h"
#include "repositories/user_repository.h"

// Sends one plain e-mail from the service to one customer (administrators only).
class CustomerEmailSender : public EmailSender
{
    Q_OBJECT
public:
    CustomerEmailSender(UserRepository repository, qint64 userId, QObject* parent = nullptr)
        : EmailSender(parent), m_repository(repository), m_userId(userId)
    {
    }

protected:
    QCoro::Task<> deliver(QString subject, QString body) override;

private:
    UserRepository m_repository;
    qint64 m_userId;
};
