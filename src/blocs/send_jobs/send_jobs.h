#pragma once

#include "blocs/send_jobs/repository_send_job_gateway.h"
#include "blocs/send_jobs/send_job_runner.h"
#include "repositories/send_job_journal.h"

#include <QObject>
#include <QString>
#include <memory>
#include <qcorotask.h>

class LocalRepository;
class ServiceClient;

// The application's sending jobs: one job at a time, alive whatever screen or dialog is open. The
// journal is the signed-in account's for the service in use, opened by openJournal() (at sign-in); the
// jobs it holds unfinished are offered again ("Resume" / "Discard").
class SendJobs : public QObject
{
    Q_OBJECT

public:
    SendJobs(ServiceClient& service, LocalRepository& local, QObject* parent = nullptr);
    ~SendJobs() override;

    // Opens the journal at path (closing another account's); the unfinished jobs it holds.
    QList<SendJobJournal::Job> openJournal(const QString& path);
    // The same for the signed-in account and the service in use; nothing when nobody is signed in.
    QList<SendJobJournal::Job> openForSignedInAccount();
    bool hasJournal() const { return m_journal != nullptr; }

    // Starts a job: the current one at once, busy while the journal takes it on a worker thread, then
    // running (dropped again if the journal refuses it). False when a job is under way.
    bool start(const QString& text, QList<SendJobRecipient> recipients, const SendJobPacing& pacing);
    // Makes an interrupted job the current one, paused (its in-flight recipients "unknown").
    bool reopen(qint64 jobId);
    void discard(qint64 jobId);
    // A new job of the current job's failed recipients.
    bool retryFailed();
    // Writes the current job's per-recipient report as CSV (number, text, state, reason) to path, on a
    // worker thread; the error text, empty on success.
    QCoro::Task<QString> exportReport(QString path) const;

    SendJobRunner* current() const { return m_current.get(); }
    // True while the current job is running (not paused, finished or cancelled).
    bool isRunning() const;
    // Retries of a send without a definite answer; tests shorten them.
    void setRetryPacing(const SendJobPacing& pacing) { m_retryPacing = pacing; }

signals:
    // A job became the current one (or none is).
    void currentChanged();

private:
    QCoro::Task<> begin(SendJobRunner* runner, QString text, QList<SendJobRecipient> recipients,
                        SendJobPacing pacing);
    void setCurrent(std::unique_ptr<SendJobRunner> runner);

    LocalRepository& m_local;
    RepositorySendJobGateway m_gateway;
    std::unique_ptr<SendJobJournal> m_journal;
    std::unique_ptr<SendJobRunner> m_current;
    SendJobPacing m_retryPacing;
};
