/*
 * Drives one sending job with a single-shot timer. step() picks up to batchSize due recipients,
 * and runBatch() sends them grouped by device and text, then either schedules the next step after
 * the pause or checks whether the job is done. Every recipient change goes through setRecipient,
 * which records it in the journal; the flush calls mark where the disk must match memory, such as
 * before a request leaves. m_busy stops a second batch or start from overlapping a coroutine that
 * is still running. After each co_await, the QPointer guard is checked because the runner may have
 * been destroyed meanwhile.
 */
#include "blocs/send_jobs/send_job_runner.h"

#include "blocs/send_jobs/send_job_gateway.h"
#include "repositories/gateway_repository.h"

#include <QFuture>
#include <QHash>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcorofuture.h>

namespace {

// How far a device's clock and ours may disagree when a log entry is matched with a request.
constexpr qint64 kClockSlackSeconds = 600;
// A lookup reads at most this many pages of a device's log.
constexpr int kMaxLogPages = 50;

// Running and Idle are stored alike; the final return covers a value outside the listed cases.
QString statusName(SendJobRunner::Status status)
{
    switch (status) {
    case SendJobRunner::Status::Running:
    case SendJobRunner::Status::Idle:
        return QStringLiteral("running");
    case SendJobRunner::Status::Paused:
        return QStringLiteral("paused");
    case SendJobRunner::Status::Cancelled:
        return QStringLiteral("cancelled");
    case SendJobRunner::Status::Finished:
        return QStringLiteral("finished");
    }
    return QStringLiteral("paused");
}

// Keeps only the digits, so "+1 (202) 555" and "1202555" compare equal when log entries are
// matched.
QString digitsOf(const QString& number)
{
    QString digits;
    for (const QChar c : number)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

} // namespace

SendJobRunner::SendJobRunner(SendJobGateway& gateway, SendJobJournal& journal, QObject* parent)
    : QObject(parent), m_gateway(gateway), m_journal(journal)
{
    // Single-shot: each step or batch schedules the next one itself, so steps never pile up.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SendJobRunner::step);
}

SendJobRunner::~SendJobRunner()
{
    // Records made by setRecipient reach the disk even when the runner goes away in the middle of
    // a job.
    m_journal.flush();
}

namespace {
// Clears a recipient's progress so that every one starts queued with its full number of tries;
// notBefore is left as given.
void resetForStart(QList<SendJobRecipient>& recipients)
{
    for (SendJobRecipient& r : recipients) {
        r.state = SendJobRecipientState::Queued;
        r.tries = 0;
        r.reason.clear();
        r.requestedAt = QDateTime();
    }
}

SendJobJournal::Job newJob(const QString& text, const SendJobPacing& pacing)
{
    SendJobJournal::Job job;
    job.text = text;
    job.status = statusName(SendJobRunner::Status::Running);
    job.createdAt = QDateTime::currentDateTimeUtc();
    job.pacing = pacing;
    return job;
}
} // namespace

bool SendJobRunner::start(const QString& text, QList<SendJobRecipient> recipients,
                          const SendJobPacing& pacing)
{
    // Refuses while a job is loaded here or a background start is still writing.
    if (m_status != Status::Idle || m_busy)
        return false;
    resetForStart(recipients);
    const qint64 id = m_journal.createJob(newJob(text, pacing), recipients);
    // An id of 0 means the journal did not take the job, so nothing runs.
    if (id == 0)
        return false;
    begin(id, text, std::move(recipients), pacing);
    return true;
}

QCoro::Task<bool> SendJobRunner::startInBackground(QString text, QList<SendJobRecipient> recipients,
                                                   SendJobPacing pacing)
{
    if (m_status != Status::Idle || m_busy)
        co_return false;
    QPointer<SendJobRunner> self(this);
    resetForStart(recipients);
    // While the worker writes, start, step and another startInBackground all refuse.
    m_busy = true;
    // A connection of the worker's own to the same file; the job is on disk before its first request.
    QFuture<qint64> written =
        QtConcurrent::run([path = m_journal.path(), job = newJob(text, pacing), recipients] {
            // A separate journal on the same path belongs to the worker thread; the job and
            // recipients are captured by value.
            SendJobJournal journal;
            return journal.open(path) ? journal.createJob(job, recipients) : qint64(0);
        });
    const qint64 id = co_await written;
    // The runner was destroyed while the worker wrote; no member may be touched.
    if (!self)
        co_return false;
    m_busy = false;
    if (id == 0)
        co_return false;
    begin(id, text, std::move(recipients), pacing);
    co_return true;
}

void SendJobRunner::begin(qint64 id, const QString& text, QList<SendJobRecipient> recipients,
                          const SendJobPacing& pacing)
{
    m_jobId = id;
    m_text = text;
    m_recipients = std::move(recipients);
    // Sized to match the recipients, because step and runBatch index it with at().
    m_needsCheck = QList<bool>(m_recipients.size(), false);
    m_pacing = pacing;
    m_status = Status::Running;
    m_clock.start();
    emit statusChanged(m_status);
    // The first step runs as soon as the event loop turns.
    scheduleStep(0);
}

bool SendJobRunner::load(qint64 jobId, const SendJobPacing& retryPacing)
{
    const std::optional<SendJobJournal::Job> job = m_journal.job(jobId);
    if (!job || m_status != Status::Idle)
        return false;
    m_jobId = jobId;
    m_text = job->text;
    // The retry settings come from the caller, but the batch size and pause stay as the job was
    // stored.
    m_pacing = retryPacing;
    m_pacing.batchSize = job->pacing.batchSize;
    m_pacing.pauseMs = job->pacing.pauseMs;
    m_recipients = m_journal.recipients(jobId);
    m_needsCheck = QList<bool>(m_recipients.size(), false);
    // A "sending" recipient found at load never got an answer, so whether it went out is unknown.
    for (qsizetype i = 0; i < m_recipients.size(); ++i)
        if (m_recipients.at(i).state == SendJobRecipientState::Sending)
            setRecipient(i, SendJobRecipientState::Unknown);
    m_journal.flush();
    m_status = Status::Paused;
    m_pauseReason = job->reason;
    m_clock.start();
    // A job with nothing left becomes finished right away, or paused with a count when some are
    // unknown; otherwise it keeps the stored pause reason.
    finishIfDone();
    // Writes "paused" to the journal with the stored reason or the one finishIfDone just set.
    if (m_status == Status::Paused)
        m_journal.setStatus(m_jobId, statusName(m_status), m_pauseReason);
    emit statusChanged(m_status);
    emit changed();
    return true;
}

void SendJobRunner::pause()
{
    if (m_status != Status::Running)
        return;
    // A batch already in flight is not interrupted, but runBatch checks the status before each
    // further request.
    m_timer.stop();
    setStatus(Status::Paused);
}

void SendJobRunner::resume()
{
    if (m_status != Status::Paused)
        return;
    m_pauseReason.clear();
    // The rate counts only from the resume, so the estimate reflects the current run.
    m_clock.restart();
    m_sentSinceStart = 0;
    setStatus(Status::Running);
    scheduleStep(0);
}

void SendJobRunner::cancel()
{
    if (m_status == Status::Cancelled || m_status == Status::Finished || m_status == Status::Idle)
        return;
    m_timer.stop();
    // Queued recipients fail as cancelled. Those awaiting a lookup become unknown, because their
    // request may have gone out. A request in flight is left to runBatch.
    for (qsizetype i = 0; i < m_recipients.size(); ++i) {
        const SendJobRecipient& r = m_recipients.at(i);
        if (r.state == SendJobRecipientState::Queued)
            setRecipient(i, SendJobRecipientState::Failed, tr("Cancelled"));
        else if (m_needsCheck.value(i)) {
            m_needsCheck[i] = false;
            setRecipient(i, SendJobRecipientState::Unknown, r.reason);
        }
    }
    setStatus(Status::Cancelled);
    emit changed();
}

// Gives unknown recipients a fresh set of tries and no back-off. The status does not change, so a
// paused job sends them only after resume().
void SendJobRunner::resendUnknown()
{
    for (qsizetype i = 0; i < m_recipients.size(); ++i) {
        if (m_recipients.at(i).state == SendJobRecipientState::Unknown) {
            m_recipients[i].tries = 0;
            m_recipients[i].notBefore = QDateTime();
            setRecipient(i, SendJobRecipientState::Queued);
        }
    }
    m_journal.flush();
    emit changed();
}

// Only a paused job is checked for finishing here; a running job finishes through its own batches.
void SendJobRunner::failUnknown()
{
    for (qsizetype i = 0; i < m_recipients.size(); ++i)
        if (m_recipients.at(i).state == SendJobRecipientState::Unknown)
            setRecipient(i, SendJobRecipientState::Failed,
                         tr("Not known whether it was sent; not sent again"));
    m_journal.flush();
    if (m_status == Status::Paused)
        finishIfDone();
    emit changed();
}

// Counts what the lookup found as the rise in sent recipients: for example, 10 sent before and 13
// after emits lookUpDone(3). A failed log read still ends with the signal.
QCoro::Task<> SendJobRunner::lookUpUnknown()
{
    QPointer<SendJobRunner> self(this);
    QList<qsizetype> unknown;
    for (qsizetype i = 0; i < m_recipients.size(); ++i)
        if (m_recipients.at(i).state == SendJobRecipientState::Unknown)
            unknown.append(i);
    const qsizetype before = counts().sent;
    if (!unknown.isEmpty()) {
        co_await findInLogs(unknown);
        if (!self)
            co_return;
    }
    m_journal.flush();
    const int found = int(counts().sent - before);
    if (m_status == Status::Paused)
        finishIfDone();
    emit changed();
    emit lookUpDone(found);
}

// Sending counts as left, so a job with a request in flight or awaiting lookup is never counted as
// done.
SendJobRunner::Counts SendJobRunner::counts() const
{
    Counts c;
    c.total = m_recipients.size();
    for (const SendJobRecipient& r : m_recipients) {
        switch (r.state) {
        case SendJobRecipientState::Sent:
            ++c.sent;
            break;
        case SendJobRecipientState::Failed:
            ++c.failed;
            break;
        case SendJobRecipientState::Unknown:
            ++c.unknown;
            break;
        case SendJobRecipientState::Queued:
        case SendJobRecipientState::Sending:
            ++c.left;
            break;
        }
    }
    return c;
}

// Elapsed time is floored at 1 ms to avoid a division by zero. For example, 30 sent in 90 000 ms
// is 1.5 minutes, which gives 20 per minute.
double SendJobRunner::ratePerMinute() const
{
    if (m_sentSinceStart == 0 || !m_clock.isValid())
        return 0;
    const double minutes = qMax<qint64>(1, m_clock.elapsed()) / 60000.0;
    return double(m_sentSinceStart) / minutes;
}

// For example, 50 left at 20 per minute gives 150 seconds; adding 0.5 rounds to the nearest
// second.
qint64 SendJobRunner::secondsLeft() const
{
    const double rate = ratePerMinute();
    if (rate <= 0)
        return -1;
    return qint64(double(counts().left) / rate * 60.0 + 0.5);
}

// Number, text and device are kept; state, reason, tries and both times are reset so that the copy
// starts fresh in a new job.
QList<SendJobRecipient> SendJobRunner::failedOnes(const QList<SendJobRecipient>& recipients)
{
    QList<SendJobRecipient> again;
    for (const SendJobRecipient& r : recipients) {
        if (r.state != SendJobRecipientState::Failed)
            continue;
        SendJobRecipient copy = r;
        copy.state = SendJobRecipientState::Queued;
        copy.reason.clear();
        copy.tries = 0;
        copy.requestedAt = QDateTime();
        copy.notBefore = QDateTime();
        again.append(copy);
    }
    return again;
}

bool SendJobRunner::waitingToSend(const SendJobRecipient& r) const
{
    return r.state == SendJobRecipientState::Queued;
}

// A negative delay becomes 0; starting the timer again replaces any step already pending.
void SendJobRunner::scheduleStep(int delayMs)
{
    m_timer.start(qMax(0, delayMs));
}

// Scans in list order and takes at most batchSize candidates whose notBefore has passed; a
// batchSize of 0 or less counts as 1. Candidates not yet due give the shortest wait for the next
// step.
void SendJobRunner::step()
{
    if (m_status != Status::Running || m_busy)
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const qsizetype batchSize = qMax(1, m_pacing.batchSize);
    QList<qsizetype> batch;
    qint64 waitMs = -1;
    for (qsizetype i = 0; i < m_recipients.size() && batch.size() < batchSize; ++i) {
        const SendJobRecipient& r = m_recipients.at(i);
        // Recipients awaiting a lookup are still "sending" but count as candidates, so the check
        // is made when their back-off ends.
        const bool candidate = waitingToSend(r) || m_needsCheck.at(i);
        if (!candidate)
            continue;
        if (r.notBefore.isValid() && r.notBefore > now) {
            const qint64 ms = now.msecsTo(r.notBefore);
            waitMs = waitMs < 0 ? ms : qMin(waitMs, ms);
            continue;
        }
        batch.append(i);
    }
    if (batch.isEmpty()) {
        // Nothing due: wake at the earliest notBefore, or, when nothing is waiting at all, see
        // whether the job is done.
        if (waitMs >= 0)
            scheduleStep(int(qMin<qint64>(waitMs, std::numeric_limits<int>::max())));
        else
            finishIfDone();
        return;
    }
    // The returned task is not kept; runBatch clears m_busy itself when it ends.
    m_busy = true;
    runBatch(batch);
}

QCoro::Task<> SendJobRunner::runBatch(QList<qsizetype> batch)
{
    QPointer<SendJobRunner> self(this);

    // Requests that got no answer are looked up first: what the device has is not sent again.
    QList<qsizetype> toCheck;
    for (qsizetype i : std::as_const(batch))
        if (m_needsCheck.at(i))
            toCheck.append(i);
    // The lookup marks the recipients it finds as sent before anything below is decided.
    if (!toCheck.isEmpty()) {
        const bool read = co_await findInLogs(toCheck);
        if (!self)
            co_return;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (qsizetype i : std::as_const(toCheck)) {
            SendJobRecipient& r = m_recipients[i];
            // Found in the log, so it went out; it counts towards the rate like a normal send.
            if (r.state == SendJobRecipientState::Sent) {
                m_needsCheck[i] = false;
                ++m_sentSinceStart;
                continue;
            }
            // If the log could not be read and the tries are used up, the recipient becomes
            // unknown; otherwise it backs off again and is looked up later.
            if (!read) {
                // Still not known: keep it out of the queue and try the lookup later.
                if (r.tries >= m_pacing.maxTries) {
                    m_needsCheck[i] = false;
                    setRecipient(i, SendJobRecipientState::Unknown, r.reason);
                } else {
                    ++r.tries;
                    r.notBefore = now.addMSecs(m_pacing.retryDelayMs(r.tries));
                }
                continue;
            }
            // The log was read and did not show the message, so the request did not go out. It is
            // queued again, or fails if its tries are used up.
            m_needsCheck[i] = false;
            if (r.tries >= m_pacing.maxTries)
                setRecipient(i, SendJobRecipientState::Failed, r.reason);
            else
                setRecipient(i, SendJobRecipientState::Queued, r.reason);
        }
    }

    // One request per device and distinct text, in the order of the first recipient of each.
    QList<QList<qsizetype>> groups;
    // For example, a batch of A (device 1, "hi"), B (device 2, "hi") and C (device 1, "hi") gives
    // the requests [A, C] then [B].
    QHash<QPair<qint64, QString>, qsizetype> groupOf;
    for (qsizetype i : std::as_const(batch)) {
        const SendJobRecipient& r = m_recipients.at(i);
        // Skips recipients that the lookup marked sent or failed, and those still awaiting a
        // lookup.
        if (r.state != SendJobRecipientState::Queued || m_needsCheck.at(i))
            continue;
        const QPair<qint64, QString> key(r.deviceId, r.text);
        auto it = groupOf.find(key);
        if (it == groupOf.end()) {
            it = groupOf.insert(key, groups.size());
            groups.append(QList<qsizetype>());
        }
        groups[*it].append(i);
    }

    for (const QList<qsizetype>& group : std::as_const(groups)) {
        // A pause or cancel during an earlier request stops the remaining groups; their recipients
        // stay queued.
        if (m_status != Status::Running)
            break;
        // One time for the whole group; findInLogs uses it to ignore log entries from before this
        // request.
        const QDateTime requestedAt = QDateTime::currentDateTimeUtc();
        QStringList numbers;
        for (qsizetype i : group) {
            m_recipients[i].requestedAt = requestedAt;
            setRecipient(i, SendJobRecipientState::Sending);
            numbers.append(m_recipients.at(i).number);
        }
        // "sending" is on disk before the request leaves.
        m_journal.flush();
        emit changed();
        // All members of a group share device and text, so the first one supplies both.
        const SendJobRecipient& first = m_recipients.at(group.first());
        std::exception_ptr failure;
        try {
            co_await m_gateway.send(first.deviceId, first.text, numbers);
        } catch (...) {
            failure = std::current_exception();
        }
        // The runner was destroyed during the request; no member may be touched.
        if (!self)
            co_return;
        if (!failure) {
            for (qsizetype i : group)
                setRecipient(i, SendJobRecipientState::Sent);
            m_sentSinceStart += group.size();
            emit changed();
            continue;
        }
        const SendJobError error = SendJobError::classify(failure);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (qsizetype i : group) {
            SendJobRecipient& r = m_recipients[i];
            switch (error.kind) {
            case SendJobError::Kind::Refused:
                // Back into the queue without spending a try, with the reason cleared; the job
                // pauses below.
                setRecipient(i, SendJobRecipientState::Queued);
                break;
            // With maxTries 3, the third such failure fails the recipient; earlier ones wait
            // retryDelayMs(tries) and are queued again.
            case SendJobError::Kind::Transient:
                ++r.tries;
                if (r.tries >= m_pacing.maxTries) {
                    setRecipient(i, SendJobRecipientState::Failed, error.reason);
                } else {
                    r.notBefore = now.addMSecs(m_pacing.retryDelayMs(r.tries));
                    setRecipient(i, SendJobRecipientState::Queued, error.reason);
                }
                break;
            // setRecipient is not called, so the state is not written to the journal again.
            case SendJobError::Kind::NoAnswer:
                // Maybe sent: stays "sending" on disk until the device log says.
                ++r.tries;
                r.reason = error.reason;
                r.notBefore = now.addMSecs(m_pacing.retryDelayMs(r.tries));
                m_needsCheck[i] = true;
                break;
            }
        }
        emit changed();
        // Only a refusal pauses the job; later groups stay queued for the resume.
        if (error.kind == SendJobError::Kind::Refused) {
            m_pauseReason = error.reason;
            setStatus(Status::Paused, error.reason);
            break;
        }
    }

    // The outcomes of every request in the batch reach the disk together.
    m_journal.flush();
    // Cleared before scheduling, because step refuses while busy.
    m_busy = false;
    if (m_status == Status::Running) {
        bool more = false;
        // Stops at the first recipient still waiting; with none left, finishIfDone decides between
        // finished and paused.
        for (qsizetype i = 0; i < m_recipients.size() && !more; ++i)
            more = waitingToSend(m_recipients.at(i)) || m_needsCheck.at(i);
        if (more)
            scheduleStep(m_pacing.pauseMs);
        else
            finishIfDone();
    } else if (m_status == Status::Cancelled) {
        // Cancelled during the batch: recipients whose request got no answer may have gone out, so
        // they become unknown.
        for (qsizetype i = 0; i < m_recipients.size(); ++i) {
            if (m_needsCheck.at(i)) {
                m_needsCheck[i] = false;
                setRecipient(i, SendJobRecipientState::Unknown, m_recipients.at(i).reason);
            }
        }
        m_journal.flush();
    }
    emit changed();
}

// Groups the recipients by device and reads each device's log newest first, page by page. A sent
// entry matches a pending recipient when the text is equal, the digits of the number are equal,
// and the entry is no more than the slack older than that recipient's request. Each entry marks at
// most one recipient, and matched recipients leave the pending list. Reading stops on an empty
// pending list, an older entry, a short page or the page limit.
QCoro::Task<bool> SendJobRunner::findInLogs(QList<qsizetype> indices)
{
    QPointer<SendJobRunner> self(this);
    QHash<qint64, QList<qsizetype>> byDevice;
    for (qsizetype i : std::as_const(indices))
        byDevice[m_recipients.at(i).deviceId].append(i);
    bool allRead = true;
    for (auto it = byDevice.cbegin(); it != byDevice.cend(); ++it) {
        const qint64 device = it.key();
        QList<qsizetype> pending = it.value();
        QDateTime earliest;
        for (qsizetype i : std::as_const(pending)) {
            const QDateTime at = m_recipients.at(i).requestedAt;
            // A recipient without a request time turns off the age cut-off for its device, so
            // pages are read until a short page or the limit.
            if (!at.isValid()) {
                earliest = QDateTime();
                break;
            }
            if (!earliest.isValid() || at < earliest)
                earliest = at;
        }
        for (int page = 1; page <= kMaxLogPages && !pending.isEmpty(); ++page) {
            QList<DeviceMessage> messages;
            try {
                messages = co_await m_gateway.messages(device, page);
            } catch (...) {
                // This device's log stays partly unread: the result becomes false, but the other
                // devices are still read.
                if (!self)
                    co_return false;
                allRead = false;
                break;
            }
            if (!self)
                co_return false;
            bool older = false;
            for (const DeviceMessage& message : std::as_const(messages)) {
                if (!message.isSent())
                    continue;
                const QDateTime at = message.createdAt.toQDateTime().toUTC();
                // If the earliest request was at 12:00, entries before 11:50 are older; because
                // pages run newest first, no later page can match.
                if (earliest.isValid() && at < earliest.addSecs(-kClockSlackSeconds)) {
                    older = true;
                    continue;
                }
                const QString digits = digitsOf(message.address);
                for (qsizetype p = 0; p < pending.size(); ++p) {
                    const SendJobRecipient& r = m_recipients.at(pending.at(p));
                    if (r.text != message.body || digitsOf(r.number) != digits)
                        continue;
                    // The window is checked for each recipient, so a later request does not take
                    // an older identical message.
                    if (r.requestedAt.isValid() && at < r.requestedAt.addSecs(-kClockSlackSeconds))
                        continue;
                    setRecipient(pending.at(p), SendJobRecipientState::Sent);
                    pending.removeAt(p);
                    break;
                }
            }
            // A page shorter than a full page is the last one.
            if (older || messages.size() < GatewayRepository::kMessagesPerPage)
                break;
        }
    }
    co_return allRead;
}

// notBefore is kept for queued and sending so that a back-off survives; any other state clears it.
// Every change is recorded but written to disk only at the next flush.
void SendJobRunner::setRecipient(qsizetype index, SendJobRecipientState state, const QString& reason)
{
    SendJobRecipient& r = m_recipients[index];
    r.state = state;
    r.reason = reason;
    if (state != SendJobRecipientState::Queued)
        r.notBefore = state == SendJobRecipientState::Sending ? r.notBefore : QDateTime();
    m_journal.record(m_jobId, index, r);
}

// The reason is kept as the pause reason only for a pause; the journal gets it in every case.
void SendJobRunner::setStatus(Status status, const QString& reason)
{
    m_status = status;
    if (status == Status::Paused)
        m_pauseReason = reason;
    m_journal.setStatus(m_jobId, statusName(status), reason);
    emit statusChanged(status);
}

// Nothing happens while any recipient is queued or sending. Unknowns pause the job with a count,
// and the status is written only when it or the reason changes; otherwise the job finishes.
void SendJobRunner::finishIfDone()
{
    const Counts c = counts();
    if (c.left > 0)
        return;
    if (c.unknown > 0) {
        const QString reason = tr("Not known whether %n message(s) went out", nullptr, int(c.unknown));
        if (m_status != Status::Paused || m_pauseReason != reason)
            setStatus(Status::Paused, reason);
        return;
    }
    if (m_status != Status::Finished)
        setStatus(Status::Finished);
}
