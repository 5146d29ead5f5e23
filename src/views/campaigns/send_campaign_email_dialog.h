#pragma once

#include "models/campaign.h"
#include "widgets/email_compose_dialog.h"

class CampaignEmailSender;

// "Send Email to Campaign": "Campaign: " and the name, under it "Recipients: " and the row's member count
// " users", subject and message. Accepts after a successful send.
class SendCampaignEmailDialog : public EmailComposeDialog
{
    Q_OBJECT
public:
    SendCampaignEmailDialog(const Campaign& campaign, CampaignEmailSender* sender, QWidget* parent);
};
