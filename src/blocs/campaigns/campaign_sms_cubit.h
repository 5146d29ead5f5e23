#pragma once

#include "blocs/campaigns/campaign_sms_state.h"
#include "core/action_result.h"
#include "core/cubit.h"
#include "models/campaign.h"
#include "models/device_model.h"
#include "repositories/gateway_repository.h"

#include <optional>
#include <qcorotask.h>

class CampaignRepository;

// The state holder of the campaign SMS form: loads the active gateway devices and the campaign's current
// members (their numbers, and their client records for texts filled per client), checks a send and sends
// one SMS text to every member number in one request.
class CampaignSmsCubit : public Cubit<CampaignSmsState>
{
    Q_OBJECT
public:
    CampaignSmsCubit(GatewayRepository gateway, CampaignRepository& campaigns, qint64 campaignId,
                     QObject* parent = nullptr);

    // The devices first, then the campaign, one after the other. Failed with the error's text form (the
    // lists stay empty).
    QCoro::Task<ActionResult> load();
    // Failed with the error's text form; Ignored while a send is running.
    QCoro::Task<ActionResult> send(qint64 deviceId, QString message);

    // Why "Send to All" cannot go: the message, then the device, then the recipients; none when it can.
    static std::optional<QString> checkSend(const QString& message, std::optional<qint64> deviceId,
                                            qsizetype recipientCount);
    // The members' "mobile" numbers in order, empty ones left out, repeats kept; none without "clients".
    static QStringList recipientsOf(const Campaign& campaign);
    // The members behind recipientsOf's numbers, in the same order (for texts filled per client).
    static QList<Client> membersWithNumbers(const Campaign& campaign);
    static QList<CampaignSmsDevice> activeDevices(const QList<DeviceModel>& devices);

private:
    GatewayRepository m_gateway;
    CampaignRepository& m_campaigns;
    qint64 m_campaignId;
};
