#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// What became of one row of an import, as recorded on this machine.
enum class ImportRowOutcome
{
    Sending, // its request left and no answer was recorded: the app may have stopped meanwhile
    Created,
    Updated,
    Failed,
};

// The journal of import runs on this machine: one SQLite database per account and service address in the
// application's data directory (directory 0700, file 0600). A run is keyed by the imported file's content
// hash and records each row's outcome as it arrives, so that a run stopped by a crash or a cancel continues
// without sending a row twice. Outcomes are queued and written together in one transaction by flush().
class ImportJournal
{
public:
    struct Entry
    {
        ImportRowOutcome outcome = ImportRowOutcome::Sending;
        std::optional<qint64> clientId;
        QString reason;

        bool operator==(const Entry&) const = default;
    };

    struct Run
    {
        QString fileName;
        bool finished = false;
        bool campaignPending = false;     // the new campaign's request left without a recorded answer
        std::optional<qint64> campaignId; // the new campaign created for this run
    };

    // The database of one account at one service address: <data dir>/import-journals/<sha256>.sqlite.
    static QString pathFor(const QString& account, const QString& serviceAddress);

    explicit ImportJournal(QString path);
    ~ImportJournal();
    ImportJournal(const ImportJournal&) = delete;
    ImportJournal& operator=(const ImportJournal&) = delete;

    // Creates the directory and the file owner-only and the tables; false (see error()) when it cannot.
    bool open();
    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    QString path() const { return m_path; }

    std::optional<Run> run(const QByteArray& hash) const;
    QHash<int, Entry> entries(const QByteArray& hash) const; // by the row's line
    // A new run for hash: whatever was recorded for it before is dropped.
    bool startRun(const QByteArray& hash, const QString& fileName);
    bool setCampaign(const QByteArray& hash, bool pending, std::optional<qint64> campaignId);
    bool finishRun(const QByteArray& hash);

    // Queues one row's outcome (replacing an earlier one for the line); flush() writes the queue.
    void record(const QByteArray& hash, int line, const Entry& entry);
    // Writes every queued outcome in one transaction; false when it failed (the queue is kept).
    bool flush();
    qsizetype queued() const { return m_queue.size(); }
    int transactions() const { return m_transactions; } // how many flushes wrote something (for tests)

private:
    struct Queued
    {
        QByteArray hash;
        int line;
        Entry entry;
    };

    bool exec(const QString& sql, const QVariantList& values);
    bool fail(const QString& what, const QString& detail);

    QString m_path;
    QString m_connection;
    QList<Queued> m_queue;
    QString m_error;
    bool m_open = false;
    int m_transactions = 0;
};
