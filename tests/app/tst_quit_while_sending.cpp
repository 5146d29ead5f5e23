// Closing the application window while a sending job runs asks first: "Keep the app open" keeps the
// window and the job going; "Pause and quit" pauses the job (the journal holds it paused, the request in
// flight as "sending", to be looked up at the next sign-in) and closes the window. Without a running job
// the window closes at once.
#include "app_session.h"
#include "blocs/send_jobs/send_jobs.h"
#include "core/apis.h"
#include "core/provided_objects.h"
#include "models/user.h"
#include "my_app.h"
#include "repositories/local_repository.h"
#include "repositories/send_job_journal.h"
#include "support/fake_credential_store.h"
#include "support/memory_preferences_store.h"
#include "support/pending_requests.h"
#include "support/sim_process.h"
#include "support/wait.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TstQuitWhileSending : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closingWhileSendingAsks_data();
    void closingWhileSendingAsks();
    void closingWithoutARunningJobDoesNotAsk();

private:
    QMessageBox* prompt() const
    {
        return m_app->findChild<QMessageBox*>(QStringLiteral("quitWhileSendingPrompt"));
    }
    SendJobs* jobs() const { return m_app->providedObjects()->find<SendJobs>(); }
    // A job of three numbers, one at a time; its first request is answered only after a few seconds.
    void startSlowJob();

    std::unique_ptr<SimProcess> m_sim;
    SimProcess::Account m_account;
    MemoryPreferencesStore m_preferences;
    FakeCredentialStore m_credentials;
    std::unique_ptr<LocalRepository> m_local;
    std::unique_ptr<AppSession> m_session;
    std::unique_ptr<MyApp> m_app;
    QTemporaryDir m_dir;
    QString m_journalPath;
    int m_runs = 0;
};

void TstQuitWhileSending::init()
{
    m_sim = std::make_unique<SimProcess>();
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    Apis::configure(m_sim->host(), QStringLiteral("http://"), m_sim->webAddress().toString());
    m_account = m_sim->createAccount(SimProcess::Premium);
    m_local = std::make_unique<LocalRepository>(m_preferences, m_credentials);
    awaitTask(m_local->open());
    awaitTask(m_local->saveToken(m_account.token));
    awaitTask(m_local->saveUser(User::fromJson(m_account.user)));
    m_session = std::make_unique<AppSession>(*m_local);
    m_app = std::make_unique<MyApp>(*m_session);
    m_app->resize(900, 700);
    m_app->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
    m_journalPath = m_dir.filePath(QStringLiteral("journal-%1.sqlite").arg(++m_runs));
    jobs()->openJournal(m_journalPath);
}

void TstQuitWhileSending::cleanup()
{
    endPendingRequests();
    m_app.reset();
    m_session.reset();
    m_local.reset();
    m_sim.reset();
}

void TstQuitWhileSending::startSlowJob()
{
    const qint64 device =
        m_sim->request("POST", "v1/gateway/devices/register", QJsonObject{{"name", "Phone"}}, m_account.token)
            .data()
            .toObject()
            .value("device")
            .toObject()
            .value("id")
            .toInteger();
    QVERIFY(m_sim->setFault(
        {{"path", "v1/gateway/devices/*"}, {"method", "POST"}, {"kind", "slow"}, {"delay_ms", 3000}}));
    QList<SendJobRecipient> recipients;
    for (int i = 0; i < 3; ++i) {
        SendJobRecipient r;
        r.number = QStringLiteral("+6141100000%1").arg(i);
        r.text = QStringLiteral("Hello");
        r.deviceId = device;
        recipients.append(r);
    }
    SendJobPacing pacing;
    pacing.batchSize = 1;
    pacing.pauseMs = 0;
    QVERIFY(jobs()->start(QStringLiteral("Hello"), recipients, pacing));
    QTRY_VERIFY(jobs()->isRunning() && jobs()->current()->isBusy());
}

void TstQuitWhileSending::closingWhileSendingAsks_data()
{
    QTest::addColumn<QString>("answer"); // the prompt's button pressed, or "Escape"
    QTest::addColumn<bool>("windowOpen");
    QTest::addColumn<QString>("journalStatus");

    QTest::newRow("Keep the app open") << "Keep the app open" << true << "running";
    QTest::newRow("Escape keeps it open") << "Escape" << true << "running";
    QTest::newRow("Pause and quit") << "Pause and quit" << false << "paused";
}

void TstQuitWhileSending::closingWhileSendingAsks()
{
    QFETCH(QString, answer);
    QFETCH(bool, windowOpen);
    QFETCH(QString, journalStatus);
    startSlowJob();
    SendJobRunner* runner = jobs()->current();
    const qint64 jobId = runner->jobId();

    QVERIFY(!m_app->close());
    QTRY_VERIFY(prompt() && prompt()->isVisible());
    QVERIFY(m_app->isVisible());
    QCOMPARE(runner->status(), SendJobRunner::Status::Running);
    QStringList buttons;
    for (QAbstractButton* button : prompt()->buttons())
        buttons.append(button->text());
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Keep the app open", "Pause and quit"}));
    QCOMPARE(prompt()->defaultButton()->text(), QStringLiteral("Keep the app open"));

    if (answer == QLatin1String("Escape")) {
        QTest::keyClick(prompt(), Qt::Key_Escape);
    } else {
        for (QAbstractButton* button : prompt()->buttons())
            if (button->text() == answer)
                QTest::mouseClick(button, Qt::LeftButton);
    }
    QTRY_VERIFY(!prompt());
    QCOMPARE(m_app->isVisible(), windowOpen);

    // What the journal holds now is what the next start of the app finds.
    SendJobJournal journal;
    QVERIFY(journal.open(m_journalPath));
    QCOMPARE(journal.job(jobId).value_or(SendJobJournal::Job{}).status, journalStatus);
    const QList<SendJobRecipient> written = journal.recipients(jobId);
    QCOMPARE(written.size(), 3);
    if (!windowOpen) {
        QCOMPARE(runner->status(), SendJobRunner::Status::Paused);
        // The request out when the window closed: neither sent nor failed, to be looked up.
        QCOMPARE(written.first().state, SendJobRecipientState::Sending);
        QCOMPARE(written.at(1).state, SendJobRecipientState::Queued);
        return;
    }
    // The job goes on: the slow answer comes, the next numbers follow.
    QCOMPARE(runner->status(), SendJobRunner::Status::Running);
    QTRY_VERIFY_WITH_TIMEOUT(runner->counts().sent >= 2, 15000);
    QVERIFY(!prompt());
}

void TstQuitWhileSending::closingWithoutARunningJobDoesNotAsk()
{
    QVERIFY(m_app->close());
    QVERIFY(!m_app->isVisible());
    QVERIFY(!prompt());
}

QTEST_MAIN(TstQuitWhileSending)
#include "tst_quit_while_sending.moc"
