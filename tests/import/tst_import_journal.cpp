// ImportJournal: one owner-only database per account and service address, runs keyed by content hash,
// queued outcomes written in one transaction.
#include "repositories/import_journal.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestImportJournal : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at a separate test location, so the AppDataLocation that
    // pathFor uses (checked at the end of onePerAccountAndAddress) is not the user's real data
    // folder.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void onePerAccountAndAddress();
    void fileAndFolderAreOwnerOnly();
    void queuedOutcomesShareOneTransactionAndSurviveReopening();
    void aNewRunDropsTheOldOutcomes();
};

void TestImportJournal::onePerAccountAndAddress()
{
    // pathFor is deterministic: the same account and address give the same path, and changing
    // either one alone gives a different path.
    const QString a =
        ImportJournal::pathFor(QStringLiteral("7 ann@x.test"), QStringLiteral("https://one/api"));
    QCOMPARE(ImportJournal::pathFor(QStringLiteral("7 ann@x.test"), QStringLiteral("https://one/api")), a);
    QVERIFY(ImportJournal::pathFor(QStringLiteral("8 bo@x.test"), QStringLiteral("https://one/api")) != a);
    QVERIFY(ImportJournal::pathFor(QStringLiteral("7 ann@x.test"), QStringLiteral("https://two/api")) != a);
    QVERIFY(!a.contains(QStringLiteral("ann"))); // the names are hashed
    QVERIFY(a.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

void TestImportJournal::fileAndFolderAreOwnerOnly()
{
    QTemporaryDir dir;
    // The journals subfolder does not exist in the fresh temporary folder, so open() must create
    // both the folder and the file before their permissions can be read.
    const QString path = dir.filePath(QStringLiteral("journals/j.sqlite"));
    ImportJournal journal(path);
    QVERIFY2(journal.open(), qPrintable(journal.error()));
    // Group and other bits: the file must have none of them and no owner execute, and must keep
    // owner read and write.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions file = QFileInfo(path).permissions();
    QCOMPARE(file & (others | QFileDevice::ExeOwner), QFileDevice::Permissions());
    QCOMPARE(file & (QFileDevice::ReadOwner | QFileDevice::WriteOwner),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Only group and other bits are checked on the folder, so owner execute, which a folder needs
    // in order to be entered, is left alone.
    const QFileDevice::Permissions folder = QFileInfo(dir.filePath(QStringLiteral("journals"))).permissions();
    QCOMPARE(folder & others, QFileDevice::Permissions());
}

void TestImportJournal::queuedOutcomesShareOneTransactionAndSurviveReopening()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("j.sqlite"));
    const QByteArray hash("hash-1");
    {
        ImportJournal journal(path);
        QVERIFY(journal.open());
        QVERIFY(journal.startRun(hash, QStringLiteral("a.csv")));
        for (int line = 2; line < 202; ++line)
            journal.record(hash, line, {ImportRowOutcome::Created, line * 10, {}});
        journal.record(hash, 5, {ImportRowOutcome::Failed, std::nullopt, QStringLiteral("Taken")});
        QCOMPARE(journal.queued(), 201);
        // flush writes every queued record in one transaction and empties the queue;
        // transactions() counts the writes.
        QVERIFY(journal.flush());
        QCOMPARE(journal.transactions(), 1);
        QCOMPARE(journal.queued(), 0);
    }
    // A new object on the same path shows the outcomes and the run were written to disk, not only
    // held in memory.
    ImportJournal reopened(path);
    QVERIFY(reopened.open());
    const std::optional<ImportJournal::Run> run = reopened.run(hash);
    QVERIFY(run);
    QCOMPARE(run->fileName, QStringLiteral("a.csv"));
    // startRun without finishRun leaves the run unfinished.
    QVERIFY(!run->finished);
    const QHash<int, ImportJournal::Entry> entries = reopened.entries(hash);
    QCOMPARE(entries.size(), 200);
    QCOMPARE(entries.value(4).clientId, 40);
    QCOMPARE(entries.value(5).outcome, ImportRowOutcome::Failed);
    QCOMPARE(entries.value(5).reason, QStringLiteral("Taken"));
    // Entries are keyed by content hash, so another hash sees none of them.
    QVERIFY(reopened.entries("other").isEmpty());
}

void TestImportJournal::aNewRunDropsTheOldOutcomes()
{
    QTemporaryDir dir;
    ImportJournal journal(dir.filePath(QStringLiteral("j.sqlite")));
    QVERIFY(journal.open());
    QVERIFY(journal.startRun("h", QStringLiteral("a.csv")));
    journal.record("h", 2, {ImportRowOutcome::Created, 1, {}});
    // Stores campaign id 9 on the run, which is read back after finishRun.
    QVERIFY(journal.setCampaign("h", false, 9));
    QVERIFY(journal.finishRun("h"));
    QVERIFY(journal.run("h")->finished);
    QCOMPARE(journal.run("h")->campaignId, 9);
    // Starting a run again for the same hash resets finished and the campaign id, and removes
    // every recorded entry.
    QVERIFY(journal.startRun("h", QStringLiteral("a.csv")));
    QVERIFY(!journal.run("h")->finished);
    QVERIFY(!journal.run("h")->campaignId);
    QVERIFY(journal.entries("h").isEmpty());
}

QTEST_GUILESS_MAIN(TestImportJournal)
#include "tst_import_journal.moc"
