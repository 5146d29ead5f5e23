// Sending jobs against the local service: paced and personalised, the service's per-device rate limit
// (429) retried, a connection dropped after the message was stored, and a job whose app ended with a
// request out, resumed without any number getting the message twice.
#include "blocs/send_jobs/repository_send_job_gateway.h"
#include "blocs/send_jobs/send_job_builder.h"
#include "blocs/send_jobs/send_job_runner.h"
#include "repositories/send_job_journal.h"
#include "support/repository_session.h"
#include "support/sim_process.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Each recipient gets its own number, built as "+6141000" followed by 1000 + i, so i = 0 gives
// "+61410001000" and i = 3 gives "+61410001003". The numbers are distinct, so each key in
// Service::logCounts stands for exactly one recipient. Every recipient shares the same text and
// device.
QList<SendJobRecipient> recipients(int count, qint64 device, const QString& text = QStringLiteral("Hello"))
{
    QList<SendJobRecipient> list;
    for (int i = 0; i < count; ++i) {
        SendJobRecipient r;
        r.number = QStringLiteral("+6141000%1").arg(1000 + i);
        r.text = text;
        r.deviceId = device;
        list.append(r);
    }
    return list;
}

// Joins the state names in list order with single spaces, so a test can compare a whole job in one
// string, such as "sent sent failed failed".
QString statesOf(const QList<SendJobRecipient>& list)
{
    QStringList states;
    for (const SendJobRecipient& r : list)
        states.append(sendJobStateName(r.state));
    return states.join(QLatin1Char(' '));
}

// The retry delays are tens of milliseconds, so retries finish well inside the 20 s waits.
// rateLimitIsRetriedThenFails expects a refused recipient to end with tries equal to this maxTries
// of 2.
SendJobPacing quick(int batchSize, int pauseMs = 0)
{
    SendJobPacing pacing;
    pacing.batchSize = batchSize;
    pacing.pauseMs = pauseMs;
    pacing.retryBaseMs = 20;
    pacing.maxRetryMs = 40;
    pacing.maxTries = 2;
    return pacing;
}

// Starts the simulated service with no seed data and any extra command-line arguments. If the
// process is not running, the constructor returns early and leaves session and gateway null and
// device at 0. That is why every test checks isRunning before it uses anything else.
struct Service
{
    explicit Service(const QStringList& arguments = {})
    {
        sim = std::make_unique<SimProcess>(SimProcess::Seed::None, arguments);
        if (!sim->isRunning())
            return;
        account = sim->createAccount(SimProcess::Premium);
        session = std::make_unique<RepositorySession>(sim->host());
        // The token is saved into the session's local store, and the save is awaited, before the
        // gateway is built on that session.
        awaitTask(session->local.saveToken(account.token));
        gateway = std::make_unique<RepositorySendJobGateway>(session->gateway);
        // The device id is read from data.device.id in the registration reply. toInteger gives 0
        // if that path is absent.
        device =
            sim->request("POST", "v1/gateway/devices/register", QJsonObject{{"name", "Phone"}}, account.token)
                .data()
                .toObject()
                .value("device")
                .toObject()
                .value("id")
                .toInteger();
    }

    // How many times each number appears in the device's log (all pages read).
    QHash<QString, int> logCounts() const
    {
        QHash<QString, int> counts;
        // Pages are read 100 at a time, and a page shorter than 100 ends the loop. A log of
        // exactly 100 entries therefore costs one more request, which comes back empty. Each entry
        // is counted under its "address".
        for (int page = 1;; ++page) {
            const QJsonArray data =
                sim->request("GET",
                             QStringLiteral("v1/gateway/devices/%1/messages?page=%2&per_page=100")
                                 .arg(device)
                                 .arg(page),
                             {}, account.token)
                    .object()
                    .value("data")
                    .toArray();
            for (const QJsonValue& m : data)
                ++counts[m.toObject().value("address").toString()];
            if (data.size() < 100)
                break;
        }
        return counts;
    }

