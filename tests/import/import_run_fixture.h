/*
 * Hand-built import rows and plans, plus a fixture that runs a simulator process and gives tests
 * an import run cubit against it. Call start() first: it checks that the simulator is running,
 * creates an account and waits until its token is saved. Only after that do cubit(),
 * serviceClients(), addClient() and addCampaign() act as that account. Each cubit gets the
 * session's clients and campaigns repositories and a journal over a file in the fixture's
 * temporary folder. waitFinished() pumps the event loop until a cubit reaches its Finished phase.
 */
#pragma once

// Plans and a signed-in session for the import run tests, over a private tavri-sim.

#include "blocs/import/import_row.h"
#include "blocs/import/import_run_cubit.h"
#include "repositories/import_journal.h"
#include "support/repository_session.h"
#include "support/sim_process.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A mobile in E.164 for the n-th row of a test file.
inline QString testMobile(int n)
{
    // The row number is zero-padded to seven digits, so n = 42 gives "+61410000042" and each n
    // gives a distinct mobile.
    return QStringLiteral("+6141%1").arg(n, 7, 10, QLatin1Char('0'));
}

// Three cells to match the three-column header that planOf sets, with the city cell left empty.
inline ImportRow createRow(int line, const QString& name, const QString& mobile)
{
    ImportRow row;
    row.line = line;
    row.cells = {name, mobile, QString()};
    row.details.name = name;
    row.details.mobile = mobile;
    row.action = ImportRowAction::Create;
    return row;
}

// Only the raw cells, action and problem text are set, so details stay empty as for a row that was
// not read into a client.
inline ImportRow skippedRow(int line, ImportRowAction action, const QStringList& cells,
                            const QString& problem)
{
    ImportRow row;
    row.line = line;
    row.cells = cells;
    row.action = action;
    row.problem = problem;
    return row;
}

inline ImportPlan planOf(const QString& fileName, QList<ImportRow> rows)
{
    ImportPlan plan;
    plan.fileName = fileName;
    plan.header = {QStringLiteral("Name"), QStringLiteral("Mobile"), QStringLiteral("City")};
    plan.rows = std::move(rows);
    // The hash covers the file name and every row's comma-joined cells, each followed by a
    // newline. Plans with the same name and cells get the same hash, and a change to either gives
    // a different one.
    QByteArray content = fileName.toUtf8();
    for (const ImportRow& row : std::as_const(plan.rows))
        content += row.cells.join(QLatin1Char(',')).toUtf8() + '\n';
    plan.contentHash = QCryptographicHash::hash(content, QCryptographicHash::Sha256);
    return plan;
}

// A signed-in account on a private simulator, with the repositories and a journal file of its own.
struct ImportRunFixture
{
    // sim is declared before session, so it is already constructed when sim.host() is called here;
    // moving session above sim would read an unbuilt member.
    ImportRunFixture() : session(sim.host()) {}

    bool start()
    {
        // Returns false when the simulator did not start, so callers can stop before any request.
        if (!sim.isRunning())
            return false;
        account = sim.createAccount();
        // The token save is awaited so later repository calls already run as this account.
        awaitTask(session.local.saveToken(account.token));
        return true;
    }

    std::unique_ptr<ImportJournal> journal() const
    {
        // Every call opens a new journal on the same file, so all cubits made by one fixture share
        // one journal file.
        auto journal = std::make_unique<ImportJournal>(dir.filePath(QStringLiteral("journal.sqlite")));
        journal->open();
        return journal;
    }

    std::unique_ptr<ImportRunCubit> cubit(const ImportPlan& plan)
    {
        return std::make_unique<ImportRunCubit>(session.clients, session.campaigns, journal(), plan);
    }

    QJsonArray serviceClients()
    {
        return sim.request("GET", QStringLiteral("clients"), {}, account.token).data().toArray();
    }

    qint64 addClient(const QString& name, const QString& mobile)
    {
        QJsonObject body{{QStringLiteral("name"), name}, {QStringLiteral("mobile"), mobile}};
        // Reads "id" from the created object; a reply without it yields 0 from toInteger.
        return sim.request("POST", QStringLiteral("clients"), body, account.token)
            .data()
            .toObject()
            .value(QStringLiteral("id"))
            .toInteger();
    }

    qint64 addCampaign(const QString& name)
    {
        QJsonObject body{{QStringLiteral("name"), name}};
        return sim.request("POST", QStringLiteral("campaigns"), body, account.token)
            .data()
            .toObject()
            .value(QStringLiteral("id"))
            .toInteger();
    }

    SimProcess sim;
    SimProcess::Account account;
    RepositorySession session;
    QTemporaryDir dir;
};

// Processes events in slices of up to 50 ms until the phase is Finished or the default 120 s runs
// out. The return value tells the two apart.
inline bool waitFinished(ImportRunCubit& cubit, int timeoutMs = 120000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (cubit.state().phase != ImportRunState::Phase::Finished && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return cubit.state().phase == ImportRunState::Phase::Finished;
}
