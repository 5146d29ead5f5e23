#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The simulator's storage: one SQLite file, the schema, and small helpers that run a
// statement with bound positional parameters ("?") and return rows as maps keyed by
// column name. No statement is ever built from request text.
class SimDatabase
{
public:
    SimDatabase();
    ~SimDatabase();
    SimDatabase(const SimDatabase&) = delete;
    SimDatabase& operator=(const SimDatabase&) = delete;

    bool open(const QString& filePath, QString* error);
    bool hasAccounts() const;

    QList<QVariantMap> select(const QString& sql, const QVariantList& args = {}) const;
    std::optional<QVariantMap> selectOne(const QString& sql, const QVariantList& args = {}) const;
    QVariant scalar(const QString& sql, const QVariantList& args = {}) const;
    qint64 insert(const QString& sql, const QVariantList& args = {});
    int exec(const QString& sql, const QVariantList& args = {});

    bool transaction();
    bool commit();

private:
    void createSchema();
    void createPlans();

    QString m_connectionName;
    QSqlDatabase m_db;
};
