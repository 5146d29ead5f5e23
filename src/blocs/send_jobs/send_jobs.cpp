/*
 * Owns the journal for the signed-in account and the one runner shown as current, and starts,
 * reopens, retries, discards and reports on jobs through them. A journal is opened for each
 * account and service address, and switching it drops the current runner first, because a runner
 * holds a reference to its journal. New jobs take the stored retry settings with the caller's
 * batch size and pause, and they are written in the background; a runner whose journal write fails
 * is dropped again.
 */
#include "blocs/send_jobs/send_jobs.h"

#include "core/apis.h"
#include "core/csv_file.h"
#include "repositories/gateway_repository.h"
#include "repositories/local_repository.h"

#include <QPointer>

SendJobs::SendJobs(ServiceClient& service, LocalRepository& local, QObject* parent)
    : QObject(parent), m_local(local), m_gateway(GatewayRepository(service))
{
}

// With no stored user there is no journal, and there are no jobs to offer.
QList<SendJobJournal::Job> SendJobs::openForSignedInAccount()
{
    const std::optional<User> user = m_local.getUser();
    if (!user)
        return {};
    return openJournal(
        SendJobJournal::pathFor(QString::number(user->id) + QLatin1Char('/') + user->email, Apis::baseUrl()));
}

SendJobs::~SendJobs()
{
    // The job stops where it is; the journal knows what was under way.
    m_current.reset();
    // The runner goes first: its destructor flushes this journal.
    m_journal.reset();
}

QList<SendJobJournal::Job> SendJobs::openJournal(const QString& path)
{
    // Opening the same path again keeps both the journal and the current runner.
    if (m_journal && m_journal->path() == path)
        return m_journal->unfinishedJobs();
    // The runner refers to the old journal, so it must go before that journal is replaced.
    setCurrent(nullptr);
    m_journal = std::make_unique<SendJobJournal>();
    // After a failed open there is no journal, so start, reopen and discard refuse until another
    // journal opens.
    if (!m_journal->open(path)) {
        m_journal.reset();
        return {};
    }
    return m_journal->unfinishedJobs();
}

bool SendJobs::isRunning() const
{
    return m_current && m_current->status() == SendJobRunner::Status::Running;
}

bool SendJobs::start(const QString& text, QList<SendJobRecipient> recipients, const SendJobPacing& pacing)
{
    // Also refuses while the current runner is busy, for example while its own background start is
    // still writing.
    if (!m_journal || isRunning() || (m_current && m_current->isBusy()))
        return false;
    SendJobPacing withRetries = m_retryPacing;
    withRetries.batchSize = pacing.batchSize;
    withRetries.pauseMs = pacing.pauseMs;
    auto runner = std::make_unique<SendJobRunner>(m_gateway, *m_journal);
    SendJobRunner* starting = runner.get();
    // Replacing the current runner destroys the previous one, which is not running at this point.
    setCurrent(std::move(runner));
    // The task is not awaited: true means only that the start is under way, not that the journal
    // took the job.
    begin(starting, text, std::move(recipients), withRetries);
    return true;
}

QCoro::Task<> SendJobs::begin(SendJobRunner* runner, QString text, QList<SendJobRecipient> recipients,
                              SendJobPacing pacing)
{
    QPointer<SendJobs> self(this);
    QPointer<SendJobRunner> started(runner);
    const bool ok = co_await runner->startInBackground(std::move(text), std::move(recipients), pacing);
    // Nothing to undo when either object is gone or the job started.
    if (!self || !started || ok)
        co_return;
    // The journal did not take the job: nothing was sent, and there is no job to show.
    if (m_current.get() == runner)
        setCurrent(nullptr);
}

bool SendJobs::reopen(qint64 jobId)
{
    if (!m_journal || isRunning())
        return false;
    auto runner = std::make_unique<SendJobRunner>(m_gateway, *m_journal);
    // A failed load leaves the current runner in place.
    if (!runner->load(jobId, m_retryPacing))
        return false;
    setCurrent(std::move(runner));
    return true;
}

void SendJobs::discard(qint64 jobId)
{
    if (!m_journal)
        return;
    if (m_current && m_current->jobId() == jobId)
        setCurrent(nullptr);
    m_journal->discard(jobId);
}

bool SendJobs::retryFailed()
{
    if (!m_current)
        return false;
    const QList<SendJobRecipient> again = SendJobRunner::failedOnes(m_current->recipients());
    if (again.isEmpty())
        return false;
    SendJobPacing pacing = m_retryPacing;
    // Batch size and pause come from the stored job when it is found; otherwise all the stored
    // retry settings are used.
    if (auto job = m_journal->job(m_current->jobId())) {
        pacing.batchSize = job->pacing.batchSize;
        pacing.pauseMs = job->pacing.pauseMs;
    }
    const QString text = m_current->text();
    // The paused job is cancelled so that it cannot be resumed next to the new one. A running job
    // is left alone, and start() then refuses.
    if (m_current->status() == SendJobRunner::Status::Paused)
        m_current->cancel();
    return start(text, again, pacing);
}

void SendJobs::setCurrent(std::unique_ptr<SendJobRunner> runner)
{
    m_current = std::move(runner);
    emit currentChanged();
}

// Writes one row per recipient to a CSV file and returns the text that CsvFile::write yields, or a
// message when there is no current job.
QCoro::Task<QString> SendJobs::exportReport(QString path) const
{
    if (!m_current)
        co_return tr("There is no sending job to report on");
    // A copy for the worker: the job goes on changing its own list meanwhile. The rows are filled outside
    // the co_await expression (GCC 12 destroys captured temporaries there twice).
    std::function<void(CsvWriter&)> fill =
        [recipients = m_current->recipients(),
         header = QStringList{tr("Number"), tr("Text"), tr("State"), tr("Reason")}](CsvWriter& writer) {
            // The header row is written before the recipients, in the same column order.
            writer.addRow(header);
            for (const SendJobRecipient& r : recipients)
                writer.addRow({r.number, r.text, sendJobStateName(r.state), r.reason});
        };
    QCoro::Task<QString> write = CsvFile::write(std::move(path), false, std::move(fill));
    const QString error = co_await std::move(write);
    co_return error;
}
