// Import runs against the local service: what ends up in the service's client list and campaigns, refused
// rows, cancel and continue, the row left in flight by a crash, and the plan-limit stop.
#include "import_run_fixture.h"

#include "core/csv_writer.h"
#include "support/test_http_server.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTest>

namespace {

// Keys clients by mobile, and a later client with the same mobile replaces an earlier one, so a
// map smaller than the array shows a duplicated mobile.
QHash<QString, QJsonObject> byMobile(const QJsonArray& clients)
{
    QHash<QString, QJsonObject> out;
    for (const QJsonValue& value : clients)
        out.insert(value.toObject().value(QStringLiteral("mobile")).toString(), value.toObject());
    return out;
}

// Fetches one campaign from the service and collects the ids in its "clients" array.
QSet<qint64> memberIds(SimProcess& sim, const QString& token, qint64 campaignId)
{
    QSet<qint64> out;
    const QJsonObject campaign =
        sim.request("GET", QStringLiteral("campaigns/%1").arg(campaignId), {}, token).data().toObject();
    for (const QJsonValue& client : campaign.value(QStringLiteral("clients")).toArray())
        out.insert(client.toObject().value(QStringLiteral("id")).toInteger());
    return out;
}

} // namespace

class TestImportRun : public QObject
{
    Q_OBJECT

private slots:
    void thousandRowsWithDuplicatesAndErrors();
    void refusedRowIsRecordedAndTheRestGoesOn_data();
    void refusedRowIsRecordedAndTheRestGoesOn();
    void cancelHalfWayThenContinueCreatesNoDuplicate();
    void rowInFlightWhenTheAppStoppedIsLookedUpFirst();
    void planLimitStopsTheRunWithTheServiceText();
    void campaignLimitStopsBeforeAnyClientIsSent();
    void failedRowsAreSavedWithTheirReason();
};

// Counts traced: i 0 to 9 are updates and 10 to 19 duplicates. Among 20 to 999 (980 rows), the 39
// multiples of 25 are errors (775, also a multiple of 31, is taken here first), the other 31
// multiples of 31 are duplicates, and the remaining 910 are creates. Skipped is then 10 + 39 + 31
// = 80.
void TestImportRun::thousandRowsWithDuplicatesAndErrors()
{
    ImportRunFixture f;
    QVERIFY2(f.start(), qPrintable(f.sim.output()));
    // 20 clients exist: the file updates 10 of them (a new city) and skips the other 10 as duplicates.
    QList<qint64> existing;
    for (int i = 0; i < 20; ++i)
        existing.append(f.addClient(QStringLiteral("Old %1").arg(i), testMobile(9000 + i)));
    const qint64 campaign = f.addCampaign(QStringLiteral("Existing"));

    QList<ImportRow> rows;
    // Data lines start at 2, after the header line.
    int line = 2;
    int creates = 0;
    for (int i = 0; i < 1000; ++i, ++line) {
        if (i < 10) {
            // Each update row targets an existing client by id and changes only the city to Perth,
            // which is checked on the service afterwards.
            ImportRow row = skippedRow(line, ImportRowAction::Update, {}, {});
            row.details.name = QStringLiteral("Old %1").arg(i);
            row.details.mobile = testMobile(9000 + i);
            row.existingClientId = existing.at(i);
            row.changes.name = row.details.name;
            row.changes.city = QStringLiteral("Perth");
            rows.append(row);
        } else if (i < 20) {
            rows.append(skippedRow(line, ImportRowAction::Duplicate, {QStringLiteral("x")},
                                   QStringLiteral("Already a client")));
        } else if (i % 25 == 0) {
            rows.append(skippedRow(line, ImportRowAction::Error, {QStringLiteral("?")},
                                   QStringLiteral("Name is required")));
        } else if (i % 31 == 0) {
            rows.append(skippedRow(line, ImportRowAction::Duplicate, {QStringLiteral("y")},
                                   QStringLiteral("Same mobile as line 3")));
        } else {
            rows.append(createRow(line, QStringLiteral("Client %1").arg(i), testMobile(i)));
            ++creates;
        }
    }
    ImportPlan plan = planOf(QStringLiteral("thousand.csv"), rows);
    // Imported clients go to one existing campaign and to a new campaign named Imported.
    plan.campaignIds = {campaign};
    plan.newCampaignName = QStringLiteral("Imported");

    // prepare starts the run; waitFinished blocks until the cubit reports it has finished.
    auto cubit = f.cubit(plan);
    cubit->prepare();
    QVERIFY(waitFinished(*cubit));
    const ImportRunState& s = cubit->state();
    QCOMPARE(s.problem, QString());
    QCOMPARE(s.created, creates);
    QCOMPARE(s.updated, 10);
    QCOMPARE(s.failed, 0);
    QCOMPARE(s.skipped, 1000 - creates - 10);
    QCOMPARE(s.done, s.total);
    // Outcomes arriving together share a transaction.
    QVERIFY2(cubit->journal()->transactions() < creates,
             qPrintable(QString::number(cubit->journal()->transactions())));

    const QHash<QString, QJsonObject> clients = byMobile(f.serviceClients());
    // 20 existing clients plus 910 created gives 930; duplicates and errors add nothing.
    QCOMPARE(clients.size(), 20 + creates);
    QSet<qint64> imported;
    // Collects the ids of created and updated clients, so the campaign membership can be compared
    // with exactly that set.
    for (const ImportRow& row : std::as_const(plan.rows)) {
        if (row.action == ImportRowAction::Create) {
            QVERIFY2(clients.contains(row.details.mobile), qPrintable(row.details.mobile));
            QCOMPARE(clients.value(row.details.mobile).value(QStringLiteral("name")).toString(),
                     row.details.name);
            imported.insert(clients.value(row.details.mobile).value(QStringLiteral("id")).toInteger());
        } else if (row.action == ImportRowAction::Update) {
            const QJsonObject client = clients.value(row.details.mobile);
            QCOMPARE(client.value(QStringLiteral("city")).toString(), QStringLiteral("Perth"));
            imported.insert(client.value(QStringLiteral("id")).toInteger());
        }
    }
    // Every imported client is in the chosen campaign and in the new one, and nobody else is.
    QCOMPARE(memberIds(f.sim, f.account.token, campaign), imported);
    const QJsonArray campaigns =
        f.sim.request("GET", QStringLiteral("campaigns"), {}, f.account.token).data().toArray();
    qint64 created = 0;
    for (const QJsonValue& c : campaigns)
        if (c.toObject().value(QStringLiteral("name")).toString() == QLatin1String("Imported"))
            created = c.toObject().value(QStringLiteral("id")).toInteger();
    QVERIFY(created > 0);
    QCOMPARE(memberIds(f.sim, f.account.token, created), imported);
    // A run that completes is marked finished in the journal under the plan's content hash.
    QCOMPARE(f.journal()->run(plan.contentHash)->finished, true);
}

