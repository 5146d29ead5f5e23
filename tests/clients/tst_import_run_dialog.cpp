// The import run dialog against the local service: progress, Cancel (and Escape) while rows are sent, the
// summary, "Save failed rows…", and continuing a cancelled run of the same file.
#include "clients_fixture.h"

#include "../import/import_run_fixture.h"
#include "blocs/import/import_run_cubit.h"
#include "views/clients/import_run_dialog.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Drives the import run dialog end to end against a simulated service that is started fresh for
// each test. init clears the import-journals directory under the test-mode app data location,
// starts a SimProcess, creates an account and starts the clients fixture on it; cleanup tears
// these down in the reverse order. Each test builds an ImportPlan, opens the dialog through
// open(), polls currentPage() and reads labels by object name through text(). The first test
// checks the summary counts and the failed-rows file. The second slows the POSTs so Escape lands
// partway through a run, then reopens the same plan and continues it.
class TestImportRunDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runsToTheSummaryAndSavesTheFailedRows();
    void cancelShowsProgressThenContinues();

private:
    ImportRunDialog* open(const ImportPlan& plan);
    QString text(const char* name) const;

    std::unique_ptr<SimProcess> m_sim;
    SimProcess::Account m_account;
    ClientsFixture m_fixture;
    QPointer<ImportRunDialog> m_dialog;
};

void TestImportRunDialog::initTestCase()
{
    // Test mode points QStandardPaths at test-only directories, so the journal directory cleared
    // in init is never the user's real one.
    QStandardPaths::setTestModeEnabled(true);
}

void TestImportRunDialog::init()
{
    // Clearing the journals before each test keeps a run cancelled by an earlier test from making
    // a new dialog open on the resume page.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/import-journals"))
        .removeRecursively();
    m_sim = std::make_unique<SimProcess>();
    // The simulator's output is the failure message, so a service that fails to start shows why.
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    m_account = m_sim->createAccount();
    m_fixture.start(m_sim->host(), m_account.token);
    m_fixture.root->show();
}

void TestImportRunDialog::cleanup()
{
    // m_dialog is a QPointer, so it is already null if the test deleted the dialog itself, and
    // deleting null does nothing; the dialog goes before the fixture whose root is its parent.
    delete m_dialog;
    m_fixture.stop();
    m_sim.reset();
}

ImportRunDialog* TestImportRunDialog::open(const ImportPlan& plan)
{
    // The QPointer lets cleanup and the test both delete the dialog without deleting it twice.
    m_dialog = new ImportRunDialog(plan, m_fixture.root.get());
    m_dialog->open();
    return m_dialog;
}

QString TestImportRunDialog::text(const char* name) const
{
    // A missing label gives an empty string, so the comparison fails instead of dereferencing
    // null.
    auto* label = m_dialog->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

void TestImportRunDialog::runsToTheSummaryAndSavesTheFailedRows()
{
    // Creating a client with testMobile(5) before the import makes "Row 5" fail on the server with
    // the mobile already taken.
    QJsonObject taken{{QStringLiteral("name"), QStringLiteral("Taken")},
                      {QStringLiteral("mobile"), testMobile(5)}};
    m_sim->request("POST", QStringLiteral("clients"), taken, m_account.token);
    QList<ImportRow> rows;
    for (int i = 1; i <= 12; ++i)
        rows.append(createRow(i + 1, QStringLiteral("Row %1").arg(i), testMobile(i)));
    rows.append(skippedRow(14, ImportRowAction::Error, {QStringLiteral("No mobile"), QString(), QString()},
                           QStringLiteral("Mobile is required")));
    rows.append(skippedRow(15, ImportRowAction::Duplicate,
                           {QStringLiteral("Row 1"), testMobile(1), QString()},
                           QStringLiteral("Same mobile as line 2")));
    ImportRunDialog* dialog = open(planOf(QStringLiteral("contacts.csv"), rows));
    QSignalSpy changed(dialog, &ImportRunDialog::clientsChanged);

    QTRY_COMPARE_WITH_TIMEOUT(dialog->currentPage(), QStringLiteral("summary"), 20000);
    // Of the 12 rows sent, Row 5 fails, which gives Created 11 and Failed 1; the Error and
    // Duplicate rows are never sent and give Skipped 2.
    QCOMPARE(text("summaryText"), QStringLiteral("Created: 11\nUpdated: 0\nSkipped: 2\nFailed: 1"));
    QCOMPARE(text("importFileName"), QStringLiteral("contacts.csv"));
    saveSnapshot(dialog, QStringLiteral("import_run_summary"));
    auto* save = dialog->findChild<QPushButton*>(QStringLiteral("saveFailedButton"));
    QVERIFY(save && save->isVisible());
    QCOMPARE(save->accessibleName().isEmpty() ? save->text() : save->accessibleName(),
             QStringLiteral("Save failed rows…"));
    auto* close = dialog->findChild<QPushButton*>(QStringLiteral("closeButton"));
    QVERIFY(close->hasFocus());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("failed.csv"));
    // The click then writes to this temporary path.
    dialog->setFailedRowsPath(path);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(path));
    // Waits for the button to be enabled again before reading the file.
    QTRY_VERIFY(save->isEnabled());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the row the server failed and the Error row are written, with a reason column added and
    // CRLF line ends; the Duplicate row is left out.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("Name,Mobile,City,reason\r\n"
                            "Row 5,+61410000005,,The mobile has already been taken.\r\n"
                            "No mobile,,,Mobile is required\r\n"));

    QTest::keyClick(dialog, Qt::Key_Return); // the primary button: Close
    QTRY_VERIFY(!dialog->isVisible());
    // clientsChanged fires exactly once for the run, after Close.
    QCOMPARE(changed.size(), 1);
}

