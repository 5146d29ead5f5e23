#pragma once

#include "models/send_job_pacing.h"
#include "models/send_job_recipient.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The on-disk record of sending jobs, one SQLite database per account and service address, readable by
// its owner only (the directory 0700, the files 0600). A job and all its recipients are written in one
// transaction before its first request; later changes of a recipient are collected by record() and
// written together by flush(), one transaction for many outcomes.
class SendJobJournal
{
public:
    struct Job
    {
        qint64 id = 0;
        QString text;   // the text as written, placeholders and all
        QString status; // "running", "paused", "cancelled", "finished"
        QString reason; // why it paused (the service's words)
        QDateTime createdAt;
        SendJobPacing pacing;
    };

    SendJobJournal();
    ~SendJobJournal();
    SendJobJournal(const SendJobJournal&) = delete;
    SendJobJournal& operator=(const SendJobJournal&) = delete;

    // <app data>/send-jobs/jobs-<hash>.sqlite, the hash taken over the account and the service address.
    static QString pathFor(const QString& account, const QString& serviceAddress);

    // Opens (creating it and its directory owner-only) the database at path.
    bool open(const QString& path, QString* error = nullptr);
    bool isOpen() const;
    QString path() const { return m_path; }

    // Writes the job and its recipients; the job's new id, 0 on failure.
    qint64 createJob(const Job& job, const QList<SendJobRecipient>& recipients);
    void setStatus(qint64 jobId, const QString& status, const QString& reason = {});
    // Notes the recipient's state (at `index` in the job's list) for the next flush().
    void record(qint64 jobId, qsizetype index, const SendJobRecipient& recipient);
    // Writes what record() collected, in one transaction.
    bool flush();
    qsizetype pending() const { return m_pending.size(); }

    // Jobs neither finished nor cancelled nor discarded, oldest first.
    QList<Job> unfinishedJobs();
    std::optional<Job> job(qint64 jobId);
    QList<SendJobRecipient> recipients(qint64 jobId);
    // Forgets the job and its recipients.
    void discard(qint64 jobId);

private:
    struct Change
    {
        qint64 jobId;
        qsizetype index;
        QString state;
        QString reason;
        int tries;
        QDateTime requestedAt;
    };

    QString m_connection;
    QString m_path;
    QList<Change> m_pending;
};