    // Reads only the first page of up to 100 entries.
    QStringList logTexts() const
    {
        QStringList texts;
        const QJsonArray data =
            sim->request("GET",
                         QStringLiteral("v1/gateway/devices/%1/messages?page=1&per_page=100").arg(device), {},
                         account.token)
                .object()
                .value("data")
                .toArray();
        for (const QJsonValue& m : data)
            texts.prepend(m.toObject().value("body").toString());
        return texts;
    }

    std::unique_ptr<SimProcess> sim;
    SimProcess::Account account;
    std::unique_ptr<RepositorySession> session;
    std::unique_ptr<RepositorySendJobGateway> gateway;
    qint64 device = 0;
};

} // namespace

class TstSendJobSim : public QObject
{
    Q_OBJECT

private:
    // Each call to newJournalPath gives a new file, journal-1.sqlite, journal-2.sqlite and so on.
    // No test reopens another test's jobs, which interruptedJobResumesWithoutDoubles relies on
    // when it expects exactly one unfinished job.
    QTemporaryDir m_dir;
    int m_journals = 0;
    QString newJournalPath() { return m_dir.filePath(QStringLiteral("journal-%1.sqlite").arg(++m_journals)); }

private slots:
    void pacedPersonalisedJob()
    {
        Service service;
        QVERIFY2(service.sim->isRunning(), qPrintable(service.sim->output()));
        QList<SendJobBuilder::Addressee> addressees;
        for (const QString& name : {"Ann", "Bob", "Cy", "Di", "Ed"}) {
            Client client;
            client.name = name;
            // Each mobile is "+614200000" followed by the current list size, taken before the
            // append, so Ann gets index 0 and Ed gets 4.
            client.mobile = QStringLiteral("+614200000") + QString::number(addressees.size());
            addressees.append({client.mobile, client});
        }
        SendJobBuilder::Settings settings;
        settings.personalise = true;
        settings.devices = {service.device};
        const QList<SendJobRecipient> list =
            SendJobBuilder::build(QStringLiteral("Hi {{client_name}}"), addressees, settings);
        SendJobJournal journal;
        QVERIFY(journal.open(newJournalPath()));
        SendJobRunner runner(*service.gateway, journal);
        // The pacing is batches of two with a 30 ms pause, so the five recipients form batches of
        // 2, 2 and 1.
        QVERIFY(runner.start(QStringLiteral("Hi {{client_name}}"), list, quick(2, 30)));
        QTRY_COMPARE_WITH_TIMEOUT(runner.status(), SendJobRunner::Status::Finished, 20000);
        // The placeholder must have been replaced per client. If it were not, every body would
        // read the template text.
        QCOMPARE(service.logTexts(), (QStringList{"Hi Ann", "Hi Bob", "Hi Cy", "Hi Di", "Hi Ed"}));
        QCOMPARE(runner.counts().sent, 5);
    }

    void rateLimitIsRetriedThenFails()
    {
        // The argument is passed to the simulated service as it stands. The assertions below
        // expect only the first two sends to be accepted.
        Service service({QStringLiteral("--sms-rate"), QStringLiteral("3")});
        QVERIFY2(service.sim->isRunning(), qPrintable(service.sim->output()));
        SendJobJournal journal;
        QVERIFY(journal.open(newJournalPath()));
        SendJobRunner runner(*service.gateway, journal);
        QVERIFY(runner.start(QStringLiteral("Hello"), recipients(4, service.device), quick(2)));
        QTRY_COMPARE_WITH_TIMEOUT(runner.status(), SendJobRunner::Status::Finished, 20000);
        // Two fit in the minute; the next two were refused with 429, tried again, and failed with the
        // service's words. The job went on to its end.
        QCOMPARE(statesOf(runner.recipients()), QStringLiteral("sent sent failed failed"));
        QCOMPARE(runner.recipients().at(2).tries, 2);
        QVERIFY(runner.recipients().at(2).reason.contains(QStringLiteral("Too many messages")));
        // logCounts has one key per stored number, so a size of 2 means neither failed recipient
        // was ever stored.
        QCOMPARE(service.logCounts().size(), 2);
    }