void TestImportRunDialog::cancelShowsProgressThenContinues()
{
    QList<ImportRow> rows;
    for (int i = 1; i <= 40; ++i)
        rows.append(createRow(i + 1, QStringLiteral("Row %1").arg(i), testMobile(i)));
    const ImportPlan plan = planOf(QStringLiteral("slow.csv"), rows);
    // Each POST to clients is delayed by 150 ms, so 40 rows take long enough for Escape to land
    // partway through.
    QVERIFY(m_sim->setFault({{QStringLiteral("path"), QStringLiteral("clients")},
                             {QStringLiteral("method"), QStringLiteral("POST")},
                             {QStringLiteral("kind"), QStringLiteral("slow")},
                             {QStringLiteral("delay_ms"), 150},
                             {QStringLiteral("times"), -1}}));
    ImportRunDialog* dialog = open(plan);
    QTRY_COMPARE(dialog->currentPage(), QStringLiteral("running"));
    auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("importProgress"));
    QCOMPARE(bar->maximum(), 40);
    // Waiting for four rows gives the dialog enough progress to show a rate and a time left.
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() >= 4, 10000);
    QTRY_VERIFY(text("progressText").contains(QStringLiteral("rows/s")));
    QVERIFY2(text("progressText").contains(QStringLiteral(" of 40 rows")), qPrintable(text("progressText")));
    QVERIFY(text("progressText").contains(QStringLiteral("left")));
    saveSnapshot(dialog, QStringLiteral("import_run_progress"));

    // Escape while sending cancels; the dialog stays to show the summary.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    // Right after Escape the cubit is cancelling and Cancel is disabled, but the dialog stays open
    // until the summary.
    QVERIFY(dialog->cubit().state().cancelling);
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(dialog->currentPage(), QStringLiteral("summary"), 10000);
    const ImportRunState cancelled = dialog->cubit().state();
    QVERIFY(cancelled.created < 40);
    QVERIFY2(text("summaryText").startsWith(QStringLiteral("Import cancelled.\nCreated: ")),
             qPrintable(text("summaryText")));
    // Rows not sent equal 40 minus those created: with 7 created, the text ends "Not sent: 33".
    QVERIFY(text("summaryText").endsWith(QStringLiteral("Not sent: %1").arg(40 - cancelled.created)));
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("saveFailedButton"))->isVisible());
    // The server holds exactly as many clients as the summary reports created.
    QCOMPARE(m_sim->request("GET", QStringLiteral("clients"), {}, m_account.token).data().toArray().size(),
             cancelled.created);
    // On the summary page Escape closes the dialog instead of cancelling.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
    delete m_dialog;

    // With the delay removed, the continued run finishes quickly.
    QVERIFY(m_sim->resetFaults());
    dialog = open(plan);
    // Reopening the same plan after a cancel shows the resume page instead of starting at row one.
    QTRY_COMPARE(dialog->currentPage(), QStringLiteral("resume"));
    QVERIFY2(
        text("resumeText").contains(QStringLiteral("stopped after %1 of 40 rows").arg(cancelled.created)),
        qPrintable(text("resumeText")));
    saveSnapshot(dialog, QStringLiteral("import_run_resume"));
    QTest::keyClick(dialog, Qt::Key_Return); // Continue
    QTRY_COMPARE_WITH_TIMEOUT(dialog->currentPage(), QStringLiteral("summary"), 20000);
    // The continued summary reports all 40 created, and the server holding exactly 40 shows that
    // no row was sent twice across the two runs.
    QCOMPARE(text("summaryText"), QStringLiteral("Created: 40\nUpdated: 0\nSkipped: 0\nFailed: 0"));
    QCOMPARE(m_sim->request("GET", QStringLiteral("clients"), {}, m_account.token).data().toArray().size(),
             40);
}

QTEST_MAIN(TestImportRunDialog)
#include "tst_import_run_dialog.moc"
