#pragma once

#include <QList>
#include <QString>

// What a campaign's row offers, in the order of its buttons (and of its context menu).
enum class CampaignAction
{
    SendSms,
    SendEmail,
    Edit,
    Delete,
};

inline const QList<CampaignAction>& allCampaignActions()
{
    static const QList<CampaignAction> actions{CampaignAction::SendSms, CampaignAction::SendEmail,
                                               CampaignAction::Edit, CampaignAction::Delete};
    return actions;
}

// The action's name in the context menu and for assistive technology.
inline QString campaignActionLabel(CampaignAction action)
{
    switch (action) {
    case CampaignAction::SendSms:
        return QStringLiteral("Send SMS");
    case CampaignAction::SendEmail:
        return QStringLiteral("Send Email");
    case CampaignAction::Edit:
        return QStringLiteral("Edit");
    case CampaignAction::Delete:
        return QStringLiteral("Delete");
    }
    return {};
}
