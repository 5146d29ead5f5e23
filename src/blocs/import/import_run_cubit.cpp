/*
 * Drives one import run as a chain of coroutines. prepare either offers to resume an unfinished
 * run with the same content hash or calls run. run settles rows the journal left marked, creates
 * the named campaign, queues the rows still owed and hands them to pump. pump keeps at most
 * kMaxInFlight sendRow calls going and marks each batch on disk before it leaves; every answer
 * passes through recordOutcome. The last answer leads to finish, which rechecks timed-out creates,
 * fills the campaigns and publishes the summary. Each coroutine holds a QPointer to the cubit and
 * returns at once if the cubit was destroyed while it waited.
 */
#include "blocs/import/import_run_cubit.h"

#include "core/csv_file.h"
#include "core/error_text.h"
#include "repositories/campaign_repository.h"
#include "repositories/client_repository.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <cmath>

// Only warnings and above are logged unless the category's rules are changed.
Q_LOGGING_CATEGORY(lcImportRun, "tavri.import.run", QtWarningMsg)

namespace {

// Only Create and Update rows reach the service; Duplicate and Error rows are counted as skipped.
bool isSent(const ImportRow& row)
{
    return row.action == ImportRowAction::Create || row.action == ImportRowAction::Update;
}

// Any outcome other than Sending is final; a Sending entry means the row was marked but no answer
// was recorded.
bool isFinal(const ImportJournal::Entry& entry)
{
    return entry.outcome != ImportRowOutcome::Sending;
}

// The service words a plan's limits "... limit reached for your plan (...)".
bool isPlanLimit(const QString& text)
{
    // The phrase is matched case-insensitively anywhere in the text, so whatever the service puts
    // around it still counts.
    return text.contains(QLatin1String("limit reached"), Qt::CaseInsensitive);
}

// The service client's text for a request that got no complete answer in time: the service may have
// acted on it all the same.
bool isUnanswered(const QString& text)
{
    // The match is exact, so any other text counts as an ordinary failure and is not looked up
    // later.
    return text == QLatin1String("Time Out");
}

// Mobiles compared without the spacing people type.
QString normalisedMobile(const QString& mobile)
{
    // Only digits and '+' are kept, so "+1 (555) 010-2000" and "+15550102000" give the same key.
    QString out;
    out.reserve(mobile.size());
    for (const QChar c : mobile)
        if (c.isDigit() || c == u'+')
            out.append(c);
    return out;
}

// Update rows carry the mobile as plain text, and an empty one is sent as no value rather than as
// an empty string.
std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

ImportRunCubit::ImportRunCubit(ClientRepository& clients, CampaignRepository& campaigns,
                               std::unique_ptr<ImportJournal> journal, ImportPlan plan, QObject* parent)
    : Cubit<ImportRunState>(ImportRunState{}, parent), m_clients(clients), m_campaigns(campaigns),
      m_journal(std::move(journal)), m_plan(std::move(plan))
{
    // A journal that failed to open is dropped, because later code only tests for null; its reason
    // is shown as a problem and the run goes on without resume.
    if (m_journal && !m_journal->isOpen()) {
        m_progress.problem =
            QStringLiteral("The import cannot be resumed if it stops: ") + m_journal->error();
        m_journal.reset();
    }
    // m_entries is still empty here, so this fills total and skipped from the plan alone, and the
    // Preparing state already shows how many rows will be sent.
    countFromEntries();
    m_progress.phase = ImportRunState::Phase::Preparing;
    publish(m_progress);
}

ImportRunCubit::~ImportRunCubit()
{
    // This writes any outcomes still waiting for the delayed flush, so a cubit destroyed mid-run
    // leaves the journal as current as it can.
    if (m_journal)
        m_journal->flush();
}

void ImportRunCubit::countFromEntries()
{
    // Every count is rebuilt from scratch, so the totals stay consistent after entries are
    // inserted, replaced or removed. Example: rows Create (Created), Update (no entry), Duplicate
    // and Create (Failed) give total 3, done 2, created 1, failed 1 and skipped 1.
    ImportRunState& p = m_progress;
    p.total = p.done = p.created = p.updated = p.skipped = p.failed = 0;
    for (const ImportRow& row : std::as_const(m_plan.rows)) {
        if (!isSent(row)) {
            ++p.skipped;
            continue;
        }
        ++p.total;
        const auto it = m_entries.constFind(row.line);
        if (it == m_entries.constEnd() || !isFinal(*it))
            continue;
        ++p.done;
        // Any final outcome that is neither Created nor Updated counts as failed.
        if (it->outcome == ImportRowOutcome::Created)
            ++p.created;
        else if (it->outcome == ImportRowOutcome::Updated)
            ++p.updated;
        else
            ++p.failed;
    }
}

QCoro::Task<> ImportRunCubit::prepare()
{
    if (m_journal) {
        // Only an unfinished run is offered for resume; a finished run, or no run at all, leads to
        // a fresh start.
        const std::optional<ImportJournal::Run> earlier = m_journal->run(m_plan.contentHash);
        if (earlier && !earlier->finished) {
            m_entries = m_journal->entries(m_plan.contentHash);
            // An unfinished run with no entries and no campaign step taken has nothing to
            // continue, so it starts afresh without asking.
            if (!m_entries.isEmpty() || earlier->campaignId || earlier->campaignPending) {
                countFromEntries();
                m_progress.phase = ImportRunState::Phase::OfferResume;
                publish(m_progress);
                co_return;
            }
        }
    }
    co_await run(false);
}

QCoro::Task<> ImportRunCubit::resume()
{
    // The call is ignored unless the resume offer is showing, so a second call cannot start a
    // second run.
    if (m_progress.phase != ImportRunState::Phase::OfferResume)
        co_return;
    co_await run(true);
}

QCoro::Task<> ImportRunCubit::run(bool continuing)
{
    // The cubit can be destroyed while any co_await waits, and this guard tells each later step
    // whether members may still be touched.
    QPointer<ImportRunCubit> self(this);
    // When continuing, m_entries is reloaded from the journal; a new run leaves it empty, so
    // nothing read by prepare carries over.
    m_entries.clear();
    if (m_journal) {
        if (continuing) {
            m_entries = m_journal->entries(m_plan.contentHash);
            if (const auto earlier = m_journal->run(m_plan.contentHash))
                m_newCampaignId = earlier->campaignId;
        } else if (!m_journal->startRun(m_plan.contentHash, m_plan.fileName)) {
            m_progress.problem =
                QStringLiteral("The import cannot be resumed if it stops: ") + m_journal->error();
            m_journal.reset();
        }
    }
    countFromEntries();
    m_progress.phase = ImportRunState::Phase::Running;
    publish(m_progress);

    // Rows left in flight are settled before anything is queued, so that a create which already
    // arrived is not sent again. A false result means stopWith has already published Finished.
    if (continuing && !co_await settleRowsInFlight())
        co_return;
    if (!self)
        co_return;
    // The campaign comes before any row is sent. If it cannot be created, nothing is sent and the
    // run is already Finished.
    if (!co_await ensureCampaign())
        co_return;
    if (!self)
        co_return;

    // Row indexes are queued in file order. Rows with a final outcome, from this run or an earlier
    // one, are never queued again.
    for (int i = 0; i < m_plan.rows.size(); ++i) {
        const ImportRow& row = m_plan.rows.at(i);
        const auto it = m_entries.constFind(row.line);
        if (isSent(row) && (it == m_entries.constEnd() || !isFinal(*it)))
            m_queue.append(i);
    }
    // The clock starts only here, so time spent settling rows and creating the campaign does not
    // lower the rate.
    m_clock.start();
    publishProgress();
    pump();
}

QCoro::Task<bool> ImportRunCubit::settleRowsInFlight()
{
    QPointer<ImportRunCubit> self(this);
    // Only creates are uncertain: sending again a create that did arrive would make a second
    // client.
    QList<const ImportRow*> unsure;
    for (const ImportRow& row : std::as_const(m_plan.rows)) {
        const auto it = m_entries.constFind(row.line);
        if (it == m_entries.constEnd() || isFinal(*it))
            continue;
        if (row.action == ImportRowAction::Create)
            unsure.append(&row);
        else
            m_entries.remove(row.line); // an update sent twice sends the same values: send it again
    }
    if (unsure.isEmpty())
        co_return true;
    QList<Client> clients;
    try {
        // The whole client list is read once and matched locally, instead of one lookup per row.
        clients = co_await m_clients.getClients();
    } catch (...) {
        // A failed lookup stops the run, because sending these rows without knowing could create
        // duplicates.
        if (self)
            stopWith(QStringLiteral("Could not check the rows sent before the import stopped: ") +
                         errorText(std::current_exception()),
                     false);
        co_return false;
    }
    if (!self)
        co_return false;
    QHash<QString, qint64> byMobile;
    for (const Client& client : std::as_const(clients))
        byMobile.insert(normalisedMobile(client.mobile), client.id);
    for (const ImportRow* row : std::as_const(unsure)) {
        // A match on the mobile alone is taken as the created client, and its id is recorded.
        const auto found = byMobile.constFind(normalisedMobile(row->details.mobile));
        if (found != byMobile.constEnd())
            recordOutcome(*row, {ImportRowOutcome::Created, *found, {}}); // it arrived: never sent again
        else
            m_entries.remove(row->line); // it never arrived: send it
    }
    // The flush happens at once rather than on the delayed timer, so the settled outcomes are on
    // disk before any new request leaves.
    if (m_journal)
        m_journal->flush();
    // Removals do not pass through recordOutcome, so the counts are rebuilt here.
    countFromEntries();
    co_return true;
}

QCoro::Task<bool> ImportRunCubit::ensureCampaign()
{
    QPointer<ImportRunCubit> self(this);
    const QString name = m_plan.newCampaignName;
    // There is nothing to do when no new campaign is named or its id is already known from the
    // earlier run.
    if (name.isEmpty() || m_newCampaignId)
        co_return true;
    const QByteArray hash = m_plan.contentHash;
    try {
        const std::optional<ImportJournal::Run> earlier = m_journal ? m_journal->run(hash) : std::nullopt;
        // campaignPending means a create request may already have left. The campaign is looked up
        // by its exact name first, so that a stop after sending does not lead to two campaigns.
        if (earlier && earlier->campaignPending) {
            // Its request left before the app stopped: use the campaign if it arrived.
            const QList<Campaign> campaigns = co_await m_campaigns.getCampaigns();
            if (!self)
                co_return false;
            // If several campaigns share the name, the last one in the list is used.
            for (const Campaign& campaign : campaigns)
                if (campaign.name == name)
                    m_newCampaignId = campaign.id;
        }
        if (!m_newCampaignId) {
            // The pending mark is recorded before the request leaves, so a stop during the request
            // is detected on the next run.
            if (m_journal)
                m_journal->setCampaign(hash, true, std::nullopt);
            const Campaign created = co_await m_campaigns.createCampaign(name);
            if (!self)
                co_return false;
            m_newCampaignId = created.id;
        }
        // This clears the pending mark and stores the id, so later runs of the same file reuse the
        // campaign.
        if (m_journal)
            m_journal->setCampaign(hash, false, m_newCampaignId);
        co_return true;
    } catch (...) {
        if (!self)
            co_return false;
        const QString text = errorText(std::current_exception());
        // A plan-limit refusal becomes the stop message in the service's own words; any other
        // error becomes a problem that names the campaign.
        if (isPlanLimit(text))
            stopWith(text, true);
        else
            stopWith(QStringLiteral("Could not create the campaign \"%1\": %2").arg(name, text), false);
        co_return false;
    }
}

// Ends the run at once without finish: no campaigns are filled and the journal run is not marked
// finished, so the same file can be resumed. m_finishing keeps pump from doing anything
// afterwards.
void ImportRunCubit::stopWith(const QString& message, bool planLimit)
{
    qCWarning(lcImportRun).noquote() << message;
    if (planLimit)
        m_progress.stopMessage = message;
    else
        m_progress.problem = message;
    m_progress.phase = ImportRunState::Phase::Finished;
    m_finishing = true;
    publish(m_progress);
}

void ImportRunCubit::pump()
{
    // pump is the only place where requests start and where finish is called. It runs again after
    // every answer and after cancel.
    if (m_finishing || m_progress.phase != ImportRunState::Phase::Running)
        return;
    const bool stopping = m_progress.cancelling || !m_progress.stopMessage.isEmpty();
    // A new batch is marked only once every marked row has been launched. Example: with 40 queued
    // rows, the first call marks rows 0 to 31, and rows 32 to 39 are marked when row 32 is due.
    if (!stopping && m_inFlight < kMaxInFlight && m_next < m_queue.size() && m_next >= m_markedUntil &&
        !markAhead()) {
        // A failed mark turns into a cancel: rows already out still finish and are recorded, but
        // no unmarked row is sent.
        m_progress.problem = QStringLiteral("Could not record the import's progress: ") + m_journal->error();
        m_progress.cancelling = true; // without the marks on disk a crash could send a row twice
        publish(m_progress);
    }
    QList<int> launch;
    // Only rows already marked are launched, up to the free slots; with 4 slots and 1 request in
    // flight, 3 rows leave.
    while (!m_progress.cancelling && m_progress.stopMessage.isEmpty() &&
           m_inFlight + launch.size() < kMaxInFlight && m_next < m_markedUntil)
        launch.append(m_queue.at(m_next++));
    if (!launch.isEmpty()) {
        // The whole batch is counted before any sendRow starts, so the count already covers it
        // while each one runs up to its first co_await.
        m_inFlight += int(launch.size());
        for (const int index : std::as_const(launch))
            sendRow(index);
        // finish is not considered while rows were just launched; a later answer runs pump again.
        return;
    }
    const bool stopped = m_progress.cancelling || !m_progress.stopMessage.isEmpty();
    // finish runs once no request is out and either the queue is used up or the run is stopping.
    if (m_inFlight == 0 && (stopped || m_next >= m_queue.size()))
        finish();
}

bool ImportRunCubit::markAhead()
{
    // The next rows are marked "sending" on disk, with the outcomes queued so far, in one transaction before
    // any of them leaves: a row marked but not answered is looked up when the run continues.
    const qsizetype until = qMin(m_queue.size(), m_next + kMarkAhead);
    for (qsizetype i = m_next; i < until; ++i) {
        const ImportRow& row = m_plan.rows.at(m_queue.at(i));
        m_entries.insert(row.line, {});
        if (m_journal)
            m_journal->record(m_plan.contentHash, row.line, {});
    }
    if (m_journal && !m_journal->flush()) {
        // If the write fails, the in-memory marks are undone, so m_entries and the queue position
        // match what is on disk.
        for (qsizetype i = m_next; i < until; ++i)
            m_entries.remove(m_plan.rows.at(m_queue.at(i)).line);
        return false;
    }
    m_markedUntil = until;
    return true;
}

QCoro::Task<> ImportRunCubit::sendRow(int index)
{
    QPointer<ImportRunCubit> self(this);
    const ImportRow row = m_plan.rows.at(index);
    ImportJournal::Entry entry;
    bool limited = false;
    try {
        if (row.action == ImportRowAction::Create) {
            const ClientDetails& d = row.details;
            const Client created = co_await m_clients.createClient(d.name, d.mobile, d.email, d.city, d.dob);
            entry = {ImportRowOutcome::Created, created.id, {}};
        } else {
            const ClientDetails& c = row.changes;
            const qint64 id = row.existingClientId.value_or(0);
            const std::optional<QString> mobile = nonEmpty(c.mobile);
            co_await m_clients.updateClient(id, c.name, mobile, c.email, c.city, c.dob);
            entry = {ImportRowOutcome::Updated, id, {}};
        }
    } catch (...) {
        // The answer to a destroyed cubit is dropped, and nothing is recorded or counted.
        if (!self)
            co_return;
        const QString text = errorText(std::current_exception());
        entry = {ImportRowOutcome::Failed, std::nullopt, text};
        // Only the first limit refusal sets the stop message. Later ones are still treated as
        // limited and left unrecorded.
        limited = isPlanLimit(text);
        if (limited && m_progress.stopMessage.isEmpty()) {
            qCWarning(lcImportRun).noquote() << text;
            m_progress.stopMessage = text;
        }
    }
    if (!self)
        co_return;
    // The slot is freed for every answer, a limit refusal included.
    --m_inFlight;
    if (!limited) // a row refused for the plan's limit stays to be sent when the run continues
        recordOutcome(row, entry);
    publishProgress();
    // pump runs from the event loop rather than inside this coroutine, so the next send or finish
    // does not nest in this frame.
    QTimer::singleShot(0, this, &ImportRunCubit::pump);
}

void ImportRunCubit::recordOutcome(const ImportRow& row, const ImportJournal::Entry& entry)
{
    // wasFinal keeps m_doneThisRun from counting a row twice when a final outcome is replaced, as
    // settleUnanswered does with a timed-out create found on the service.
    const auto before = m_entries.constFind(row.line);
    const bool wasFinal = before != m_entries.constEnd() && isFinal(*before);
    m_entries.insert(row.line, entry);
    if (m_journal) {
        m_journal->record(m_plan.contentHash, row.line, entry);
        scheduleFlush();
    }
    if (!wasFinal && isFinal(entry))
        ++m_doneThisRun;
    countFromEntries();
}

void ImportRunCubit::scheduleFlush()
{
    // Only one flush timer runs at a time, and outcomes that arrive within kFlushDelayMs share its
    // write. The timer's context is this, so it does not fire after destruction; the destructor
    // flushes instead.
    if (m_flushScheduled)
        return;
    m_flushScheduled = true;
    // Outcomes that arrive close together are written together.
    QTimer::singleShot(kFlushDelayMs, this, [this] {
        m_flushScheduled = false;
        if (m_journal)
            m_journal->flush();
    });
}

void ImportRunCubit::publishProgress()
{
    // The rate uses only rows answered in this run and the time since sending began, and it keeps
    // its last value until a row is answered. Example: 50 rows in 10000 ms is 5 rows per second,
    // and 23 rows left gives ceil(4.6) = 5 seconds.
    const qint64 ms = m_clock.isValid() ? m_clock.elapsed() : 0;
    if (ms > 0 && m_doneThisRun > 0) {
        m_progress.rowsPerSecond = m_doneThisRun * 1000.0 / double(ms);
        const int left = m_progress.total - m_progress.done;
        m_progress.secondsLeft = int(std::ceil(left / m_progress.rowsPerSecond));
    }
    publish(m_progress);
}

void ImportRunCubit::cancel()
{
    // Only a running import can be cancelled, and only once.
    if (m_progress.phase != ImportRunState::Phase::Running || m_progress.cancelling)
        return;
    m_progress.cancelling = true;
    publish(m_progress);
    // pump is called so that, when nothing is in flight, finish happens without waiting for an
    // answer.
    QTimer::singleShot(0, this, &ImportRunCubit::pump);
}

QCoro::Task<> ImportRunCubit::finish()
{
    QPointer<ImportRunCubit> self(this);
    // This is set first so that pump, run by a late timer, cannot call finish a second time while
    // this call waits.
    m_finishing = true;
    co_await settleUnanswered();
    if (!self)
        co_return;
    co_await assignCampaigns();
    if (!self)
        co_return;
    // Failed rows count as done. Only a run that was neither cancelled nor stopped and has every
    // row answered is marked finished; otherwise the same file offers to resume next time.
    const bool complete =
        !m_progress.cancelling && m_progress.stopMessage.isEmpty() && m_progress.done == m_progress.total;
    if (m_journal) {
        m_journal->flush();
        if (complete)
            m_journal->finishRun(m_plan.contentHash);
    }
    m_progress.cancelled = m_progress.cancelling;
    m_progress.cancelling = false;
    // -1 shows the time left as unknown for a run that stopped short.
    m_progress.secondsLeft = m_progress.done == m_progress.total ? 0 : -1;
    m_progress.phase = ImportRunState::Phase::Finished;
    publish(m_progress);
}

QCoro::Task<> ImportRunCubit::settleUnanswered()
{
    QPointer<ImportRunCubit> self(this);
    QList<const ImportRow*> unsure;
    // Only Create rows that failed with exactly the timeout text are checked; other failure texts
    // are kept as they are.
    for (const ImportRow& row : std::as_const(m_plan.rows)) {
        const auto it = m_entries.constFind(row.line);
        if (row.action == ImportRowAction::Create && it != m_entries.constEnd() &&
            it->outcome == ImportRowOutcome::Failed && isUnanswered(it->reason))
            unsure.append(&row);
    }
    if (unsure.isEmpty())
        co_return;
    // A create that timed out may have been carried out: it is looked up before it is called failed.
    QList<Client> clients;
    try {
        // A failed lookup is only logged: the timed-out rows stay failed, and the summary still
        // follows.
        clients = co_await m_clients.getClients();
    } catch (...) {
        if (self)
            qCWarning(lcImportRun).noquote() << QStringLiteral("Could not check the rows that timed out: ") +
                                                    errorText(std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    QHash<QString, qint64> byMobile;
    for (const Client& client : std::as_const(clients))
        byMobile.insert(normalisedMobile(client.mobile), client.id);
    for (const ImportRow* row : std::as_const(unsure)) {
        const auto found = byMobile.constFind(normalisedMobile(row->details.mobile));
        // Rows that are found become Created; rows not found keep Failed with the timeout reason.
        if (found != byMobile.constEnd())
            recordOutcome(*row, {ImportRowOutcome::Created, *found, {}});
    }
}

QCoro::Task<> ImportRunCubit::assignCampaigns()
{
    QPointer<ImportRunCubit> self(this);
    QList<qint64> imported;
    // Clients from earlier runs of the file count too, since m_entries holds their outcomes when
    // continuing.
    for (const ImportRow& row : std::as_const(m_plan.rows)) {
        const auto it = m_entries.constFind(row.line);
        if (it != m_entries.constEnd() && it->clientId &&
            (it->outcome == ImportRowOutcome::Created || it->outcome == ImportRowOutcome::Updated))
            imported.append(*it->clientId);
    }
    QList<qint64> campaignIds = m_plan.campaignIds;
    // The new campaign is added only once, even if the plan already lists its id.
    if (m_newCampaignId && !campaignIds.contains(*m_newCampaignId))
        campaignIds.append(*m_newCampaignId);
    // No campaign request is made when no client was imported.
    if (imported.isEmpty())
        co_return;
    CampaignRepository& campaigns = m_campaigns;
    QStringList problems;
    for (const qint64 campaignId : std::as_const(campaignIds)) {
        // One read and one update per campaign instead of a request per client.
        try {
            const Campaign campaign = co_await campaigns.getCampaign(campaignId);
            if (!self)
                co_return;
            QList<qint64> members;
            QSet<qint64> present;
            // A campaign without a client list is treated as empty.
            for (const Client& member : campaign.clients.value_or(QList<Client>{})) {
                members.append(member.id);
                present.insert(member.id);
            }
            const qsizetype before = members.size();
            // Existing members keep their order, and new ids are appended once each, skipping any
            // already present.
            for (const qint64 id : std::as_const(imported))
                if (!present.contains(id)) {
                    members.append(id);
                    present.insert(id);
                }
            // The update is sent only if an id was added, so a campaign that already holds every
            // client is not written.
            if (members.size() != before)
                co_await campaigns.updateCampaign(campaignId, campaign.name, members);
            if (!self)
                co_return;
        } catch (...) {
            if (!self)
                co_return;
            problems.append(QStringLiteral("Could not add the imported clients to campaign %1: %2")
                                .arg(campaignId)
                                .arg(errorText(std::current_exception())));
            qCWarning(lcImportRun).noquote() << problems.last();
        }
    }
    if (!problems.isEmpty()) {
        if (!m_progress.problem.isEmpty())
            problems.prepend(m_progress.problem);
        m_progress.problem = problems.join(QLatin1Char('\n'));
    }
}

QList<ImportRunCubit::FailedRow> ImportRunCubit::failedRows() const
{
    QList<FailedRow> out;
    for (const ImportRow& row : std::as_const(m_plan.rows)) {
        // File error rows carry the check's reason. Sent rows are listed only when their outcome
        // is Failed, so rows still marked Sending, as after a limit stop, are left out.
        if (row.action == ImportRowAction::Error) {
            out.append({row, row.problem});
            continue;
        }
        const auto it = m_entries.constFind(row.line);
        if (isSent(row) && it != m_entries.constEnd() && it->outcome == ImportRowOutcome::Failed)
            out.append({row, it->reason});
    }
    return out;
}

QCoro::Task<QString> ImportRunCubit::saveFailedRows(QString path, bool withByteOrderMark)
{
    // Example: with the header name,mobile and a row holding only a name, the record is the name,
    // an empty mobile and the reason.
    QStringList header = m_plan.header;
    header.append(QStringLiteral("reason"));
    QList<QStringList> records;
    const QList<FailedRow> failed = failedRows();
    for (const FailedRow& one : failed) {
        QStringList cells = one.row.cells;
        // Short rows are padded so that the reason sits under its heading; long rows keep every cell.
        while (cells.size() < m_plan.header.size())
            cells.append(QString());
        cells.append(one.reason);
        records.append(cells);
    }
    // Kept in a local: GCC 12 mishandles temporaries with captures inside a co_await expression.
    std::function<void(CsvWriter&)> fill = [header, records](CsvWriter& writer) {
        writer.addRow(header);
        for (const QStringList& record : records)
            writer.addRow(record);
    };
    const QString error = co_await CsvFile::write(path, withByteOrderMark, std::move(fill));
    co_return error;
}