void TestImportRun::refusedRowIsRecordedAndTheRestGoesOn_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("failed");
    // Two rows fail with a server error, one of them the taken mobile, whose reason is checked
    // below.
    QTest::newRow("server error") << QStringLiteral("html500") << 2;
    // The service created the client but never answered: the row is looked up and counted as created.
    QTest::newRow("no answer in time") << QStringLiteral("hang") << 1;
}

void TestImportRun::refusedRowIsRecordedAndTheRestGoesOn()
{
    QFETCH(QString, fault);
    QFETCH(int, failed);
    ImportRunFixture f;
    QVERIFY2(f.start(), qPrintable(f.sim.output()));
    // With an 800 ms timeout the hang case ends as a timeout, and the row is then looked up as the
    // comment above says.
    f.session.service.setTimeout(std::chrono::milliseconds(800));
    f.addClient(QStringLiteral("Taken"), testMobile(3)); // the service refuses the third row's mobile
    QList<ImportRow> rows;
    for (int i = 1; i <= 8; ++i)
        rows.append(createRow(i + 1, QStringLiteral("Row %1").arg(i), testMobile(i)));
    const ImportPlan plan = planOf(QStringLiteral("refused.csv"), rows);
    // The fault applies to POST requests on the clients path.
    QVERIFY(f.sim.setFault({{QStringLiteral("path"), QStringLiteral("clients")},
                            {QStringLiteral("method"), QStringLiteral("POST")},
                            {QStringLiteral("kind"), fault}}));

    auto cubit = f.cubit(plan);
    cubit->prepare();
    QVERIFY(waitFinished(*cubit));
    QCOMPARE(cubit->state().failed, failed);
    // 8 rows minus the failures: 6 created with a server error, 7 with a hang.
    QCOMPARE(cubit->state().created, 8 - failed);
    QCOMPARE(cubit->state().stopMessage, QString());
    const QList<ImportRunCubit::FailedRow> failedRows = cubit->failedRows();
    QCOMPARE(failedRows.size(), failed);
    QStringList reasons;
    for (const ImportRunCubit::FailedRow& row : failedRows) {
        QVERIFY(!row.reason.isEmpty());
        reasons.append(row.reason);
    }
    QVERIFY2(reasons.join(u'|').contains(QStringLiteral("already been taken")),
             qPrintable(reasons.join(u'|')));
    // The one client added before the run plus the created rows.
    QCOMPARE(f.serviceClients().size(), 1 + 8 - failed);
}

