/*
 * Stores sending jobs and their recipients in a per-account SQLite file, through a Qt SQL
 * connection whose name belongs to one journal object. open() must succeed first; until then
 * isOpen() is false, and the methods that touch the database return 0, nothing, true or an empty
 * list, or do nothing. createJob writes a job and all its recipient rows at once. Later recipient
 * changes queue in m_pending through record() and reach the table only in flush(), which
 * setStatus(), recipients() and the destructor call first so their own work comes after the queued
 * writes. Times are stored as UTC ISO text with milliseconds, and an invalid time as ''.
 */
#include "repositories/send_job_journal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <atomic>

namespace {

// Warnings and above show by default; only createJob's failures are logged here.
Q_LOGGING_CATEGORY(lcJournal, "tavri.sendjobs", QtWarningMsg)

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerDir =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// SQLite takes a null QString as NULL; the journal's text columns hold '' instead.
QString text(const QString& value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

// An invalid time becomes '', and timeOf reads that back as an invalid time, so an unset time
// survives the round trip.
QString isoOf(const QDateTime& time)
{
    return time.isValid() ? time.toUTC().toString(Qt::ISODateWithMs) : QStringLiteral("");
}

// A valid time is marked UTC, the zone isoOf wrote it in.
QDateTime timeOf(const QVariant& text)
{
    QDateTime time = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (time.isValid())
        time.setTimeSpec(Qt::UTC);
    return time;
}

// Columns are read by position, so their order must match kJobColumns below.
SendJobJournal::Job readJob(const QSqlQuery& query)
{
    SendJobJournal::Job job;
    job.id = query.value(0).toLongLong();
    job.text = query.value(1).toString();
    job.status = query.value(2).toString();
    job.reason = query.value(3).toString();
    job.createdAt = timeOf(query.value(4));
    job.pacing.batchSize = query.value(5).toInt();
    job.pacing.pauseMs = query.value(6).toInt();
    return job;
}

const QString kJobColumns = QStringLiteral("id, text, status, reason, created_at, batch_size, pause_ms");

} // namespace

SendJobJournal::SendJobJournal()
{
    // The counter is shared by all instances, so each journal gets its own name in Qt's global
    // connection registry and never replaces another journal's connection.
    static std::atomic<int> counter{0};
    m_connection = QStringLiteral("send-job-journal-%1").arg(++counter);
}

SendJobJournal::~SendJobJournal()
{
    // The connection exists only once open() has added it. Pending changes are written before it
    // closes, and the handle is fetched without reopening the database.
    if (QSqlDatabase::contains(m_connection)) {
        flush();
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

QString SendJobJournal::pathFor(const QString& account, const QString& serviceAddress)
{
    // The newline keeps pairs such as ("ab","c") and ("a","bc") apart. The first 24 hex digits (96
    // bits of the digest) name the file.
    const QByteArray key = account.toUtf8() + '\n' + serviceAddress.toUtf8();
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("send-jobs/jobs-") + hash + QStringLiteral(".sqlite"));
}

bool SendJobJournal::open(const QString& path, QString* error)
{
    // Every failure returns false and, when the caller gave a place for it, the reason.
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir) || !QFile::setPermissions(dir, kOwnerDir))
        return fail(QStringLiteral("Cannot create the folder %1").arg(dir));
    {
        // The file exists owner-only before SQLite writes a byte; its journal files take the same mode.
        QFile file(path);
        // Opening read-write creates an empty file when none exists and leaves an existing one
        // intact.
        if (!file.open(QIODevice::ReadWrite) || !file.setPermissions(kOwnerFile))
            return fail(QStringLiteral("Cannot create %1").arg(path));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open())
        return fail(db.lastError().text());
    m_path = path;
    QSqlQuery query(db);
    // WAL with synchronous=NORMAL, and a cache of about 32 MB (a negative size counts KiB). Both
    // tables are created only when absent, so reopening an existing journal keeps its data.
    for (const QString& statement :
         {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=NORMAL"),
          QStringLiteral("PRAGMA cache_size=-32000"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS jobs (id INTEGER PRIMARY KEY, text TEXT NOT NULL,"
                         " status TEXT NOT NULL, reason TEXT NOT NULL DEFAULT '', created_at TEXT NOT NULL,"
                         " batch_size INTEGER NOT NULL, pause_ms INTEGER NOT NULL)"),
          QStringLiteral(
              "CREATE TABLE IF NOT EXISTS recipients (job_id INTEGER NOT NULL, position INTEGER NOT NULL,"
              " number TEXT NOT NULL, text TEXT NOT NULL, device_id INTEGER NOT NULL,"
              " state TEXT NOT NULL, reason TEXT NOT NULL DEFAULT '', tries INTEGER NOT NULL DEFAULT 0,"
              " requested_at TEXT NOT NULL DEFAULT '', missing INTEGER NOT NULL DEFAULT 0,"
              " PRIMARY KEY (job_id, position)) WITHOUT ROWID")}) {
        if (!query.exec(statement))
            return fail(query.lastError().text());
    }
    // The WAL and shared-memory files appear once WAL mode is on. They are narrowed to owner-only
    // too, and a failure here does not fail open().
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFile::exists(path + suffix))
            QFile::setPermissions(path + suffix, kOwnerFile);
    return true;
}

