/*
 * Loads the gateway devices and then the campaign, one after the other. It derives the active
 * devices, the recipient numbers and the matching client records through static helpers that the
 * form can also call on its own. checkSend validates without touching the state. send publishes
 * the sending flag around one gateway call, using the recipient list taken when it started. After
 * each await, a QPointer check decides whether there is still a holder to publish to.
 */
#include "blocs/campaigns/campaign_sms_cubit.h"

#include "core/error_text.h"
#include "repositories/campaign_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcCampaignSms, "tavri.campaigns.sms", QtWarningMsg)

CampaignSmsCubit::CampaignSmsCubit(GatewayRepository gateway, CampaignRepository& campaigns,
                                   qint64 campaignId, QObject* parent)
    : Cubit(CampaignSmsState{}, parent), m_gateway(gateway), m_campaigns(campaigns), m_campaignId(campaignId)
{
}

QStringList CampaignSmsCubit::recipientsOf(const Campaign& campaign)
{
    QStringList numbers;
    // A campaign with no clients field yields an empty list.
    if (!campaign.clients)
        return numbers;
    numbers.reserve(campaign.clients->size());
    for (const Client& client : *campaign.clients)
        if (!client.mobile.isEmpty())
            numbers.append(client.mobile);
    return numbers;
}

QList<Client> CampaignSmsCubit::membersWithNumbers(const Campaign& campaign)
{
    QList<Client> members;
    if (!campaign.clients)
        return members;
    members.reserve(campaign.clients->size());
    for (const Client& client : *campaign.clients)
        if (!client.mobile.isEmpty())
            members.append(client);
    return members;
}

QList<CampaignSmsDevice> CampaignSmsCubit::activeDevices(const QList<DeviceModel>& devices)
{
    QList<CampaignSmsDevice> active;
    for (const DeviceModel& device : devices)
        if (device.isActive)
            active.append(CampaignSmsDevice{device.id, device.name});
    return active;
}

std::optional<QString> CampaignSmsCubit::checkSend(const QString& message, std::optional<qint64> deviceId,
                                                   qsizetype recipientCount)
{
    // Checks run in a fixed order, and only the first fault is reported. An empty message with no
    // device reports only the message.
    if (message.isEmpty())
        return QStringLiteral("Please enter a message");
    if (!deviceId)
        return QStringLiteral("Please select a device");
    if (recipientCount == 0)
        return QStringLiteral("No recipients in this campaign");
    return std::nullopt;
}

QCoro::Task<ActionResult> CampaignSmsCubit::load()
{
    QPointer<CampaignSmsCubit> self(this);
    // A copy in the frame: the requests may finish after this holder is gone.
    const GatewayRepository gateway = m_gateway;
    CampaignRepository& campaigns = m_campaigns;
    const qint64 campaignId = m_campaignId;
    // A default state has loading set and empty lists. Publishing it clears the previous lists and
    // loadError while the reads run.
    CampaignSmsState next;
    publish(next);
    try {
        const QList<DeviceModel> devices = co_await gateway.getDevices();
        if (!self)
            co_return ActionResult::ignored();
        const Campaign campaign = co_await campaigns.getCampaign(campaignId);
        if (!self)
            co_return ActionResult::ignored();
        // All lists are filled and published together, so the form never shows devices without
        // members.
        next.devices = activeDevices(devices);
        next.recipients = recipientsOf(campaign);
        next.members = membersWithNumbers(campaign);
        next.loading = false;
        publish(std::move(next));
        co_return ActionResult::success();
    } catch (...) {
        const QString text = errorText(std::current_exception());
        if (!self)
            co_return ActionResult::failure(text);
        qCWarning(lcCampaignSms) << "loading the devices and members failed:" << text;
        // A fresh state drops any lists from before and keeps only the error text.
        CampaignSmsState failed;
        failed.loading = false;
        failed.loadError = text;
        publish(std::move(failed));
        co_return ActionResult::failure(text);
    }
}

QCoro::Task<ActionResult> CampaignSmsCubit::send(qint64 deviceId, QString message)
{
    if (state().sending)
        co_return ActionResult::ignored();
    QPointer<CampaignSmsCubit> self(this);
    CampaignSmsState next = state();
    next.sending = true;
    publish(next);
    // The numbers are copied now, so a reload during the send does not change this request.
    const QStringList recipients = state().recipients;
    const GatewayRepository gateway = m_gateway; // outlives this holder if the form closes mid-send
    try {
        co_await gateway.sendSms(deviceId, std::move(message), recipients);
        if (!self)
            co_return ActionResult::ignored();
        // On both outcomes only the sending flag changes. A send failure is not stored in the
        // state and reaches only the caller.
        next = state();
        next.sending = false;
        publish(std::move(next));
        co_return ActionResult::success();
    } catch (...) {
        const QString text = errorText(std::current_exception());
        if (!self)
            co_return ActionResult::failure(text);
        qCWarning(lcCampaignSms) << "sending the campaign SMS failed:" << text;
        next = state();
        next.sending = false;
        publish(std::move(next));
        co_return ActionResult::failure(text);
    }
}
