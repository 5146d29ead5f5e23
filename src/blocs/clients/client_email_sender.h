#pragma once

#include "blocs/email/email_sender.h"

class ClientRepository;

// Sends an e-mail to one client (the service mails the client's address).
class ClientEmailSender : public EmailSender
{
    Q_OBJECT
public:
    ClientEmailSender(ClientRepository& repository, qint64 clientId, QObject* parent = nullptr)
        : EmailSender(parent), m_repository(repository), m_clientId(clientId)
    {
    }

protected:
    QCoro::Task<> deliver(QString subject, QString body) override;

private:
    ClientRepository& m_repository;
    qint64 m_clientId;
};
