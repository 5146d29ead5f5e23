/*
 * Keeps the journal of import runs in an SQLite database, reached through a QSqlDatabase
 * connection named for this object alone. open() must succeed first; until then run() and
 * entries() return nothing and statements fail. record() appends row outcomes to an in-memory
 * queue. entries() lays that queue over the stored rows, and flush() writes it in one transaction;
 * finishRun() and the destructor flush first. startRun() drops a hash's earlier rows, both queued
 * and stored, and resets its run.
 */
#include "repositories/import_journal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

Q_LOGGING_CATEGORY(lcImportJournal, "tavri.import.journal", QtWarningMsg)

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerDir =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString outcomeName(ImportRowOutcome outcome)
{
    switch (outcome) {
    case ImportRowOutcome::Sending:
        return QStringLiteral("sending");
    case ImportRowOutcome::Created:
        return QStringLiteral("created");
    case ImportRowOutcome::Updated:
        return QStringLiteral("updated");
    case ImportRowOutcome::Failed:
        return QStringLiteral("failed");
    }
    return QStringLiteral("sending");
}

// Text that matches no known name reads as Sending, the outcome that leaves the row's fate
// unknown.
ImportRowOutcome outcomeFrom(const QString& name)
{
    if (name == QLatin1String("created"))
        return ImportRowOutcome::Created;
    if (name == QLatin1String("updated"))
        return ImportRowOutcome::Updated;
    if (name == QLatin1String("failed"))
        return ImportRowOutcome::Failed;
    return ImportRowOutcome::Sending;
}

// A null QVariant typed as qint64 binds as SQL NULL, so a missing id is stored as NULL rather than
// as 0.
QVariant optionalId(const std::optional<qint64>& id)
{
    return id ? QVariant(*id) : QVariant(QMetaType::fromType<qint64>());
}

} // namespace

QString ImportJournal::pathFor(const QString& account, const QString& serviceAddress)
{
    // The newline keeps the two parts apart: account ab at address c and account a at address bc
    // give different keys, unless a part itself holds a newline. The hex digest makes a
    // 64-character file name.
    const QByteArray key = (account + QLatin1Char('\n') + serviceAddress).toUtf8();
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex());
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/import-journals/") + name + QStringLiteral(".sqlite");
}

// The connection name is unique to this object, so several journals, even on the same file, never
// share a QSqlDatabase connection.
ImportJournal::ImportJournal(QString path)
    : m_path(std::move(path)),
      m_connection(QStringLiteral("import-journal-") + QUuid::createUuid().toString())
{
}

ImportJournal::~ImportJournal()
{
    if (m_open) {
        // Queued outcomes are written before the connection closes; a failed flush here is only
        // logged.
        flush();
        QSqlDatabase::database(m_connection, false).close();
    }
    // Removed even when open() added the connection and then failed, or was never called.
    QSqlDatabase::removeDatabase(m_connection);
}

bool ImportJournal::fail(const QString& what, const QString& detail)
{
    // Keeps the last error for error() and returns false, so callers can end with return
    // fail(...).
    m_error = what + QStringLiteral(": ") + detail;
    qCWarning(lcImportJournal).noquote() << m_error;
    return false;
}

bool ImportJournal::open()
{
    const QFileInfo info(m_path);
    QDir dir = info.absoluteDir();
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath()))
        return fail(QStringLiteral("Could not create the import journal's folder"), dir.absolutePath());
    QFile::setPermissions(dir.absolutePath(), kOwnerDir);
    if (!info.exists()) {
        // Created empty and owner-only before SQLite writes anything in it.
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("Could not create the import journal"), file.errorString());
        file.close();
    }
    QFile::setPermissions(m_path, kOwnerFile);

    // The connection is added only once the file exists, so SQLite opens the owner-only file
    // instead of creating one of its own.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    if (!db.open())
        return fail(QStringLiteral("Could not open the import journal"), db.lastError().text());
    // Set before the statements below, because exec refuses to run on a closed journal; cleared
    // again if any of them fails.
    m_open = true;
    // With TRUNCATE, each commit empties the rollback journal instead of deleting it. Rows are
    // keyed by hash and line, so a later outcome for the same line replaces the earlier one.
    const bool ok =
        exec(QStringLiteral("PRAGMA journal_mode=TRUNCATE"), {}) &&
        exec(QStringLiteral(
                 "CREATE TABLE IF NOT EXISTS runs (hash BLOB PRIMARY KEY, file_name TEXT NOT NULL,"
                 " finished INTEGER NOT NULL DEFAULT 0, campaign_pending INTEGER NOT NULL DEFAULT 0,"
                 " campaign_id INTEGER)"),
             {}) &&
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS rows (hash BLOB NOT NULL, line INTEGER NOT NULL,"
                            " outcome TEXT NOT NULL, client_id INTEGER, reason TEXT NOT NULL DEFAULT '',"
                            " PRIMARY KEY (hash, line))"),
             {});
    // SQLite's side files (rollback journal) take the database file's permissions; the file itself is 0600.
    QFile::setPermissions(m_path, kOwnerFile);
    if (!ok)
        m_open = false;
    return ok;
}

