// The sending job: its state machine as sequences of answers, pause / resume / cancel, retries and their
// back-off, the pause on a refusal, the journal on disk and a job read back after the app ended.
#include "blocs/send_jobs/send_job_builder.h"
#include "blocs/send_jobs/send_job_gateway.h"
#include "blocs/send_jobs/send_job_runner.h"
#include "core/app_error.h"
#include "repositories/send_job_journal.h"
#include "repositories/send_refusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <qcorosignal.h>

// Declaring the status as a metatype lets it serve as a QTest data column in sequences.
Q_DECLARE_METATYPE(SendJobRunner::Status)

// A gateway of scripted outcomes: each send takes the next one ("ok" when none is left) and the device log
// keeps what reached the phone.
//   ok: answered and stored; 429 / 500: answered with that status, nothing stored; 401 / 422: refusals;
//   timeout: no answer, nothing stored; drop: no answer, but stored; hold: stored at once, answered (ok)
//   only on release().
class FakeSendJobGateway : public QObject, public SendJobGateway
{
    Q_OBJECT

public:
    // One entry per send attempt, including attempts that then throw, holding the arguments the
    // runner passed.
    struct Call
    {
        qint64 device;
        QString text;
        QStringList numbers;
    };

    // The outcomes are taken front first, one per send, and "ok" is used once the list is empty.
    QStringList outcomes;
    QList<Call> calls;
    // The device log, oldest entry first. Only the outcomes ok, drop and hold add entries to it.
    QList<DeviceMessage> log; // oldest first
    bool logFails = false;
    // The number of sends currently suspended on a hold outcome. Tests wait on this count to know
    // a request is out.
    int held = 0;

    void release() { emit released(); }

    // The call is recorded before its outcome is known, so calls and sendsTo count failed attempts
    // too. For drop and hold, the message reaches the log before the send ends, so a look-up can
    // find it.
    QCoro::Task<> send(qint64 deviceId, QString text, QStringList numbers) override
    {
        calls.append({deviceId, text, numbers});
        const QString outcome = outcomes.isEmpty() ? QStringLiteral("ok") : outcomes.takeFirst();
        if (outcome == QLatin1String("ok") || outcome == QLatin1String("drop") ||
            outcome == QLatin1String("hold"))
            store(text, numbers);
        if (outcome == QLatin1String("hold")) {
            ++held;
            // Every held send waits on the same signal, so one release() lets all of them finish
            // at once as ok.
            co_await qCoro(this, &FakeSendJobGateway::released);
            --held;
        }
        // Outcomes ok and hold fall through every check below and return normally, which counts as
        // answered.
        if (outcome == QLatin1String("429"))
            throw SendRefusal(429, QStringLiteral("Too many messages"));
        if (outcome == QLatin1String("500"))
            throw SendRefusal(500, QStringLiteral("Server error (500)"));
        if (outcome == QLatin1String("401"))
            throw SendRefusal(401, QStringLiteral("Invalid token"));
        if (outcome == QLatin1String("422"))
            throw SendRefusal(422, QStringLiteral("Daily SMS limit reached for your plan."));
        if (outcome == QLatin1String("timeout"))
            throw TimeoutError(QStringLiteral("Time Out"));
        if (outcome == QLatin1String("drop"))
            throw PlainError(QStringLiteral("Connection closed"));
    }

    QCoro::Task<QList<DeviceMessage>> messages(qint64, int page) override
    {
        if (logFails)
            throw PlainError(QStringLiteral("Connection refused"));
        // Serves the log newest first, 20 entries per page. Page 1 is entries 0 to 19 of the
        // reversed log, page 2 is entries 20 to 39, and a page past the end is empty.
        QList<DeviceMessage> newestFirst(log.crbegin(), log.crend());
        co_return newestFirst.mid((page - 1) * 20, 20);
    }

    // Counts how many times a number appears across all recorded calls, failed attempts included.
    int sendsTo(const QString& number) const
    {
        int n = 0;
        for (const Call& call : calls)
            n += int(call.numbers.count(number));
        return n;
    }

signals:
    void released();

private:
    // Adds one log entry per number, marked sent and stamped with the current UTC time.
    void store(const QString& text, const QStringList& numbers)
    {
        for (const QString& number : numbers) {
            DeviceMessage m;
            m.address = number;
            m.body = text;
            m.type = QStringLiteral("sent");
            m.createdAt = DateTime::currentUtc();
            log.append(m);
        }
    }
};

