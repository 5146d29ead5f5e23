#include "blocs/campaigns/campaign_email_sender.h"

#include "repositories/campaign_repository.h"

QCoro::Task<> CampaignEmailSender::deliver(QString subject, QString body)
{
    // The repository belongs to the session and outlives the sender.
    return m_repository.sendCampaignEmail(m_campaignId, std::move(subject), std::move(body));
}
