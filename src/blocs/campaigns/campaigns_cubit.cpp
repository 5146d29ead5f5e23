/*
 * Moves the campaigns screen through Initial, Loading, Loaded and Error. Create and delete call
 * the repository and, on success, await a full loadCampaigns. Their true result therefore comes
 * only after the reload has published Loaded or Error. Failures go through fail, which logs the
 * text and publishes it as CampaignsError, replacing any list shown.
 */
#include "blocs/campaigns/campaigns_cubit.h"

#include "core/error_text.h"
#include "repositories/campaign_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcCampaigns, "tavri.campaigns", QtWarningMsg)

CampaignsCubit::CampaignsCubit(CampaignRepository& repository, QObject* parent)
    : Cubit(CampaignsInitial{}, parent), m_repository(repository)
{
}

void CampaignsCubit::fail(const QString& text)
{
    qCWarning(lcCampaigns) << text;
    publish(CampaignsError{text});
}

QCoro::Task<> CampaignsCubit::loadCampaigns()
{
    QPointer<CampaignsCubit> self(this);
    publish(CampaignsLoading{});
    try {
        QList<Campaign> campaigns = co_await m_repository.getCampaigns();
        // If the holder was destroyed during the request, nothing is published.
        if (!self)
            co_return;
        publish(CampaignsLoaded{std::move(campaigns)});
    } catch (...) {
        if (!self)
            co_return;
        fail(errorText(std::current_exception()));
    }
}

QCoro::Task<bool> CampaignsCubit::createCampaign(QString name, std::optional<QList<qint64>> clientIds)
{
    QPointer<CampaignsCubit> self(this);
    try {
        co_await m_repository.createCampaign(name, clientIds);
    } catch (...) {
        if (self)
            fail(errorText(std::current_exception()));
        // false is returned whether or not the holder still exists.
        co_return false;
    }
    if (!self)
        co_return false;
    // A failed reload publishes CampaignsError, but the creation still reports true.
    co_await loadCampaigns();
    co_return true;
}

QCoro::Task<bool> CampaignsCubit::deleteCampaign(qint64 id)
{
    QPointer<CampaignsCubit> self(this);
    try {
        co_await m_repository.deleteCampaign(id);
    } catch (...) {
        if (self)
            fail(errorText(std::current_exception()));
        co_return false;
    }
    if (!self)
        co_return false;
    co_await loadCampaigns();
    co_return true;
}

QCoro::Task<std::optional<Campaign>> CampaignsCubit::fetchCampaign(qint64 id)
{
    // This read publishes nothing. Its errors are only logged, and the caller gets nullopt.
    try {
        co_return co_await m_repository.getCampaign(id);
    } catch (...) {
        qCWarning(lcCampaigns) << "fetching the campaign failed:" << errorText(std::current_exception());
    }
    co_return std::nullopt;
}