void TestImportRun::cancelHalfWayThenContinueCreatesNoDuplicate()
{
    ImportRunFixture f;
    QVERIFY2(f.start(), qPrintable(f.sim.output()));
    QList<ImportRow> rows;
    for (int i = 1; i <= 60; ++i)
        rows.append(createRow(i + 1, QStringLiteral("Row %1").arg(i), testMobile(i)));
    const ImportPlan plan = planOf(QStringLiteral("cancel.csv"), rows);
    // Slow answers, so that the cancel lands half-way.
    QVERIFY(f.sim.setFault({{QStringLiteral("path"), QStringLiteral("clients")},
                            {QStringLiteral("method"), QStringLiteral("POST")},
                            {QStringLiteral("kind"), QStringLiteral("slow")},
                            {QStringLiteral("delay_ms"), 40},
                            {QStringLiteral("times"), -1}}));
    {
        auto cubit = f.cubit(plan);
        cubit->prepare();
        QTRY_VERIFY_WITH_TIMEOUT(cubit->state().done >= 20, 30000);
        cubit->cancel();
        // cancel sets cancelling at once, while requests still out keep finishing.
        QVERIFY(cubit->state().cancelling);
        QVERIFY(waitFinished(*cubit));
        QVERIFY(cubit->state().cancelled);
        const int done = cubit->state().done;
        QVERIFY2(done < 60, qPrintable(QString::number(done)));
        // The requests already out finished; nothing new went after Cancel.
        QCOMPARE(f.serviceClients().size(), cubit->state().created);
        // Every row that finished was created, since slowness was the only fault.
        QCOMPARE(cubit->state().created, done);
    }
    // Faults are reset so the continued run is not slowed.
    QVERIFY(f.sim.resetFaults());

    auto again = f.cubit(plan);
    again->prepare();
    // Preparing the same plan again finds the journal run for its content hash and offers to
    // resume instead of starting over.
    QTRY_COMPARE(again->state().phase, ImportRunState::Phase::OfferResume);
    QVERIFY(again->state().done > 0);
    again->resume();
    QVERIFY(waitFinished(*again));
    QCOMPARE(again->state().failed, 0); // a row sent twice would be refused as a taken mobile
    QCOMPARE(again->state().created, 60);
    const QHash<QString, QJsonObject> clients = byMobile(f.serviceClients());
    // Both the raw count and the count of distinct mobiles are 60, so no client exists twice.
    QCOMPARE(f.serviceClients().size(), 60);
    QCOMPARE(clients.size(), 60);
    QVERIFY(f.journal()->run(plan.contentHash)->finished);
}

void TestImportRun::rowInFlightWhenTheAppStoppedIsLookedUpFirst()
{
    ImportRunFixture f;
    QVERIFY2(f.start(), qPrintable(f.sim.output()));
    QList<ImportRow> rows;
    for (int i = 1; i <= 5; ++i)
        rows.append(createRow(i + 1, QStringLiteral("Row %1").arg(i), testMobile(i)));
    const ImportPlan plan = planOf(QStringLiteral("crash.csv"), rows);
    // What a crash leaves: rows 1 and 2 answered; row 3's request arrived but its answer did not;
    // row 4's request left and never arrived.
    {
        auto journal = f.journal();
        QVERIFY(journal->startRun(plan.contentHash, plan.fileName));
        const qint64 first = f.addClient(QStringLiteral("Row 1"), testMobile(1));
        const qint64 second = f.addClient(QStringLiteral("Row 2"), testMobile(2));
        f.addClient(QStringLiteral("Row 3"), testMobile(3));
        journal->record(plan.contentHash, 2, {ImportRowOutcome::Created, first, {}});
        journal->record(plan.contentHash, 3, {ImportRowOutcome::Created, second, {}});
        journal->record(plan.contentHash, 4, {ImportRowOutcome::Sending, std::nullopt, {}});
        journal->record(plan.contentHash, 5, {ImportRowOutcome::Sending, std::nullopt, {}});
        QVERIFY(journal->flush());
    }

    auto cubit = f.cubit(plan);
    cubit->prepare();
    QTRY_COMPARE(cubit->state().phase, ImportRunState::Phase::OfferResume);
    // Only the two Created entries count as done; the Sending entries do not.
    QCOMPARE(cubit->state().done, 2);
    cubit->resume();
    QVERIFY(waitFinished(*cubit));
    QCOMPARE(cubit->state().failed, 0);
    // Five created, five clients and five distinct mobiles: the client already on the service for
    // row 3 was not sent again.
    QCOMPARE(cubit->state().created, 5);
    const QJsonArray clients = f.serviceClients();
    QCOMPARE(clients.size(), 5);
    QCOMPARE(byMobile(clients).size(), 5);
    const QHash<int, ImportJournal::Entry> entries = f.journal()->entries(plan.contentHash);
    QCOMPARE(entries.value(4).outcome, ImportRowOutcome::Created);
    QCOMPARE(entries.value(4).clientId,
             byMobile(clients).value(testMobile(3)).value(QStringLiteral("id")).toInteger());
}

