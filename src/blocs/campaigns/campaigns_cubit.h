#pragma once

#include "blocs/campaigns/campaigns_state.h"
#include "core/cubit.h"

#include <qcorotask.h>

#include <optional>

class CampaignRepository;

// The state of the campaigns screen. Changes are followed by a full reload of the list.
class CampaignsCubit : public Cubit<CampaignsState>
{
    Q_OBJECT
public:
    explicit CampaignsCubit(CampaignRepository& repository, QObject* parent = nullptr);

    // Publishes CampaignsLoading, then CampaignsLoaded or CampaignsError.
    QCoro::Task<> loadCampaigns();
    // Creates, then reloads; false (after publishing CampaignsError) when the creation failed.
    QCoro::Task<bool> createCampaign(QString name, std::optional<QList<qint64>> clientIds);
    // Deletes, then reloads; false (after publishing CampaignsError) when the deletion failed.
    QCoro::Task<bool> deleteCampaign(qint64 id);
    // One campaign with its members (the list carries none), for the edit dialog; none when the read
    // failed (logged; the screen's state is left as it is).
    QCoro::Task<std::optional<Campaign>> fetchCampaign(qint64 id);

private:
    void fail(const QString& text);

    CampaignRepository& m_repository;
};
