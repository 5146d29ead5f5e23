// The "Sending" panel and the app-wide sending jobs against the local service: the panel follows a job
// started elsewhere, pauses and resumes it, exports its report; an unfinished job is offered again at the
// next sign-in of the same account; every control is named.
#include "blocs/send_jobs/send_jobs.h"
#include "support/repository_session.h"
#include "support/sim_process.h"
#include "widgets/interrupted_job_prompt.h"
#include "widgets/send_job_indicator.h"
#include "widgets/send_job_panel.h"

#include <QAccessible>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Numbers run from "+61430001000" upward: i = 0 gives 1000 appended to "+6143000", which is the
// number the exported report is checked for.
QList<SendJobRecipient> recipients(int count, qint64 device)
{
    QList<SendJobRecipient> list;
    for (int i = 0; i < count; ++i) {
        SendJobRecipient r;
        r.number = QStringLiteral("+6143000%1").arg(1000 + i);
        r.text = QStringLiteral("Hello");
        r.deviceId = device;
        list.append(r);
    }
    return list;
}

// Finds a push button by its visible text among all descendants of root, or returns nullptr when
// none matches.
QPushButton* button(QWidget* root, const QString& text)
{
    for (QPushButton* b : root->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class TstSendJobPanel : public QObject
{
    Q_OBJECT

private:
    // The service process, the account, the session and the device are created once in
    // initTestCase and shared by both test slots.
    std::unique_ptr<SimProcess> m_sim;
    SimProcess::Account m_account;
    std::unique_ptr<RepositorySession> m_session;
    qint64 m_device = 0;
    // One temporary directory holds the panel test's journal and the exported report.
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<SimProcess>();
        QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
        m_account = m_sim->createAccount(SimProcess::Premium);
        m_session = std::make_unique<RepositorySession>(m_sim->host());
        awaitTask(m_session->local.saveToken(m_account.token));
        // A signed-in user is stored next to the token, because the second slot opens the journal
        // for the signed-in account.
        awaitTask(m_session->local.saveUser(User::fromJson(m_account.user)));
        m_device = m_sim
                       ->request("POST", "v1/gateway/devices/register", QJsonObject{{"name", "Phone"}},
                                 m_account.token)
                       .data()
                       .toObject()
                       .value("device")
                       .toObject()
                       .value("id")
                       .toInteger();
    }

    void cleanupTestCase()
    {
        // Pending requests are ended first, then the session, and then the service process it
        // talks to, which undoes the setup in reverse order.
        endPendingRequests();
        m_session.reset();
        m_sim.reset();
    }

    void panelFollowsPausesAndExports()
    {
        SendJobs jobs(m_session->service, m_session->local);
        // openJournal returns an error text, and an empty text means the journal opened.
        QVERIFY(!jobs.openJournal(m_home.filePath(QStringLiteral("panel/journal.sqlite"))).size());
        QWidget host;
        auto* panelPointer = new SendJobPanel(jobs, &host);
        auto* indicatorPointer = new SendJobIndicator(jobs, &host);
        SendJobPanel& panel = *panelPointer;
        SendJobIndicator& indicator = *indicatorPointer;
        host.show();
        // With no job started, neither the panel nor the indicator is shown.
        QVERIFY(!panel.isVisible());
        QVERIFY(!indicator.isVisible());

        SendJobPacing pacing;
        pacing.batchSize = 1;
        // One number per request and a 200 ms pause between requests leave time to click Pause
        // before all four numbers are sent.
        pacing.pauseMs = 200;
        QVERIFY(jobs.start(QStringLiteral("Hello"), recipients(4, m_device), pacing));
        QTRY_VERIFY(panel.isVisible());
        // The job runs once the journal holds it.
        QTRY_VERIFY(indicator.isVisible());
        QPushButton* pause = button(&panel, QStringLiteral("Pause"));
        QVERIFY(pause && pause->isVisible());
        QTest::mouseClick(pause, Qt::LeftButton);
        // The status turns to Paused as soon as the button is clicked. A request may still be out,
        // which is why the test then waits for the runner to stop being busy.
        QCOMPARE(jobs.current()->status(), SendJobRunner::Status::Paused);
        QTRY_VERIFY(!jobs.current()->isBusy());
        // The indicator follows whether a request is out, not the status, so it hides only once
        // the runner is idle.
        QVERIFY(!indicator.isVisible());
        QPushButton* resume = button(&panel, QStringLiteral("Resume"));
        QTRY_VERIFY(resume->isVisible());
        // Keyboard: the focused button is pressed with Space.
        resume->setFocus();
        QTest::keyClick(resume, Qt::Key_Space);
        // After resuming, the remaining numbers are sent until the job is Finished, which is when
        // the export button appears.
        QTRY_COMPARE_WITH_TIMEOUT(jobs.current()->status(), SendJobRunner::Status::Finished, 20000);
        QTRY_VERIFY(button(&panel, QStringLiteral("Export report"))->isVisible());

        const QString path = m_home.filePath(QStringLiteral("report.csv"));
        // Once an export path is set here, the export writes to that file.
        panel.setExportPath(path);
        QTest::mouseClick(button(&panel, QStringLiteral("Export report")), Qt::LeftButton);
        // Written off the GUI thread: the file appears whole once the worker is done.
        QTRY_VERIFY(QFile::exists(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Lines are split on '\n', so each line keeps its trailing '\r'. That shows the report
        // uses CRLF line ends.
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.first(), QByteArray("Number,Text,State,Reason\r"));
        // A number in E.164 is no formula: it reads back as it was sent.
        QCOMPARE(lines.at(1), QByteArray("+61430001000,Hello,sent,\r"));

        // Every control is named.
        for (QWidget* w : panel.findChildren<QWidget*>()) {
            // Only focusable push buttons are checked; widgets with no focus policy and widgets of
            // other types are skipped.
            if (!w->focusPolicy() || qobject_cast<QPushButton*>(w) == nullptr)
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
        }
        // The progress bar, which is not a button, must carry its own accessible name.
        QCOMPARE(
            QAccessible::queryAccessibleInterface(panel.findChild<QProgressBar*>())->text(QAccessible::Name),
            QStringLiteral("Sending progress"));
    }

    void unfinishedJobIsOfferedAtSignIn()
    {
        // The inner scope stands for one run of the app: its SendJobs is destroyed after one
        // number is sent and while the job waits out its pause.
        qint64 jobId = 0;
        {
            SendJobs jobs(m_session->service, m_session->local);
            jobs.openForSignedInAccount();
            SendJobPacing pacing;
            pacing.batchSize = 1;
            // A 300 ms pause between single-number requests makes it likely that the scope ends
            // between sends rather than during one.
            pacing.pauseMs = 300;
            QVERIFY(jobs.start(QStringLiteral("Hello"), recipients(3, m_device), pacing));
            QTRY_COMPARE(jobs.current()->counts().sent, 1);
            jobId = jobs.current()->jobId();
            // The app ends during the pause.
        }
        SendJobs jobs(m_session->service, m_session->local);
        QWidget window;
        window.show();
        // offer returns a prompt only when an unfinished job exists for the account, and returns
        // null when there is none, as checked at the end.
        InterruptedJobPrompt* prompt = InterruptedJobPrompt::offer(jobs, &window);
        QVERIFY(prompt);
        QTRY_VERIFY(prompt->isVisible());
        QPushButton* resume = button(prompt, QStringLiteral("Resume"));
        QVERIFY(resume && button(prompt, QStringLiteral("Discard")));
        QTest::mouseClick(resume, Qt::LeftButton);
        QVERIFY(jobs.current());
        // Resume takes up the interrupted job under the same id rather than starting a new one.
        QCOMPARE(jobs.current()->jobId(), jobId);
        QTRY_COMPARE_WITH_TIMEOUT(jobs.current()->status(), SendJobRunner::Status::Finished, 20000);
        // All three numbers count as sent, including the one sent before the restart.
        QCOMPARE(jobs.current()->counts().sent, 3);
        // Finished: nothing is offered next time.
        QVERIFY(!InterruptedJobPrompt::offer(jobs, &window));
    }
};

QTEST_MAIN(TstSendJobPanel)
#include "tst_send_job_panel.moc"