    void droppedConnectionIsNotSentTwice()
    {
        Service service;
        QVERIFY2(service.sim->isRunning(), qPrintable(service.sim->output()));
        // The fault applies to every POST under the devices path, so each send's connection is
        // dropped after the service has stored the message.
        QVERIFY(service.sim->setFault(
            {{"path", "v1/gateway/devices/*"}, {"method", "POST"}, {"kind", "drop_after"}}));
        SendJobJournal journal;
        QVERIFY(journal.open(newJournalPath()));
        SendJobRunner runner(*service.gateway, journal);
        QVERIFY(runner.start(QStringLiteral("Hello"), recipients(3, service.device), quick(1)));
        QTRY_COMPARE_WITH_TIMEOUT(runner.status(), SendJobRunner::Status::Finished, 20000);
        QCOMPARE(statesOf(runner.recipients()), QStringLiteral("sent sent sent"));
        const QHash<QString, int> counts = service.logCounts();
        QCOMPARE(counts.size(), 3);
        // Each number must appear exactly once. A blind resend after a dropped connection would
        // show up here as a count of 2.
        for (int n : counts)
            QCOMPARE(n, 1);
    }

    void interruptedJobResumesWithoutDoubles()
    {
        Service service;
        QVERIFY2(service.sim->isRunning(), qPrintable(service.sim->output()));
        // The first send is stored at once and answered only after a long while: the app ends before.
        QVERIFY(service.sim->setFault(
            {{"path", "v1/gateway/devices/*"}, {"method", "POST"}, {"kind", "slow"}, {"delay_ms", 3000}}));
        const QString path = newJournalPath();
        // The job id is kept so the job found again in the reopened journal can be matched to it.
        qint64 jobId = 0;
        {
            SendJobJournal journal;
            QVERIFY(journal.open(path));
            auto runner = std::make_unique<SendJobRunner>(*service.gateway, journal);
            QVERIFY(runner->start(QStringLiteral("Hello"), recipients(3, service.device), quick(1)));
            jobId = runner->jobId();
            // Waiting until one message is stored makes sure the interruption comes after the
            // service already has the first send.
            QTRY_COMPARE(service.logCounts().size(), 1);
        }
        endPendingRequests();

        SendJobJournal journal;
        QVERIFY(journal.open(path));
        const QList<SendJobJournal::Job> unfinished = journal.unfinishedJobs();
        QCOMPARE(unfinished.size(), 1);
        QCOMPARE(unfinished.first().id, jobId);
        SendJobRunner runner(*service.gateway, journal);
        QVERIFY(runner.load(jobId, quick(1)));
        // The first recipient's request never got an answer recorded, so it loads as unknown
        // rather than queued and is not sent again.
        QCOMPARE(statesOf(runner.recipients()), QStringLiteral("unknown queued queued"));
        runner.resume();
        // The job is resumed and waited on until it is idle with nothing left. Status stays Paused
        // because an unknown recipient is still unresolved.
        QTRY_VERIFY_WITH_TIMEOUT(!runner.isBusy() && runner.counts().left == 0, 20000);
        QCOMPARE(statesOf(runner.recipients()), QStringLiteral("unknown sent sent"));
        QCOMPARE(runner.status(), SendJobRunner::Status::Paused);

        bool looked = false;
        // The slot is connected before lookUpUnknown is called, so a lookUpDone emitted during the
        // call is not missed.
        connect(&runner, &SendJobRunner::lookUpDone, this, [&looked] { looked = true; });
        runner.lookUpUnknown();
        QTRY_VERIFY_WITH_TIMEOUT(looked, 20000);
        // The lookup turns the unknown recipient into sent, which lets the job reach Finished.
        QCOMPARE(statesOf(runner.recipients()), QStringLiteral("sent sent sent"));
        QCOMPARE(runner.status(), SendJobRunner::Status::Finished);
        const QHash<QString, int> counts = service.logCounts();
        QCOMPARE(counts.size(), 3);
        // Resuming and looking up sent nothing a second time: each of the three numbers was stored
        // once.
        for (int n : counts)
            QCOMPARE(n, 1);
    }
};

QTEST_GUILESS_MAIN(TstSendJobSim)
#include "tst_send_job_sim.moc"