bool SendJobJournal::isOpen() const
{
    // Both are checked because a connection whose database failed to open stays registered while
    // m_path stays empty.
    return !m_path.isEmpty() && QSqlDatabase::contains(m_connection);
}

qint64 SendJobJournal::createJob(const Job& job, const QList<SendJobRecipient>& recipients)
{
    if (!isOpen())
        return 0;
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    // The job and its recipients go in one transaction, so a failure at any step rolls back to no
    // job at all.
    if (!db.transaction()) {
        qCWarning(lcJournal) << "journal:" << db.lastError().text();
        return 0;
    }
    QSqlQuery insertJob(db);
    insertJob.prepare(
        QStringLiteral("INSERT INTO jobs (text, status, reason, created_at, batch_size, pause_ms)"
                       " VALUES (?, ?, ?, ?, ?, ?)"));
    insertJob.addBindValue(text(job.text));
    insertJob.addBindValue(job.status);
    insertJob.addBindValue(text(job.reason));
    // A job with no creation time is stamped with the current UTC time.
    insertJob.addBindValue(isoOf(job.createdAt.isValid() ? job.createdAt : QDateTime::currentDateTimeUtc()));
    insertJob.addBindValue(job.pacing.batchSize);
    insertJob.addBindValue(job.pacing.pauseMs);
    if (!insertJob.exec()) {
        qCWarning(lcJournal) << "journal:" << insertJob.lastError().text();
        db.rollback();
        return 0;
    }
    // The new job's id ties every recipient row to it.
    const qint64 id = insertJob.lastInsertId().toLongLong();
    // Many rows per statement: a statement's own cost, not SQLite's, dominates one row at a time.
    constexpr qsizetype kRowsPerInsert = 200;
    const QString head =
        QStringLiteral("INSERT INTO recipients (job_id, position, number, text, device_id, state,"
                       " reason, tries, requested_at, missing) VALUES ");
    const QString row = QStringLiteral("(?,?,?,?,?,?,?,?,?,?)");
    auto prepared = [&](QSqlQuery& query, qsizetype rows) {
        QString sql = head;
        for (qsizetype i = 0; i < rows; ++i)
            sql += (i ? QStringLiteral(",") : QString()) + row;
        return query.prepare(sql);
    };
    // full holds the 200-row statement, prepared once and reused; rest is prepared only for the
    // one shorter batch at the end. With 450 recipients, two batches of 200 go through full, then
    // 50 through rest.
    QSqlQuery full(db);
    QSqlQuery rest(db);
    if (recipients.size() >= kRowsPerInsert && !prepared(full, kRowsPerInsert)) {
        db.rollback();
        return 0;
    }
    for (qsizetype first = 0; first < recipients.size(); first += kRowsPerInsert) {
        const qsizetype rows = qMin(kRowsPerInsert, recipients.size() - first);
        QSqlQuery& insert = rows == kRowsPerInsert ? full : rest;
        if (rows != kRowsPerInsert && !prepared(rest, rows)) {
            db.rollback();
            return 0;
        }
        // Placeholders are numbered from 0 within each statement, 10 per row, so the 200-row
        // statement binds 0 to 1999.
        int column = 0;
        for (qsizetype i = first; i < first + rows; ++i) {
            const SendJobRecipient& r = recipients.at(i);
            insert.bindValue(column++, id);
            // The position is the recipient's index in the list, the same index record() and
            // flush() use to find the row.
            insert.bindValue(column++, qint64(i));
            insert.bindValue(column++, text(r.number));
            insert.bindValue(column++, text(r.text));
            insert.bindValue(column++, r.deviceId);
            insert.bindValue(column++, sendJobStateName(r.state));
            insert.bindValue(column++, text(r.reason));
            insert.bindValue(column++, r.tries);
            insert.bindValue(column++, isoOf(r.requestedAt));
            insert.bindValue(column++, r.missingValue ? 1 : 0);
        }
        if (!insert.exec()) {
            qCWarning(lcJournal) << "journal:" << insert.lastError().text();
            db.rollback();
            return 0;
        }
    }
    // An empty recipient list skips the loop and commits the job alone.
    return db.commit() ? id : 0;
}

