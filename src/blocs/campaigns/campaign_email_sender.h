#pragma once

#include "blocs/email/email_sender.h"

class CampaignRepository;

// Sends one e-mail to every member of a campaign; the service fans it out.
class CampaignEmailSender : public EmailSender
{
    Q_OBJECT
public:
    CampaignEmailSender(CampaignRepository& repository, qint64 campaignId, QObject* parent = nullptr)
        : EmailSender(parent), m_repository(repository), m_campaignId(campaignId)
    {
    }

protected:
    QCoro::Task<> deliver(QString subject, QString body) override;

private:
    CampaignRepository& m_repository;
    qint64 m_campaignId;
};
