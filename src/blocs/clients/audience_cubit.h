#pragma once

#include "blocs/clients/audience_state.h"
#include "core/action_result.h"
#include "core/cubit.h"

#include <qcorotask.h>

class CampaignRepository;

// Puts a list of clients (the ones the clients table shows) into a campaign: a new one made with exactly
// those ids in one request, or an existing one, whose members are read and written back with the new ones
// added (one request each, whatever the number of clients). An empty list is refused before any request;
// one operation at a time (another one meanwhile is ignored).
class AudienceCubit : public Cubit<AudienceState>
{
    Q_OBJECT
public:
    explicit AudienceCubit(CampaignRepository& campaigns, QObject* parent = nullptr);

    // Reads the campaigns for the chooser; a failure is published as the error.
    QCoro::Task<> loadCampaigns();
    QCoro::Task<ActionResult> createCampaign(QString name, QList<qint64> clientIds);
    QCoro::Task<ActionResult> addToCampaign(qint64 campaignId, QList<qint64> clientIds);

    static QString emptyListMessage();

private:
    ActionResult fail(const QString& text);
    void begin(const QString& progress);

    CampaignRepository& m_campaigns;
};
