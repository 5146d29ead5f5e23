/*
 * Wraps one named Qt SQLite connection: open creates the file, turns on foreign keys and
 * write-ahead logging, creates any missing tables and indexes and inserts the four plans, and the
 * query helpers prepare a statement, bind the arguments to its placeholders and run it. Failures
 * are logged under lcSim and turned into a neutral value (an empty list, an invalid QVariant, 0 or
 * -1) instead of an error the caller must handle.
 */
#include "sim_database.h"

#include "sim_logging.h"
#include "sim_time.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace {

// Each statement uses IF NOT EXISTS, so opening an existing file leaves its tables and data as
// they are. Users and otps compare e-mails without case, and ON DELETE CASCADE means deleting a
// user removes its rows in every table that references users, and through campaigns and clients
// their campaign_clients rows.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS users ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
    " email TEXT NOT NULL UNIQUE COLLATE NOCASE, password_hash TEXT NOT NULL,"
    " user_type TEXT NOT NULL DEFAULT 'user', phone TEXT, address TEXT, website TEXT,"
    " is_premium INTEGER NOT NULL DEFAULT 0, plan_type TEXT NOT NULL DEFAULT 'free',"
    " is_verified INTEGER NOT NULL DEFAULT 0, is_suspended INTEGER NOT NULL DEFAULT 0,"
    " premium_expires_at TEXT, image TEXT, webhook_token TEXT UNIQUE,"
    " aws_tenant_name TEXT, aws_configuration_set TEXT,"
    " created_at TEXT NOT NULL, updated_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS tokens ("
    " token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " created_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS otps ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, email TEXT NOT NULL COLLATE NOCASE, purpose TEXT NOT NULL,"
    " code TEXT NOT NULL, expires_at TEXT NOT NULL, attempts INTEGER NOT NULL DEFAULT 0,"
    " used INTEGER NOT NULL DEFAULT 0, created_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS plans ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, plan_type TEXT NOT NULL UNIQUE, price REAL NOT NULL,"
    " sms_limit INTEGER NOT NULL, email_limit INTEGER NOT NULL, campaign_limit INTEGER NOT NULL,"
    " device_limit INTEGER NOT NULL, short_url_limit INTEGER NOT NULL,"
    " created_at TEXT NOT NULL, updated_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS clients ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " name TEXT NOT NULL, mobile TEXT NOT NULL, email TEXT, city TEXT, dob TEXT,"
    " created_at TEXT NOT NULL, updated_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS campaigns ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " name TEXT NOT NULL, created_at TEXT NOT NULL, updated_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS campaign_clients ("
    " campaign_id INTEGER NOT NULL REFERENCES campaigns(id) ON DELETE CASCADE,"
    " client_id INTEGER NOT NULL REFERENCES clients(id) ON DELETE CASCADE,"
    " position INTEGER NOT NULL, PRIMARY KEY (campaign_id, client_id))",
    "CREATE TABLE IF NOT EXISTS devices ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " name TEXT NOT NULL, api_key TEXT NOT NULL UNIQUE, is_active INTEGER NOT NULL DEFAULT 1,"
    " last_seen TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS messages ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " device_id INTEGER NOT NULL REFERENCES devices(id) ON DELETE CASCADE,"
    " address TEXT NOT NULL, body TEXT NOT NULL, type TEXT NOT NULL, status TEXT NOT NULL,"
    " sent_at TEXT, delivered_at TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS messages_device ON messages(device_id, id)",
    "CREATE INDEX IF NOT EXISTS messages_status ON messages(status)",
    "CREATE TABLE IF NOT EXISTS templates ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " type TEXT NOT NULL, name TEXT NOT NULL, slug TEXT NOT NULL, message TEXT NOT NULL,"
    " subject TEXT, html_body TEXT, aws_template_name TEXT,"
    " created_at TEXT NOT NULL, updated_at TEXT NOT NULL, UNIQUE (user_id, slug))",
    "CREATE TABLE IF NOT EXISTS received_emails ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " message_id TEXT, from_email TEXT, from_name TEXT, to_email TEXT NOT NULL, to_name TEXT,"
    " subject TEXT NOT NULL, body_text TEXT, body_html TEXT, is_read INTEGER NOT NULL DEFAULT 0,"
    " received_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sent_emails ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " message_id TEXT, from_email TEXT, from_name TEXT, to_email TEXT NOT NULL, to_name TEXT,"
    " subject TEXT NOT NULL, body_text TEXT, body_html TEXT, sent_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS short_urls ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
    " short_code TEXT NOT NULL UNIQUE, original_url TEXT NOT NULL, title TEXT,"
    " clicks INTEGER NOT NULL DEFAULT 0, expires_at TEXT, created_at TEXT NOT NULL, updated_at TEXT NOT "
    "NULL)",
};

// One row of the plans table; the five counts go into sms_limit, email_limit, campaign_limit,
// device_limit and short_url_limit in that order.
struct PlanRow
{
    const char* type;
    double price;
    int sms, email, campaigns, devices, shortUrls;
};

// The four plans of the service; -1 means unlimited.
const PlanRow kPlans[] = {
    {"free", 0.0, 50, 50, 3, 1, 3},
    {"premium", 5.0, -1, 100, 10, 5, 10},
    {"premium_plus", 10.0, -1, 500, -1, -1, 50},
    {"custom", 0.0, -1, -1, -1, -1, -1},
};

