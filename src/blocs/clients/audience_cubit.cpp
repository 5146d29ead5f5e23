/*
 * Puts selected clients into a new campaign or an existing one, showing progress and then a
 * one-line outcome. begin marks the state busy with a progress text and clears the previous
 * summary and error. fail clears busy and progress and stores the error. Successful paths clear
 * busy themselves and write the summary. While busy, both actions return Ignored. loadCampaigns
 * fills the campaign list separately and reports its errors through fail.
 */
#include "blocs/clients/audience_cubit.h"

#include "core/error_text.h"
#include "repositories/campaign_repository.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>

Q_LOGGING_CATEGORY(lcAudience, "tavri.clients.audience", QtWarningMsg)

namespace {
QString clientsText(qsizetype count)
{
    // For example, 1 gives "1 client", and 0 or 3 give "0 clients" or "3 clients".
    return count == 1 ? QStringLiteral("1 client") : QStringLiteral("%1 clients").arg(count);
}
} // namespace

AudienceCubit::AudienceCubit(CampaignRepository& campaigns, QObject* parent)
    : Cubit<AudienceState>(AudienceState{}, parent), m_campaigns(campaigns)
{
}

QString AudienceCubit::emptyListMessage()
{
    return QStringLiteral("No clients are shown: change the search or the filters first");
}

ActionResult AudienceCubit::fail(const QString& text)
{
    qCWarning(lcAudience) << text;
    AudienceState next = state();
    next.busy = false;
    next.progress.clear();
    next.summary.clear();
    next.error = text;
    publish(std::move(next));
    return ActionResult::failure(text);
}

void AudienceCubit::begin(const QString& progress)
{
    AudienceState next = state();
    next.busy = true;
    next.progress = progress;
    next.summary.clear();
    next.error.clear();
    publish(std::move(next));
}

QCoro::Task<> AudienceCubit::loadCampaigns()
{
    QPointer<AudienceCubit> self(this);
    try {
        QList<Campaign> campaigns = co_await m_campaigns.getCampaigns();
        if (!self)
            co_return;
        AudienceState next = state();
        next.campaigns = std::move(campaigns);
        publish(std::move(next));
    } catch (...) {
        if (self)
            fail(errorText(std::current_exception()));
    }
}

QCoro::Task<ActionResult> AudienceCubit::createCampaign(QString name, QList<qint64> clientIds)
{
    if (state().busy)
        co_return ActionResult::ignored();
    // An empty selection is reported through fail, so the error is shown. It is checked before the
    // name.
    if (clientIds.isEmpty())
        co_return fail(emptyListMessage());
    // The trimmed name is both sent and shown, so "  Spring " becomes "Spring".
    name = name.trimmed();
    if (name.isEmpty())
        co_return fail(QStringLiteral("Please enter a campaign name"));
    QPointer<AudienceCubit> self(this);
    begin(QStringLiteral("Creating \"%1\" with %2…").arg(name, clientsText(clientIds.size())));
    const std::optional<QList<qint64>> ids = clientIds;
    try {
        const Campaign created = co_await m_campaigns.createCampaign(name, ids);
        // The campaign exists on the service by now, so a destroyed holder still reports success.
        if (!self)
            co_return ActionResult::success();
        AudienceState next = state();
        next.busy = false;
        next.progress.clear();
        // The summary uses the name the service returned, not the name that was typed.
        next.summary = QStringLiteral("Campaign \"%1\" created with %2")
                           .arg(created.name, clientsText(clientIds.size()));
        publish(std::move(next));
        co_return ActionResult::success();
    } catch (...) {
        const QString text = errorText(std::current_exception());
        if (!self)
            co_return ActionResult::failure(text);
        co_return fail(text);
    }
}

QCoro::Task<ActionResult> AudienceCubit::addToCampaign(qint64 campaignId, QList<qint64> clientIds)
{
    if (state().busy)
        co_return ActionResult::ignored();
    if (clientIds.isEmpty())
        co_return fail(emptyListMessage());
    QPointer<AudienceCubit> self(this);
    begin(QStringLiteral("Reading the campaign's members…"));
    try {
        const Campaign campaign = co_await m_campaigns.getCampaign(campaignId);
        if (!self)
            co_return ActionResult::success();
        QList<qint64> members;
        QSet<qint64> present;
        // Existing members are kept in their order, with repeated ids dropped.
        for (const Client& member : campaign.clients.value_or(QList<Client>())) {
            if (!present.contains(member.id)) {
                present.insert(member.id);
                members.append(member.id);
            }
        }
        qsizetype added = 0;
        // For example, with members [4, 7] and a selection of [7, 9, 9], 7 is skipped, 9 is added
        // once and the second 9 is skipped. That gives [4, 7, 9], added 1, already 2, and the
        // summary "1 client added to …" followed by "(2 already in it)".
        for (const qint64 id : clientIds) {
            if (present.contains(id))
                continue;
            present.insert(id);
            members.append(id);
            ++added;
        }
        const qsizetype already = clientIds.size() - added;
        // The progress text is replaced once the count of new members is known.
        begin(QStringLiteral("Adding %1 to \"%2\"…").arg(clientsText(added), campaign.name));
        // When nothing is new, no update is sent, but the summary is still published.
        if (added > 0) {
            // The full member list goes out with the campaign's current name, so the update
            // replaces the membership as a whole.
            co_await m_campaigns.updateCampaign(campaignId, campaign.name, members);
            if (!self)
                co_return ActionResult::success();
        }
        AudienceState next = state();
        next.busy = false;
        next.progress.clear();
        next.summary = QStringLiteral("%1 added to \"%2\"").arg(clientsText(added), campaign.name);
        if (already > 0)
            next.summary += QStringLiteral(" (%1 already in it)").arg(already);
        publish(std::move(next));
        co_return ActionResult::success();
    } catch (...) {
        const QString text = errorText(std::current_exception());
        if (!self)
            co_return ActionResult::failure(text);
        co_return fail(text);
    }
}