namespace {

// The numbers run "+61400001000", "+61400001001" and so on, all on device 7.
QList<SendJobRecipient> plainRecipients(int count, const QString& text = QStringLiteral("Hello"))
{
    QList<SendJobRecipient> list;
    for (int i = 0; i < count; ++i) {
        SendJobRecipient r;
        r.number = QStringLiteral("+6140000%1").arg(1000 + i);
        r.text = text;
        r.deviceId = 7;
        list.append(r);
    }
    return list;
}

QString statesOf(const QList<SendJobRecipient>& recipients)
{
    QStringList states;
    for (const SendJobRecipient& r : recipients)
        states.append(sendJobStateName(r.state));
    return states.join(QLatin1Char(' '));
}

// Retries start after 1 ms, are capped at 4 ms and stop after 3 tries, so the retry rows settle
// within the QTRY timeout.
SendJobPacing fastPacing(int batchSize = 10)
{
    SendJobPacing pacing;
    pacing.batchSize = batchSize;
    pacing.pauseMs = 0;
    pacing.retryBaseMs = 1;
    pacing.maxRetryMs = 4;
    pacing.maxTries = 3;
    return pacing;
}

// Settled means no request is out and the status is something other than Running, such as
// Finished, Paused, Cancelled or Idle.
bool settled(const SendJobRunner& runner)
{
    return !runner.isBusy() && runner.status() != SendJobRunner::Status::Running;
}

} // namespace

class TstSendJobRunner : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString journalPath() const { return m_dir->filePath(QStringLiteral("jobs/journal.sqlite")); }