bool ImportJournal::exec(const QString& sql, const QVariantList& values)
{
    if (!m_open)
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return fail(QStringLiteral("Import journal"), query.lastError().text());
    return true;
}

std::optional<ImportJournal::Run> ImportJournal::run(const QByteArray& hash) const
{
    if (!m_open)
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(
        QStringLiteral("SELECT file_name, finished, campaign_pending, campaign_id FROM runs WHERE hash = ?"));
    query.addBindValue(hash);
    // A failed query and a hash with no run both give no run.
    if (!query.exec() || !query.next())
        return std::nullopt;
    Run run;
    run.fileName = query.value(0).toString();
    run.finished = query.value(1).toInt() != 0;
    run.campaignPending = query.value(2).toInt() != 0;
    if (!query.value(3).isNull())
        run.campaignId = query.value(3).toLongLong();
    return run;
}

QHash<int, ImportJournal::Entry> ImportJournal::entries(const QByteArray& hash) const
{
    QHash<int, Entry> out;
    if (!m_open)
        return out;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("SELECT line, outcome, client_id, reason FROM rows WHERE hash = ?"));
    query.addBindValue(hash);
    if (!query.exec())
        return out;
    while (query.next()) {
        Entry entry;
        entry.outcome = outcomeFrom(query.value(1).toString());
        if (!query.value(2).isNull())
            entry.clientId = query.value(2).toLongLong();
        entry.reason = query.value(3).toString();
        out.insert(query.value(0).toInt(), entry);
    }
    // Outcomes still queued are newer than the table.
    for (const Queued& queued : m_queue)
        if (queued.hash == hash)
            out.insert(queued.line, queued.entry);
    return out;
}

bool ImportJournal::startRun(const QByteArray& hash, const QString& fileName)
{
    // The old run's queued outcomes are dropped first, even when the statements below fail.
    m_queue.removeIf([&](const Queued& q) { return q.hash == hash; });
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Deleting the rows and resetting the run share one transaction, so a failure leaves the
    // previous run's records as they were.
    if (!m_open || !db.transaction())
        return false;
    // INSERT OR REPLACE also resets finished and both campaign columns of an earlier run with this
    // hash.
    const bool ok =
        exec(QStringLiteral("DELETE FROM rows WHERE hash = ?"), {hash}) &&
        exec(QStringLiteral("INSERT OR REPLACE INTO runs (hash, file_name, finished, campaign_pending,"
                            " campaign_id) VALUES (?, ?, 0, 0, NULL)"),
             {hash, fileName});
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

bool ImportJournal::setCampaign(const QByteArray& hash, bool pending, std::optional<qint64> campaignId)
{
    return exec(QStringLiteral("UPDATE runs SET campaign_pending = ?, campaign_id = ? WHERE hash = ?"),
                {pending ? 1 : 0, optionalId(campaignId), hash});
}

bool ImportJournal::finishRun(const QByteArray& hash)
{
    // Rows are written before the run is marked finished; when the flush fails, the run stays
    // unfinished.
    return flush() && exec(QStringLiteral("UPDATE runs SET finished = 1 WHERE hash = ?"), {hash});
}

void ImportJournal::record(const QByteArray& hash, int line, const Entry& entry)
{
    // Appends even when the line is already queued; the later entry wins in both entries() and
    // flush().
    m_queue.append({hash, line, entry});
}

bool ImportJournal::flush()
{
    if (m_queue.isEmpty())
        return true;
    // With outcomes queued but the journal closed, it returns false with no error text and keeps
    // the queue.
    if (!m_open)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction())
        return fail(QStringLiteral("Import journal"), db.lastError().text());
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO rows (hash, line, outcome, client_id, reason) VALUES (?, ?, ?, ?, ?)"));
    for (const Queued& queued : std::as_const(m_queue)) {
        query.addBindValue(queued.hash);
        query.addBindValue(queued.line);
        query.addBindValue(outcomeName(queued.entry.outcome));
        query.addBindValue(optionalId(queued.entry.clientId));
        query.addBindValue(queued.entry.reason);
        // The first failing row rolls back the whole transaction and keeps the queue, so the next
        // flush writes every outcome again.
        if (!query.exec()) {
            const QString detail = query.lastError().text();
            db.rollback();
            return fail(QStringLiteral("Import journal"), detail);
        }
    }
    if (!db.commit())
        return fail(QStringLiteral("Import journal"), db.lastError().text());
    m_queue.clear();
    // Counts only flushes that committed something; an empty queue returns before this point.
    ++m_transactions;
    return true;
}
