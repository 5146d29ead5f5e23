// CampaignsCubit against the local service: the published states of loading, creating and deleting.
#include "blocs/campaigns/campaigns_cubit.h"
#include "campaigns/signed_in_session.h"
#include "core/apis.h"
#include "repositories/campaign_repository.h"
#include "support/state_recorder.h"

#include <QTest>

namespace {
// Gives the campaign names of a CampaignsLoaded state in list order. Any other state (initial,
// loading or error) gives an empty list, so comparing it with a non-empty list fails unless the
// state really is loaded.
QStringList names(const CampaignsState& state)
{
    QStringList out;
    if (const auto* loaded = std::get_if<CampaignsLoaded>(&state))
        for (const Campaign& c : loaded->campaigns)
            out.append(c.name);
    return out;
}
} // namespace

// The simulated service process starts once for the whole run. init() gives each test a new
// account, repository and cubit, so no campaigns carry over from one test to the next.
class TestCampaignsCubit : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<SignedInSession> m_session;
    std::unique_ptr<CampaignRepository> m_repository;
    // The cubit is built on a reference to *m_repository, so the repository must outlive it;
    // cleanup() resets them in that order.
    std::unique_ptr<CampaignsCubit> m_cubit;

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        // If the process did not start, the check fails with its captured output and the test case
        // stops here.
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        // Points the API layer at the simulated service for every request made in this run.
        Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
    }

    void init()
    {
        // A free account: at most three campaigns.
        m_session = std::make_unique<SignedInSession>(m_sim->createAccount());
        // The repository is built from the session's service, so all its requests carry the new
        // account's sign-in.
        m_repository = std::make_unique<CampaignRepository>(m_session->service);
        m_cubit = std::make_unique<CampaignsCubit>(*m_repository);
    }

    void cleanup()
    {
        // Torn down in reverse order of construction so that nothing is left holding a destroyed
        // object.
        m_cubit.reset();
        m_repository.reset();
        m_session.reset();
        // The process is shared by all tests, so a fault set by one test would otherwise break the
        // requests of the next.
        m_sim->resetFaults();
    }

    void startsInitialAndLoads()
    {
        // The recorder is attached after this check, so the initial state is never recorded; only
        // what loadCampaigns publishes is.
        QVERIFY(std::holds_alternative<CampaignsInitial>(m_cubit->state()));
        StateRecorder<CampaignsState> recorder(*m_cubit);
        awaitTask(m_cubit->loadCampaigns());
        // A new account has no campaigns, so the loaded state matches a default-constructed
        // CampaignsLoaded with an empty list.
        QCOMPARE(recorder.states, (QList<CampaignsState>{CampaignsLoading{}, CampaignsLoaded{}}));
    }

    void failedLoadPublishesTheErrorText()
    {
        // Makes the service answer the campaigns path as unauthorized. The check confirms that the
        // process accepted the fault description.
        QVERIFY(m_sim->setFault(QJsonObject{{"path", "campaigns"}, {"kind", "unauthorized"}}));
        StateRecorder<CampaignsState> recorder(*m_cubit);
        awaitTask(m_cubit->loadCampaigns());
        QCOMPARE(recorder.states.size(), 2);
        QVERIFY(std::holds_alternative<CampaignsLoading>(recorder.states[0]));
        const auto* error = std::get_if<CampaignsError>(&recorder.states[1]);
        QVERIFY(error);
        // Only the presence of a message is checked here; its exact wording comes from the
        // service.
        QVERIFY(!error->message.isEmpty());
    }

    void createThenReload()
    {
        StateRecorder<CampaignsState> recorder(*m_cubit);
        // The task yields true on success. Creation publishes Loading and then the reloaded list,
        // with no separate "created" state, so there are exactly two states.
        QVERIFY(awaitTask(m_cubit->createCampaign(QStringLiteral("Spring"), QList<qint64>{})));
        QCOMPARE(recorder.states.size(), 2);
        QVERIFY(std::holds_alternative<CampaignsLoading>(recorder.states[0]));
        QCOMPARE(names(recorder.states[1]), QStringList{QStringLiteral("Spring")});
    }

    void refusedCreationPublishesErrorAndReportsIt()
    {
        // Fills the free plan's limit of three through the repository itself. The cubit publishes
        // nothing for these, and the recorder does not exist yet.
        for (int i = 0; i < 3; ++i)
            awaitTask(m_repository->createCampaign(QStringLiteral("C%1").arg(i)));
        StateRecorder<CampaignsState> recorder(*m_cubit);
        // Passes std::nullopt rather than an empty list. A refused creation yields false and
        // publishes only an Error state, with no Loading state before it.
        QVERIFY(!awaitTask(m_cubit->createCampaign(QStringLiteral("Fourth"), std::nullopt)));
        QCOMPARE(recorder.states, (QList<CampaignsState>{CampaignsError{
                                      QStringLiteral("Campaign limit reached for your plan (3)")}}));
    }

    void deleteThenReload()
    {
        // Both campaigns are made through the repository before the recorder is attached, so only
        // the cubit's delete and reload states are seen.
        const Campaign keep = awaitTask(m_repository->createCampaign(QStringLiteral("Keep")));
        const Campaign drop = awaitTask(m_repository->createCampaign(QStringLiteral("Drop")));
        StateRecorder<CampaignsState> recorder(*m_cubit);
        QVERIFY(awaitTask(m_cubit->deleteCampaign(drop.id)));
        QCOMPARE(recorder.states.size(), 2);
        // After the reload, only the kept campaign remains in the published list.
        QCOMPARE(names(recorder.states[1]), QStringList{keep.name});

        // Cleared so that the second delete's states are compared on their own.
        recorder.states.clear();
        // Deleting the same id again fails with the service's not-found message, published as a
        // single Error state.
        QVERIFY(!awaitTask(m_cubit->deleteCampaign(drop.id)));
        QCOMPARE(recorder.states,
                 (QList<CampaignsState>{CampaignsError{QStringLiteral("Campaign not found.")}}));
    }

    void closedCubitPublishesNothing()
    {
        StateRecorder<CampaignsState> recorder(*m_cubit);
        // loadCampaigns publishes Loading before it returns the task, so the recorder already
        // holds it when close() runs.
        auto pending = m_cubit->loadCampaigns(); // Loading is published at once
        // Closed while the load is still pending. When the task completes, the cubit must publish
        // nothing more, leaving only Loading.
        m_cubit->close();
        awaitTask(std::move(pending));
        QCOMPARE(recorder.states, (QList<CampaignsState>{CampaignsLoading{}}));
    }
};

QTEST_GUILESS_MAIN(TestCampaignsCubit)
#include "tst_campaigns_cubit.moc"