private slots:
    // init runs before every test function and every data row, so each one gets an empty journal
    // of its own.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void sequences_data()
    {
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<int>("recipients");
        QTest::addColumn<int>("batchSize");
        QTest::addColumn<QString>("states");
        QTest::addColumn<int>("calls");
        QTest::addColumn<SendJobRunner::Status>("status");
        QTest::addColumn<QString>("reason");
        using S = SendJobRunner::Status;
        // Five numbers in batches of 2 make 3 requests: 2, 2 and 1.
        QTest::newRow("all answered")
            << QStringList() << 5 << 2 << "sent sent sent sent sent" << 3 << S::Finished << "";
        // The 429 is retried, and the retry takes the default ok, so the two numbers in one batch
        // take 2 calls.
        QTest::newRow("429 is tried again")
            << QStringList{"429"} << 2 << 10 << "sent sent" << 2 << S::Finished << "";
        // Three 500 answers use up the 3 tries, so the number fails while the job still ends
        // Finished.
        QTest::newRow("5xx until the tries run out")
            << QStringList{"500", "500", "500"} << 1 << 10 << "failed" << 3 << S::Finished << "";
        // With batch size 1, the first number is sent; the 401 on the second pauses the job and
        // leaves that number queued.
        QTest::newRow("401 pauses with the reason")
            << QStringList{"ok", "401"} << 2 << 1 << "sent queued" << 2 << S::Paused << "Invalid token";
        // The 422 on the first and only batch pauses the job, leaving all three numbers queued
        // after one call.
        QTest::newRow("plan limit pauses with the reason")
            << QStringList{"422"} << 3 << 10 << "queued queued queued" << 1 << S::Paused
            << "Daily SMS limit reached for your plan.";
        // A drop stores the message without answering, so the runner finds both numbers in the log
        // and does not send again.
        QTest::newRow("no answer but stored: found, not sent again")
            << QStringList{"drop"} << 2 << 10 << "sent sent" << 1 << S::Finished << "";
        // A timeout stores nothing, so the batch is sent a second time and that attempt succeeds.
        QTest::newRow("no answer, not stored: sent again")
            << QStringList{"timeout"} << 2 << 10 << "sent sent" << 2 << S::Finished << "";
        // Three timeouts in a row use up the tries, and the number ends failed.
        QTest::newRow("no answer every time: failed after the tries")
            << QStringList{"timeout", "timeout", "timeout"} << 1 << 10 << "failed" << 3 << S::Finished << "";
    }

    void startInTheBackground_data()
    {
        QTest::addColumn<bool>("journalWritable");
        QTest::newRow("written, then running") << true;
        QTest::newRow("the journal refuses it") << false;
    }

    // The journal is written on a worker thread: the call returns at once with the runner busy (a second
    // start is refused), and the first request leaves only once the job and all its recipients are on disk.
    void startInTheBackground()
    {
        QFETCH(bool, journalWritable);
        FakeSendJobGateway gateway;
        gateway.outcomes = {"hold"};
        SendJobJournal journal;
        QVERIFY(journal.open(journalPath()));
        // A directory now stands at the journal's path, so every write to the journal fails even
        // though it was opened.
        if (!journalWritable) {
            // What is at the path now is no database (the tests run as root: permissions do not stop it).
            QVERIFY(QFile::remove(journalPath()));
            QVERIFY(QDir().mkpath(journalPath()));
        }
        SendJobRunner runner(gateway, journal);
        std::optional<bool> started;
        // started stays empty until startInBackground completes; the QTRY below waits on it.
        auto begin = [&]() -> QCoro::Task<> {
            started = co_await runner.startInBackground(QStringLiteral("Hello"), plainRecipients(300),
                                                        fastPacing(100));
        };
        // begin() runs until its first suspension and then returns, which lets the test inspect
        // the runner mid-start.
        begin();
        // A journal that refuses at once may answer before the call returns on a busy machine.
        if (journalWritable || !started) {
            QVERIFY(!started);
            QVERIFY(runner.isBusy());
            QCOMPARE(runner.status(), SendJobRunner::Status::Idle);
            // Any other start is refused while the background write is pending.
            QVERIFY(!runner.start(QStringLiteral("Other"), plainRecipients(1), fastPacing()));
        }
        QTRY_VERIFY(started.has_value());
        QCOMPARE(*started, journalWritable);
        if (!journalWritable) {
            QVERIFY(gateway.calls.isEmpty());
            QVERIFY(!runner.isBusy());
            QCOMPARE(runner.status(), SendJobRunner::Status::Idle);
            return;
        }
        // Once the first request is held, all 300 recipients are already in the journal and the
        // first is recorded as Sending.
        QTRY_COMPARE(gateway.held, 1);
        QCOMPARE(journal.recipients(runner.jobId()).size(), 300);
        QCOMPARE(journal.recipients(runner.jobId()).first().state, SendJobRecipientState::Sending);
        gateway.release();
        QTRY_VERIFY(settled(runner));
        // The held request and the two batches of 100 after it, which take the default ok, send
        // all 300 numbers.
        QCOMPARE(runner.counts().sent, 300);
    }

    void sequences()
    {
        QFETCH(QStringList, outcomes);
        QFETCH(int, recipients);
        QFETCH(int, batchSize);
        QFETCH(QString, states);
        QFETCH(int, calls);
        QFETCH(SendJobRunner::Status, status);
        QFETCH(QString, reason);
        FakeSendJobGateway gateway;
        gateway.outcomes = outcomes;
        SendJobJournal journal;
        QVERIFY(journal.open(journalPath()));
        SendJobRunner runner(gateway, journal);
        QVERIFY(runner.start(QStringLiteral("Hello"), plainRecipients(recipients), fastPacing(batchSize)));
        QTRY_VERIFY(settled(runner));
        QCOMPARE(statesOf(runner.recipients()), states);
        QCOMPARE(gateway.calls.size(), calls);
        QCOMPARE(runner.status(), status);
        QCOMPARE(runner.pauseReason(), reason);
        // The journal says the same.
        QCOMPARE(statesOf(journal.recipients(runner.jobId())), states);
    }

    void failedRecipientKeepsTheServiceReason()
    {
        FakeSendJobGateway gateway;
        gateway.outcomes = {"500", "500", "500"};
        SendJobJournal journal;
        QVERIFY(journal.open(journalPath()));
        SendJobRunner runner(gateway, journal);
        QVERIFY(runner.start(QStringLiteral("Hi"), plainRecipients(1), fastPacing()));
        QTRY_VERIFY(settled(runner));
        // The failed number keeps the message of the last refusal and the count of all 3 tries.
        QCOMPARE(runner.recipients().first().reason, QStringLiteral("Server error (500)"));
        QCOMPARE(runner.recipients().first().tries, 3);
    }

    // Requests are grouped by device and text. Recipients 0, 2 and 4 (Hello, device 7) go in one
    // call, 1 and 3 (Other) in a second, and 5 (device 8) in a third.
    void oneRequestPerDeviceAndText()
    {
        FakeSendJobGateway gateway;
        SendJobJournal journal;
        QVERIFY(journal.open(journalPath()));
        QList<SendJobRecipient> recipients = plainRecipients(6);
        recipients[1].text = QStringLiteral("Other");
        recipients[3].text = QStringLiteral("Other");
        recipients[5].deviceId = 8;
        SendJobRunner runner(gateway, journal);
        QVERIFY(runner.start(QStringLiteral("Hello"), recipients, fastPacing(10)));
        QTRY_COMPARE(runner.status(), SendJobRunner::Status::Finished);
        QCOMPARE(gateway.calls.size(), 3);
        QCOMPARE(gateway.calls.at(0).numbers,
                 (QStringList{recipients[0].number, recipients[2].number, recipients[4].number}));
        QCOMPARE(gateway.calls.at(1).text, QStringLiteral("Other"));
        QCOMPARE(gateway.calls.at(2).device, 8);
    }

    void pauseResumeCancel()
    {
        FakeSendJobGateway gateway;
        gateway.outcomes = {"hold"};
        SendJobJournal journal;
        QVERIFY(journal.open(journalPath()));
        SendJobRunner runner(gateway, journal);
        QVERIFY(runner.start(QStringLiteral("Hello"), plainRecipients(4), fastPacing(1)));
        QTRY_COMPARE(gateway.held, 1);
        // Paused while the first request is out: its answer still counts, nothing more goes out.
        runner.pause();
        gateway.release();
        QTRY_VERIFY(!runner.isBusy());
        QCOMPARE(statesOf(runner.recipients()), QStringLiteral("sent queued queued queued"));
        QCOMPARE(gateway.calls.size(), 1);
        QCOMPARE(runner.status(), SendJobRunner::Status::Paused);

        // After resuming, the second number takes ok and the third is held. Cancelling while it is
        // out lets it finish as sent, and the fourth number fails as Cancelled.
        gateway.outcomes = {"ok", "hold"};
        runner.resume();
        QTRY_COMPARE(gateway.held, 1);
        runner.cancel();
        gateway.release();
        QTRY_VERIFY(!runner.isBusy());
        QCOMPARE(statesOf(runner.recipients()), QStringLiteral("sent sent sent failed"));
        QCOMPARE(runner.recipients().last().reason, QStringLiteral("Cancelled"));
        QCOMPARE(runner.status(), SendJobRunner::Status::Cancelled);
        QCOMPARE(gateway.calls.size(), 3);
        // Resume has no effect on a cancelled job.
        runner.resume(); // a cancelled job stays cancelled
        QCOMPARE(runner.status(), SendJobRunner::Status::Cancelled);
    }

    void interruptedJobNeverSendsTwice()
    {
        FakeSendJobGateway gateway;
        gateway.outcomes = {"ok", "hold"};
        qint64 jobId = 0;
        {
            SendJobJournal journal;
            QVERIFY(journal.open(journalPath()));
            auto runner = std::make_unique<SendJobRunner>(gateway, journal);
            QVERIFY(runner->start(QStringLiteral("Hello"), plainRecipients(4), fastPacing(1)));
            jobId = runner->jobId();
            QTRY_COMPARE(gateway.held, 1);
            // The app ends with the second request out (it reached the phone).
        }
        // The held request completes after its runner is gone, leaving its message in the log
        // without updating the journal.
        gateway.release();
        QTRY_COMPARE(gateway.held, 0);

        SendJobJournal journal;
        QVERIFY(journal.open(journalPath()));
        QCOMPARE(journal.unfinishedJobs().size(), 1);
        SendJobRunner runner(gateway, journal);
        QVERIFY(runner.load(jobId, fastPacing()));
        QCOMPARE(runner.status(), SendJobRunner::Status::Paused);
        // The second number was Sending in the journal when the runner went away, so it is read
        // back as unknown.
        QCOMPARE(statesOf(runner.recipients()), QStringLiteral("sent unknown queued queued"));
        runner.resume();
        QTRY_VERIFY(settled(runner));
        // The unknown one is not sent again on its own; the job waits for the user.
        QCOMPARE(statesOf(runner.recipients()), QStringLiteral("sent unknown sent sent"));
        QCOMPARE(runner.status(), SendJobRunner::Status::Paused);
        // Every number reached the gateway exactly once across both runs.
        for (const SendJobRecipient& r : runner.recipients())
            QCOMPARE(gateway.sendsTo(r.number), 1);

        // The look-up finds the second number in the log and marks it sent, so the job finishes
        // and leaves the unfinished list.
        awaitLookUp(runner);
        QCOMPARE(statesOf(runner.recipients()), QStringLiteral("sent sent sent sent"));
        QCOMPARE(runner.status(), SendJobRunner::Status::Finished);
        QVERIFY(journal.unfinishedJobs().isEmpty());
    }

    void unknownNotFoundIsTheUsersChoice()
    {
        FakeSendJobGateway gateway;
        SendJobJournal journal;
        QVERIFY(journal.open(journalPath()));
        QList<SendJobRecipient> recipients = plainRecipients(2);
        // Creates a job directly in the journal, and then marks its first recipient Sending with
        // no send made. This simulates a request that never reached the phone.
        const qint64 jobId = journal.createJob({0,
                                                QStringLiteral("Hello"),
                                                QStringLiteral("running"),
                                                {},
                                                QDateTime::currentDateTimeUtc(),
                                                fastPacing()},
                                               recipients);
        recipients[0].state = SendJobRecipientState::Sending;
        recipients[0].requestedAt = QDateTime::currentDateTimeUtc();
        journal.record(jobId, 0, recipients[0]);
        // The record is flushed to disk so the runner loads the Sending state.
        QVERIFY(journal.flush());

        SendJobRunner runner(gateway, journal);
        QVERIFY(runner.load(jobId, fastPacing()));
        // The number is not in the log, so it stays unknown; resendUnknown puts it back in the
        // queue, and resume sends it once.
        awaitLookUp(runner);
        QCOMPARE(statesOf(runner.recipients()), QStringLiteral("unknown queued"));
        runner.resendUnknown();
        runner.resume();
        QTRY_COMPARE(runner.status(), SendJobRunner::Status::Finished);
        QCOMPARE(gateway.sendsTo(recipients[0].number), 1);
    }

    void lookUpFailureLeavesUnknown()
    {
        FakeSendJobGateway gateway;
        // The single send times out and the log cannot be read, so the runner cannot tell whether
        // it arrived.
        gateway.outcomes = {"timeout"};
        gateway.logFails = true;
        SendJobJournal journal;
        QVERIFY(journal.open(journalPath()));
        SendJobRunner runner(gateway, journal);
        QVERIFY(runner.start(QStringLiteral("Hello"), plainRecipients(1), fastPacing()));
        QTRY_VERIFY(settled(runner));
        // The log could never be read: not sent again, left to the user.
        QCOMPARE(statesOf(runner.recipients()), QStringLiteral("unknown"));
        QCOMPARE(gateway.calls.size(), 1);
        QCOMPARE(runner.status(), SendJobRunner::Status::Paused);
        // failUnknown marks the unknown number failed, which ends the job as Finished.
        runner.failUnknown();
        QCOMPARE(runner.status(), SendJobRunner::Status::Finished);
        QCOMPARE(SendJobRunner::failedOnes(runner.recipients()).size(), 1);
    }

    void backOffDoubles_data()
    {
        QTest::addColumn<int>("tries");
        QTest::addColumn<int>("delay");
        // The default back-off starts at 5000 ms and doubles with each try: 5000, 10000, 20000. At
        // 20 tries the doubling has passed the cap, and the delay is held at 300000 ms.
        QTest::newRow("first") << 1 << 5000;
        QTest::newRow("second") << 2 << 10000;
        QTest::newRow("third") << 3 << 20000;
        QTest::newRow("capped") << 20 << 300000;
    }

    void backOffDoubles()
    {
        QFETCH(int, tries);
        QFETCH(int, delay);
        QCOMPARE(SendJobPacing().retryDelayMs(tries), delay);
    }

    void journalIsOwnerOnlyAndPerAccount()
    {
        SendJobJournal journal;
        QVERIFY(journal.open(journalPath()));
        // A new job gets an id above zero, and creating it makes the database and its write-ahead
        // file exist on disk.
        QVERIFY(journal.createJob({0, QStringLiteral("Hi"), QStringLiteral("running"), {}, {}, {}},
                                  plainRecipients(3)) > 0);
        // Read and write for its owner, nothing for anyone else (the -wal file takes the same mode).
        for (const QString& file : {journalPath(), journalPath() + QStringLiteral("-wal")})
            QCOMPARE(QFileInfo(file).permissions() & 0x0FFF, QFileDevice::ReadUser | QFileDevice::WriteUser);
        const QFileInfo dir(QFileInfo(journalPath()).absolutePath());
        QVERIFY(
            !(dir.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther)));
        // The path depends on both the account and the server, and does not contain the account's
        // address as plain text.
        const QString a = SendJobJournal::pathFor(QStringLiteral("a@x.test"), QStringLiteral("https://one"));
        QVERIFY(a != SendJobJournal::pathFor(QStringLiteral("b@x.test"), QStringLiteral("https://one")));
        QVERIFY(a != SendJobJournal::pathFor(QStringLiteral("a@x.test"), QStringLiteral("https://two")));
        QVERIFY(!a.contains(QStringLiteral("a@x.test")));
    }

    void personalisedTexts()
    {
        Client ann;
        ann.name = QStringLiteral("Ann");
        ann.mobile = QStringLiteral("+61400000001");
        ann.city = QStringLiteral("Perth");
        Client bob;
        bob.name = QStringLiteral("Bob");
        bob.mobile = QStringLiteral("+61400000002");
        SendJobBuilder::Settings settings;
        settings.personalise = true;
        // The fallback fills any placeholder with no value, such as Bob's missing city or every
        // client value for a number with no client.
        settings.fallback = QStringLiteral("friend");
        settings.commonValues.insert(QStringLiteral("business_name"), QStringLiteral("Tavri Cafe"));
        settings.devices = {3, 4};
        // With spread on, recipients take the devices in turn: 3, 4, then 3 again.
        settings.spread = true;
        const QList<SendJobRecipient> list = SendJobBuilder::build(
            QStringLiteral("Hi {{client_name}} in {{city}} from {{business_name}}"),
            {{ann.mobile, ann}, {bob.mobile, bob}, {QStringLiteral("+61400000003"), std::nullopt}}, settings);
        QCOMPARE(list.at(0).text, QStringLiteral("Hi Ann in Perth from Tavri Cafe"));
        QCOMPARE(list.at(1).text, QStringLiteral("Hi Bob in friend from Tavri Cafe"));
        QCOMPARE(list.at(2).text, QStringLiteral("Hi friend in friend from Tavri Cafe"));
        QCOMPARE(list.at(0).missingValue, false);
        // Ann has every value filled; Bob's missing city sets missingValue.
        QCOMPARE(list.at(1).missingValue, true);
        QCOMPARE(list.at(0).deviceId, 3);
        QCOMPARE(list.at(1).deviceId, 4);
        QCOMPARE(list.at(2).deviceId, 3);
        settings.personalise = false;
        settings.spread = false;
        const QList<SendJobRecipient> same = SendJobBuilder::build(
            QStringLiteral("Hi {{client_name}}"), {{ann.mobile, ann}, {bob.mobile, bob}}, settings);
        // With personalising off, the text keeps its placeholders; with spread off, every
        // recipient goes to the first device.
        QCOMPARE(same.at(1).text, QStringLiteral("Hi {{client_name}}"));
        QCOMPARE(same.at(1).deviceId, 3);
        // 2 parts for the long Unicode one, 1 for each short one.
        QList<SendJobRecipient> costs = plainRecipients(2);
        // The quote mark makes this 71-character text Unicode, which exceeds the 70-character
        // single-part limit, so it takes 2 parts; with one part for "Hello", the total is 3.
        costs[1].text = QString(71, QChar(0x00e9)).replace(0, 1, QChar(0x201c));
        QCOMPARE(SendJobBuilder::totalParts(costs), 3);
    }

private:
    // The handler is connected before lookUpUnknown is called, so a look-up that finishes at once
    // is not missed.
    void awaitLookUp(SendJobRunner& runner)
    {
        bool done = false;
        connect(&runner, &SendJobRunner::lookUpDone, this, [&done] { done = true; });
        runner.lookUpUnknown();
        QTRY_VERIFY(done);
    }
};

QTEST_GUILESS_MAIN(TstSendJobRunner)
#include "tst_send_job_runner.moc"