void TestImportRun::planLimitStopsTheRunWithTheServiceText()
{
    // The local service has no client limit; a scripted server answers as the service words its limits.
    TestHttpServer server;
    // HTTP 200 with status 0 and a message; that message text becomes stopMessage word for word.
    const QByteArray limit = R"json({"status":0,"message":"Client limit reached for your plan (500)"})json";
    server.reply(QStringLiteral("/api/clients"), 200, limit);
    RepositorySession session(server.hostAndPort());
    QTemporaryDir dir;
    auto journal = std::make_unique<ImportJournal>(dir.filePath(QStringLiteral("j.sqlite")));
    QVERIFY(journal->open());
    QList<ImportRow> rows;
    for (int i = 1; i <= 40; ++i)
        rows.append(createRow(i + 1, QStringLiteral("Row %1").arg(i), testMobile(i)));
    const ImportPlan plan = planOf(QStringLiteral("limit.csv"), rows);
    // The cubit is built directly on this session's repositories and takes ownership of the
    // journal.
    ImportRunCubit cubit(session.clients, session.campaigns, std::move(journal), plan);
    cubit.prepare();
    QVERIFY(waitFinished(cubit));
    QCOMPARE(cubit.state().stopMessage, QStringLiteral("Client limit reached for your plan (500)"));
    QVERIFY(!cubit.state().cancelled);
    // Only the first requests left; the refused rows are not failures: they are sent when the run continues.
    QVERIFY2(server.requests().size() <= ImportRunCubit::kMaxInFlight,
             qPrintable(QString::number(server.requests().size())));
    QCOMPARE(cubit.state().failed, 0);
    // No row is done or failed and the run stays unfinished, so a later resume still sends every
    // row.
    QCOMPARE(cubit.state().done, 0);
    QVERIFY(!cubit.journal()->run(plan.contentHash)->finished);
}

void TestImportRun::campaignLimitStopsBeforeAnyClientIsSent()
{
    ImportRunFixture f;
    QVERIFY2(f.start(), qPrintable(f.sim.output()));
    for (int i = 0; i < 3; ++i) // the free plan's three campaigns
        QVERIFY(f.addCampaign(QStringLiteral("C%1").arg(i)) > 0);
    ImportPlan plan =
        planOf(QStringLiteral("campaign.csv"), {createRow(2, QStringLiteral("A"), testMobile(1))});
    // Asking for a new campaign when three exist is refused, and the run stops before any client
    // is sent.
    plan.newCampaignName = QStringLiteral("One too many");
    auto cubit = f.cubit(plan);
    cubit->prepare();
    QVERIFY(waitFinished(*cubit));
    QVERIFY2(cubit->state().stopMessage.startsWith(QStringLiteral("Campaign limit reached for your plan")),
             qPrintable(cubit->state().stopMessage));
    QCOMPARE(f.serviceClients().size(), 0);
}

void TestImportRun::failedRowsAreSavedWithTheirReason()
{
    ImportRunFixture f;
    QVERIFY2(f.start(), qPrintable(f.sim.output()));
    f.addClient(QStringLiteral("Taken"), testMobile(2));
    ImportRow error =
        skippedRow(3, ImportRowAction::Error, {QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("12")},
                   QStringLiteral("Mobile: too short"));
    ImportRow refused = createRow(4, QStringLiteral("Bea, \"B\""), testMobile(2));
    const ImportPlan plan =
        planOf(QStringLiteral("fix.csv"),
               {createRow(2, QStringLiteral("Al"), testMobile(1)), error, refused,
                skippedRow(5, ImportRowAction::Duplicate, {QStringLiteral("d")}, QStringLiteral("dup"))});
    auto cubit = f.cubit(plan);
    cubit->prepare();
    QVERIFY(waitFinished(*cubit));
    const QString path = f.dir.filePath(QStringLiteral("failed.csv"));
    // awaitTask gives the save's error text, which is empty on success.
    QCOMPARE(awaitTask(cubit->saveFailedRows(path, false)), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Only the error row and the refused row are written, each with its reason, with CRLF endings.
    // A cell starting with = gets a leading apostrophe, and cells with commas or quotes are quoted
    // with their quotes doubled.
    const QString expected =
        QStringLiteral("Name,Mobile,City,reason\r\n"
                       "\"'=HYPERLINK(\"\"x\"\")\",12,,Mobile: too short\r\n"
                       "\"Bea, \"\"B\"\"\",+61410000002,,The mobile has already been taken.\r\n");
    QCOMPARE(text, expected);
}

QTEST_GUILESS_MAIN(TestImportRun)
#include "tst_import_run.moc"