void SendJobJournal::setStatus(qint64 jobId, const QString& status, const QString& reason)
{
    if (!isOpen())
        return;
    // Queued recipient changes are written first, so they land before the job's new status.
    flush();
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("UPDATE jobs SET status = ?, reason = ? WHERE id = ?"));
    query.addBindValue(status);
    query.addBindValue(text(reason));
    query.addBindValue(jobId);
    query.exec();
}

void SendJobJournal::record(qint64 jobId, qsizetype index, const SendJobRecipient& recipient)
{
    // This only queues the change, even with no database open; nothing is written until flush().
    m_pending.append(Change{jobId, index, sendJobStateName(recipient.state), recipient.reason,
                            recipient.tries, recipient.requestedAt});
}

bool SendJobJournal::flush()
{
    // With nothing queued, or with no database, it reports success; in the second case the queue
    // stays.
    if (m_pending.isEmpty() || !isOpen())
        return true;
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    if (!db.transaction())
        return false;
    QSqlQuery update(db);
    // Only the fields that change are updated; number, text, device and missing are fixed when the
    // job is created.
    update.prepare(QStringLiteral("UPDATE recipients SET state = ?, reason = ?, tries = ?, requested_at = ?"
                                  " WHERE job_id = ? AND position = ?"));
    for (const Change& change : std::as_const(m_pending)) {
        update.bindValue(0, change.state);
        update.bindValue(1, text(change.reason));
        update.bindValue(2, change.tries);
        update.bindValue(3, isoOf(change.requestedAt));
        update.bindValue(4, change.jobId);
        update.bindValue(5, qint64(change.index));
        // On any failure the whole batch is rolled back and m_pending is kept, so the next flush
        // retries every change.
        if (!update.exec()) {
            db.rollback();
            return false;
        }
    }
    if (!db.commit())
        return false;
    // The queue is cleared only after a successful commit.
    m_pending.clear();
    return true;
}

QList<SendJobJournal::Job> SendJobJournal::unfinishedJobs()
{
    QList<Job> jobs;
    if (!isOpen())
        return jobs;
    QSqlQuery query(QSqlDatabase::database(m_connection));
    // Ordering by id, which is assigned on insert, puts the oldest job first. Job rows are not
    // touched by the queue, so no flush is needed here.
    query.exec(QStringLiteral("SELECT ") + kJobColumns +
               QStringLiteral(" FROM jobs WHERE status IN ('running', 'paused') ORDER BY id"));
    while (query.next())
        jobs.append(readJob(query));
    return jobs;
}

std::optional<SendJobJournal::Job> SendJobJournal::job(qint64 jobId)
{
    if (!isOpen())
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.prepare(QStringLiteral("SELECT ") + kJobColumns + QStringLiteral(" FROM jobs WHERE id = ?"));
    query.addBindValue(jobId);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return readJob(query);
}

QList<SendJobRecipient> SendJobJournal::recipients(qint64 jobId)
{
    QList<SendJobRecipient> list;
    if (!isOpen())
        return list;
    // Queued changes are written first so the list reflects them.
    flush();
    QSqlQuery query(QSqlDatabase::database(m_connection));
    // Rows are read once in order, so Qt need not keep the ones already read.
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT number, text, device_id, state, reason, tries, requested_at, missing"
                                 " FROM recipients WHERE job_id = ? ORDER BY position"));
    query.addBindValue(jobId);
    query.exec();
    while (query.next()) {
        SendJobRecipient r;
        r.number = query.value(0).toString();
        r.text = query.value(1).toString();
        r.deviceId = query.value(2).toLongLong();
        r.state = sendJobStateFromName(query.value(3).toString());
        r.reason = query.value(4).toString();
        r.tries = query.value(5).toInt();
        r.requestedAt = timeOf(query.value(6));
        r.missingValue = query.value(7).toInt() != 0;
        list.append(std::move(r));
    }
    return list;
}

void SendJobJournal::discard(qint64 jobId)
{
    if (!isOpen())
        return;
    // Queued changes of this job are dropped so no later flush updates its deleted rows.
    m_pending.removeIf([jobId](const Change& change) { return change.jobId == jobId; });
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    db.transaction();
    QSqlQuery query(db);
    // Recipients and job are deleted in the same transaction.
    query.prepare(QStringLiteral("DELETE FROM recipients WHERE job_id = ?"));
    query.addBindValue(jobId);
    query.exec();
    query.prepare(QStringLiteral("DELETE FROM jobs WHERE id = ?"));
    query.addBindValue(jobId);
    query.exec();
    db.commit();
}
