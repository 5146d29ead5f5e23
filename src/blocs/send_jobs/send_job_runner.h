#pragma once

#include "blocs/send_jobs/send_job_error.h"
#include "models/send_job_pacing.h"
#include "models/send_job_recipient.h"
#include "repositories/send_job_journal.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <qcorotask.h>

class SendJobGateway;

// Runs one sending job: batches of recipients with a pause between them, one request per device and
// distinct text within a batch, every state written to the journal (a recipient's "sending" before its
// request goes out, the outcomes together after each request).
//
// A refusal that will repeat pauses the job with the service's reason and puts the recipients back in the
// queue. A send answered 429 or 5xx is tried again after a back-off; one without an answer (time-out,
// connection lost) is first looked up in the device's message log and only sent again when it is not
// there. After maxTries such requests the recipient fails with the last reason.
//
// A job read back from the journal (load()) starts paused; recipients that were "sending" when the app
// ended become "unknown" and are never sent again on their own: lookUpUnknown() marks those found in the
// device log as sent, then resendUnknown() queues the rest or failUnknown() gives up on them.
class SendJobRunner : public QObject
{
    Q_OBJECT

public:
    enum class Status
    {
        Idle,
        Running,
        Paused,
        Cancelled,
        Finished,
    };

    struct Counts
    {
        qsizetype total = 0;
        qsizetype sent = 0;
        qsizetype failed = 0;
        qsizetype unknown = 0;
        qsizetype left = 0; // queued or being sent
    };

    // Neither the gateway nor the journal is owned; both must outlive the runner.
    SendJobRunner(SendJobGateway& gateway, SendJobJournal& journal, QObject* parent = nullptr);
    ~SendJobRunner() override;

    // Writes the job to the journal and starts it; false (nothing sent) when the journal cannot take it.
    bool start(const QString& text, QList<SendJobRecipient> recipients, const SendJobPacing& pacing);
    // The same with the journal written on a worker thread, so that a long list does not hold up the
    // window; busy meanwhile. False (nothing sent) when the journal cannot take it or the runner was busy.
    QCoro::Task<bool> startInBackground(QString text, QList<SendJobRecipient> recipients,
                                        SendJobPacing pacing);
    // Reads job `jobId` back from the journal, paused; false when it is not there.
    bool load(qint64 jobId, const SendJobPacing& retryPacing = {});

    void pause();
    void resume();
    // Stops for good; recipients not yet sent fail as "Cancelled".
    void cancel();

    // Looks the unknown recipients up in their devices' logs; those found become sent. Emits lookUpDone.
    QCoro::Task<> lookUpUnknown();
    void resendUnknown();
    void failUnknown();

    qint64 jobId() const { return m_jobId; }
    Status status() const { return m_status; }
    QString pauseReason() const { return m_pauseReason; }
    QString text() const { return m_text; }
    const QList<SendJobRecipient>& recipients() const { return m_recipients; }
    Counts counts() const;
    // Messages per minute since the job (re)started; 0 until one was sent.
    double ratePerMinute() const;
    // Estimated seconds left at that rate; -1 when unknown.
    qint64 secondsLeft() const;
    bool isBusy() const { return m_busy; }

    // The failed recipients of a job, queued again for a new job.
    static QList<SendJobRecipient> failedOnes(const QList<SendJobRecipient>& recipients);

signals:
    void changed();
    void statusChanged(SendJobRunner::Status status);
    void lookUpDone(int found);

private:
    void begin(qint64 id, const QString& text, QList<SendJobRecipient> recipients,
               const SendJobPacing& pacing);
    void step();
    QCoro::Task<> runBatch(QList<qsizetype> batch);
    // Looks `indices` up in their devices' logs; the ones found are marked sent. False when the log could not
    // be read.
    QCoro::Task<bool> findInLogs(QList<qsizetype> indices);
    void setRecipient(qsizetype index, SendJobRecipientState state, const QString& reason = {});
    void setStatus(Status status, const QString& reason = {});
    void scheduleStep(int delayMs);
    bool waitingToSend(const SendJobRecipient& r) const;
    void finishIfDone();

    SendJobGateway& m_gateway;
    SendJobJournal& m_journal;
    qint64 m_jobId = 0;
    QString m_text;
    QList<SendJobRecipient> m_recipients;
    QList<bool> m_needsCheck; // "sending" recipients whose request got no answer, to look up before resending
    SendJobPacing m_pacing;
    Status m_status = Status::Idle;
    QString m_pauseReason;
    bool m_busy = false;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qsizetype m_sentSinceStart = 0;
};
