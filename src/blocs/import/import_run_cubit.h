#pragma once

#include "blocs/import/import_row.h"
#include "blocs/import/import_run_state.h"
#include "core/cubit.h"
#include "repositories/import_journal.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <qcorotask.h>

#include <memory>

class CampaignRepository;
class ClientRepository;

// Runs an import plan against the service: the new campaign first, then at most kMaxInFlight client requests
// at a time (Create rows create, Update rows send only their changes), then the imported clients are added to
// the plan's campaigns with one read and one update per campaign. Every outcome goes to the journal as it
// arrives, so a run of the same file (same content hash) continues where it stopped and never sends a row
// twice: a create that was in flight when the app stopped is looked up in the service's clients by mobile.
class ImportRunCubit : public Cubit<ImportRunState>
{
    Q_OBJECT
public:
    static constexpr int kMaxInFlight = 4;
    static constexpr int kMarkAhead = 32;     // rows marked "sending" on disk in one transaction
    static constexpr int kFlushDelayMs = 100; // outcomes arriving within this are written together

    // A row the import did not bring in, with why (refused by the service, or an error found in the file).
    struct FailedRow
    {
        ImportRow row;
        QString reason;
    };

    // The journal may be null or not open: the run then goes on without one (nothing to resume).
    ImportRunCubit(ClientRepository& clients, CampaignRepository& campaigns,
                   std::unique_ptr<ImportJournal> journal, ImportPlan plan, QObject* parent = nullptr);
    ~ImportRunCubit() override;

    const ImportPlan& plan() const { return m_plan; }
    ImportJournal* journal() const { return m_journal.get(); }

    // Reads the journal: offers to continue an unfinished run of this file, or starts a new run.
    QCoro::Task<> prepare();
    // Continues the unfinished run (after OfferResume).
    QCoro::Task<> resume();
    // Sends nothing new; the running requests finish, then the summary.
    void cancel();

    // The rows to fix and import again: refused ones and the file's error rows, in file order.
    QList<FailedRow> failedRows() const;
    // Writes the plan's header and the failed rows' cells with a "reason" column (off the GUI thread).
    // The error text, or empty on success.
    QCoro::Task<QString> saveFailedRows(QString path, bool withByteOrderMark);

private:
    QCoro::Task<> run(bool continuing);
    QCoro::Task<bool> settleRowsInFlight();
    QCoro::Task<bool> ensureCampaign();
    QCoro::Task<> sendRow(int index);
    QCoro::Task<> settleUnanswered();
    QCoro::Task<> assignCampaigns();
    void pump();
    bool markAhead();
    QCoro::Task<> finish();
    void recordOutcome(const ImportRow& row, const ImportJournal::Entry& entry);
    void scheduleFlush();
    void countFromEntries();
    void publishProgress();
    void stopWith(const QString& message, bool planLimit);

    ClientRepository& m_clients;
    CampaignRepository& m_campaigns;
    std::unique_ptr<ImportJournal> m_journal;
    ImportPlan m_plan;
    QHash<int, ImportJournal::Entry> m_entries; // by line
    QList<int> m_queue;                         // indexes of rows still to send
    qsizetype m_next = 0;                       // the next row of m_queue to send
    qsizetype m_markedUntil = 0;                // rows of m_queue before this are marked "sending" on disk
    int m_inFlight = 0;
    int m_doneThisRun = 0;
    std::optional<qint64> m_newCampaignId;
    bool m_flushScheduled = false;
    bool m_finishing = false;
    ImportRunState m_progress;
    QElapsedTimer m_clock;
};
