/*
 * Fills the generic email compose dialog with the campaign's name and user count. For example, a
 * campaign with 12 users reads "Recipients: 12 users". The sending itself is left to the given
 * sender.
 */
#include "views/campaigns/send_campaign_email_dialog.h"

#include "blocs/campaigns/campaign_email_sender.h"

SendCampaignEmailDialog::SendCampaignEmailDialog(const Campaign& campaign, CampaignEmailSender* sender,
                                                 QWidget* parent)
    : EmailComposeDialog(
          QStringLiteral("Send Email to Campaign"), QStringLiteral("Campaign: ") + campaign.name,
          QStringLiteral("Recipients: ") + QString::number(campaign.userCount) + QStringLiteral(" users"),
          sender, parent)
{
    setObjectName(QStringLiteral("sendCampaignEmailDialog"));
}