// Binding is positional: the n-th argument fills the n-th "?", so argument lists must follow the
// placeholder order exactly.
void bindAll(QSqlQuery& query, const QVariantList& args)
{
    for (const QVariant& arg : args)
        query.addBindValue(arg);
}

} // namespace

// The UUID makes each instance's connection name unique, since QSqlDatabase keeps connections in a
// process-wide registry by name and adding one under an existing name replaces it.
SimDatabase::SimDatabase()
    : m_connectionName(QStringLiteral("tavri-sim-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

SimDatabase::~SimDatabase()
{
    if (m_db.isOpen())
        m_db.close();
    // removeDatabase expects no QSqlDatabase copy to still refer to the connection, so the
    // member's handle is released first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool SimDatabase::open(const QString& filePath, QString* error)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(filePath);
    if (!m_db.open()) {
        if (error)
            *error = m_db.lastError().text();
        return false;
    }
    // SQLite enforces the schema's REFERENCES and ON DELETE CASCADE only with foreign_keys on, and
    // the setting is per connection, so it is set on every open.
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // WAL mode keeps the journal in the -wal and -shm files next to the database, which SimApp
    // removes and restricts together with it.
    exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    createSchema();
    // Plans come after the schema because they need the plans table.
    createPlans();
    return true;
}

void SimDatabase::createSchema()
{
    for (const char* statement : kSchema)
        exec(QString::fromLatin1(statement));
}

void SimDatabase::createPlans()
{
    const QString now = SimTime::nowIso();
    for (const PlanRow& plan : kPlans) {
        // INSERT OR IGNORE against the UNIQUE plan_type keeps existing plan rows, including edited
        // prices or limits, on every later open.
        exec(QStringLiteral(
                 "INSERT OR IGNORE INTO plans (plan_type, price, sms_limit, email_limit, campaign_limit,"
                 " device_limit, short_url_limit, created_at, updated_at) VALUES (?,?,?,?,?,?,?,?,?)"),
             {QString::fromLatin1(plan.type), plan.price, plan.sms, plan.email, plan.campaigns, plan.devices,
              plan.shortUrls, now, now});
    }
}

bool SimDatabase::hasAccounts() const
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toLongLong() > 0;
}

QList<QVariantMap> SimDatabase::select(const QString& sql, const QVariantList& args) const
{
    QSqlQuery query(m_db);
    // Forward-only mode suits the single pass over the result below.
    query.setForwardOnly(true);
    QList<QVariantMap> rows;
    if (!query.prepare(sql)) {
        qCWarning(lcSim) << "prepare failed:" << query.lastError().text();
        return rows;
    }
    bindAll(query, args);
    if (!query.exec()) {
        qCWarning(lcSim) << "query failed:" << query.lastError().text();
        return rows;
    }
    while (query.next()) {
        // Each row becomes a map from column name to value; columns sharing a name in a join keep
        // only one value, the later one.
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), query.value(i));
        rows.append(row);
    }
    return rows;
}

std::optional<QVariantMap> SimDatabase::selectOne(const QString& sql, const QVariantList& args) const
{
    // Runs the full select and keeps the first row, so the SQL should limit itself to one row when
    // more could match; no row and a failed query both give nullopt.
    const QList<QVariantMap> rows = select(sql, args);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QVariant SimDatabase::scalar(const QString& sql, const QVariantList& args) const
{
    QSqlQuery query(m_db);
    if (!query.prepare(sql)) {
        qCWarning(lcSim) << "prepare failed:" << query.lastError().text();
        return {};
    }
    bindAll(query, args);
    // An empty result and a failed query both give an invalid QVariant, which toLongLong reads as
    // 0, so COUNT checks treat a failure as none found.
    if (!query.exec() || !query.next())
        return {};
    return query.value(0);
}

qint64 SimDatabase::insert(const QString& sql, const QVariantList& args)
{
    QSqlQuery query(m_db);
    if (!query.prepare(sql)) {
        qCWarning(lcSim) << "prepare failed:" << query.lastError().text();
        return 0;
    }
    bindAll(query, args);
    if (!query.exec()) {
        qCWarning(lcSim) << "insert failed:" << query.lastError().text();
        return 0;
    }
    // The row id SQLite assigned; the 0 returned on failure is never an AUTOINCREMENT id, since
    // those start at 1.
    return query.lastInsertId().toLongLong();
}

int SimDatabase::exec(const QString& sql, const QVariantList& args)
{
    QSqlQuery query(m_db);
    if (!query.prepare(sql)) {
        qCWarning(lcSim) << "prepare failed:" << query.lastError().text();
        return -1;
    }
    bindAll(query, args);
    if (!query.exec()) {
        qCWarning(lcSim) << "statement failed:" << query.lastError().text();
        return -1;
    }
    // Number of rows the statement changed, so a DELETE that matched nothing gives 0 and callers
    // can tell it from the -1 of a failed statement.
    return query.numRowsAffected();
}

bool SimDatabase::transaction()
{
    return m_db.transaction();
}

bool SimDatabase::commit()
{
    return m_db.commit();
}
