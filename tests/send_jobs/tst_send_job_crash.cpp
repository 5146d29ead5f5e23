// A sending job whose process is killed with a request out: the journal it left is reopened here, the job
// resumed, and the service's device log shows that no number got the message twice; the number whose
// request was out stays "unknown" until it is looked up, then counts as sent.
#include "blocs/send_jobs/repository_send_job_gateway.h"
#include "blocs/send_jobs/send_job_runner.h"
#include "repositories/send_job_journal.h"
#include "support/repository_session.h"
#include "support/sim_process.h"

#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Joins the state names in recipient order with single spaces, so a whole job compares as one
// string such as "sent sent unknown queued queued".
QString statesOf(const QList<SendJobRecipient>& list)
{
    QStringList states;
    for (const SendJobRecipient& r : list)
        states.append(sendJobStateName(r.state));
    return states.join(QLatin1Char(' '));
}
} // namespace

class TstSendJobCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedWithARequestOutResumesWithoutDoubles();

private:
    // Reads the first page, up to 100 entries, of the device's message log and counts the entries
    // for each address. A count above 1 means that number got the message twice. Five numbers fit
    // easily on one page.
    QHash<QString, int> logCounts(SimProcess& sim, const QString& token, qint64 device) const
    {
        QHash<QString, int> counts;
        const QJsonArray data =
            sim.request("GET",
                        QStringLiteral("v1/gateway/devices/%1/messages?page=1&per_page=100").arg(device), {},
                        token)
                .object()
                .value("data")
                .toArray();
        for (const QJsonValue& m : data)
            ++counts[m.toObject().value("address").toString()];
        return counts;
    }
};

void TstSendJobCrash::killedWithARequestOutResumesWithoutDoubles()
{
    SimProcess sim;
    QVERIFY2(sim.isRunning(), qPrintable(sim.output()));
    const SimProcess::Account account = sim.createAccount(SimProcess::Premium);
    // Registers a device on the account. Its id goes to the helper for sending and to logCounts
    // for reading the log.
    const qint64 device =
        sim.request("POST", "v1/gateway/devices/register", QJsonObject{{"name", "Phone"}}, account.token)
            .data()
            .toObject()
            .value("device")
            .toObject()
            .value("id")
            .toInteger();
    // Every send is stored by the service at once and answered a while later: the third one is out when the
    // process dies.
    QVERIFY(sim.setFault({{"path", "v1/gateway/devices/*"},
                          {"method", "POST"},
                          {"kind", "slow"},
                          {"delay_ms", 1500},
                          {"times", -1}}));
    // The journal lives in a temporary directory, and the helper and this test open the same file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    QProcess helper;
    // The helper's stderr is forwarded, so its usage or journal errors show up in this test's
    // output.
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QStringLiteral(SEND_JOB_CRASH_HELPER),
                 {sim.host(), account.token, path, QString::number(device), QStringLiteral("5")});
    QVERIFY(helper.waitForStarted());
    // Waits up to 10 s for the helper to print its first line, or to stop running before it does.
    QTRY_VERIFY_WITH_TIMEOUT(helper.canReadLine() || helper.state() != QProcess::Running, 10000);
    const QByteArray line = helper.readLine().trimmed();
    // Any first line other than "job ID" means the helper failed to start its job.
    QVERIFY2(line.startsWith("job "), line.constData());
    const qint64 jobId = line.mid(4).toLongLong();
    // The helper sends one number per request with no pause, and every send is stored at once but
    // answered 1.5 s later. So when the log holds three entries, the first two have been answered
    // and the third is still out.
    QTRY_VERIFY_WITH_TIMEOUT(logCounts(sim, account.token, device).size() == 3, 20000);
    // The helper must still be running here. Had the runner left the Running status, the helper
    // would already have exited with code 3.
    QCOMPARE(helper.state(), QProcess::Running);
    helper.kill();
    QVERIFY(helper.waitForFinished());
    // A kill ends the process with CrashExit, so nothing in it could mark the job finished.
    QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
    // Faults are cleared so the resumed sends below are answered at once.
    QVERIFY(sim.resetFaults());

    RepositorySession session(sim.host());
    awaitTask(session.local.saveToken(account.token));
    RepositorySendJobGateway gateway(session.gateway);
    SendJobJournal journal;
    QVERIFY(journal.open(path));
    // The killed process left exactly one unfinished job in the journal, and it is the one the
    // helper printed.
    const QList<SendJobJournal::Job> unfinished = journal.unfinishedJobs();
    QCOMPARE(unfinished.size(), 1);
    QCOMPARE(unfinished.first().id, jobId);
    // Short retry delays keep any retry within the test's timeout instead of waiting out the
    // default back-off, whose first retry is 5000 ms.
    SendJobPacing retry;
    retry.retryBaseMs = 20;
    retry.maxRetryMs = 40;
    SendJobRunner runner(gateway, journal);
    QVERIFY(runner.load(jobId, retry));
    // A job read back from the journal starts Paused, and the number whose request was out when
    // the process died reads as unknown.
    QCOMPARE(runner.status(), SendJobRunner::Status::Paused);
    QCOMPARE(statesOf(runner.recipients()), QStringLiteral("sent sent unknown queued queued"));

    runner.resume();
    // Waits until nothing is out and no numbers are left. The unknown one is not counted as left,
    // so this wait can end before it is resolved.
    QTRY_VERIFY_WITH_TIMEOUT(!runner.isBusy() && runner.counts().left == 0, 20000);
    // The one in flight is never sent again on its own.
    QCOMPARE(statesOf(runner.recipients()), QStringLiteral("sent sent unknown sent sent"));
    // The job stays Paused rather than Finished while one number is still unknown.
    QCOMPARE(runner.status(), SendJobRunner::Status::Paused);

    bool looked = false;
    connect(&runner, &SendJobRunner::lookUpDone, this, [&looked] { looked = true; });
    // The look-up reads the device log. The third number is found there, so it turns to sent
    // without another send.
    runner.lookUpUnknown();
    QTRY_VERIFY_WITH_TIMEOUT(looked, 20000);
    QCOMPARE(statesOf(runner.recipients()), QStringLiteral("sent sent sent sent sent"));
    QCOMPARE(runner.status(), SendJobRunner::Status::Finished);
    const QHash<QString, int> counts = logCounts(sim, account.token, device);
    // Five distinct addresses, each checked below to appear exactly once, prove that no number was
    // sent twice.
    QCOMPARE(counts.size(), 5);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(it.key()));
}

QTEST_GUILESS_MAIN(TstSendJobCrash)
#include "tst_send_job_crash.moc"
