// The import dialog over a real local service's clients and campaigns: from a dropped or chosen file
// through the mapping and the checked preview to the plan the run is handed, and the files it refuses.
#include "clients_fixture.h"

#include "blocs/clients/clients_cubit.h"
#include "blocs/import/import_preview_cubit.h"
#include "support/accessibility_audit.h"
#include "views/clients/campaign_selection_view.h"
#include "views/clients/clients_screen.h"
#include "views/clients/clients_view.h"
#include "views/clients/import_dialog.h"
#include "views/clients/import_mapping_panel.h"
#include "views/clients/import_options_panel.h"
#include "views/clients/import_preview_model.h"
#include "views/clients/import_run_dialog.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Semicolons, first and last name, "Phone", "Town" and day-first dates, as a phone-book export writes them.
const QByteArray kFile("First name;Last name;Phone;E-mail;Town;DOB\r\n"
                       "Grace;Otieno;0712 345 602;grace@example.com;Kisumu;25/12/1990\r\n" // new
                       "Ann;Lee;0712 345 601;;Mombasa;\r\n"            // existing, city differs
                       "Brian;Kamau;+254 712 345 603;;;03/04/1985\r\n" // new
                       "Brian;Again;0712345603;;;\r\n"                 // duplicate of line 4
                       "Nobody;;;;;\r\n"                               // no mobile
                       "Eve;;0712 345 605;eve@;Nakuru;\r\n");          // bad e-mail

// Selects by item data rather than text, and fails the test with the missing value if there is no
// such item.
void choose(QComboBox* box, const QVariant& data)
{
    const int index = box->findData(data);
    QVERIFY2(index >= 0, qPrintable(data.toString()));
    box->setCurrentIndex(index);
    emit box->activated(index); // what a choice from the list or the keyboard sends
}

} // namespace

class TestImportDialog : public QObject
{
    Q_OBJECT

private slots:
    // One simulated service serves every test. It holds a premium account, two campaigns, and an
    // existing client Ann Lee in Nairobi, whose mobile the file's second data line repeats in
    // local form.
    void initTestCase();
    void init();
    void cleanup();
    // The simulated service lives for the whole test case, so it is released only here.
    void cleanupTestCase() { m_sim.reset(); }

    void importButtonIsNamedShortAndInTheTabOrder();
    void fileToPlan();
    void droppedFileOpensTheImport();
    void refusedFilesSayWhyAndEnterDoesNothing_data();
    void refusedFilesSayWhyAndEnterDoesNothing();
    void anotherEncodingChangesThePreviewAtOnce();
    void aFileChangedSinceOpeningIsNotReadAgainSilently();

private:
    ClientsScreen* openScreen();
    ImportDialog* openDialog(const QByteArray& bytes, const QString& name = QStringLiteral("clients.csv"));
    QString writeFile(const QString& name, const QByteArray& bytes);
    static bool settled(ImportDialog* dialog);

    std::unique_ptr<SimProcess> m_sim;
    SimProcess::Account m_account;
    // Campaign ids in creation order, so index 1 is "VIP Customers".
    QList<qint64> m_campaignIds;
    qint64 m_annId = 0;
    ClientsFixture m_fixture;
    ClientsScreen* m_screen = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestImportDialog::initTestCase()
{
    m_sim = std::make_unique<SimProcess>();
    // The process output is printed if the service did not start.
    QVERIFY2(m_sim->isRunning(), qPrintable(m_sim->output()));
    m_account = m_sim->createAccount(SimProcess::Premium);
    for (const char* name : {"Spring Sale", "VIP Customers"}) {
        QJsonObject body;
        body.insert(QStringLiteral("name"), QString::fromLatin1(name));
        const SimProcess::Reply reply =
            m_sim->request("POST", QStringLiteral("campaigns"), body, m_account.token);
        QCOMPARE(reply.status, 200);
        m_campaignIds.append(reply.data().toObject().value(QStringLiteral("id")).toInteger());
    }
    QJsonObject ann;
    ann.insert(QStringLiteral("name"), QStringLiteral("Ann Lee"));
    ann.insert(QStringLiteral("mobile"), QStringLiteral("+254712345601"));
    ann.insert(QStringLiteral("city"), QStringLiteral("Nairobi"));
    const SimProcess::Reply reply = m_sim->request("POST", QStringLiteral("clients"), ann, m_account.token);
    QCOMPARE(reply.status, 200);
    m_annId = reply.data().toObject().value(QStringLiteral("id")).toInteger();
    QVERIFY(m_annId > 0);
}

// Each test gets a fresh temporary directory for the files it writes, and a fixture connected to
// the shared service with the account's token.
void TestImportDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_fixture.start(m_sim->host(), m_account.token);
}

// m_screen is cleared so the next test builds a new screen under its own fixture instead of
// reusing this one.
void TestImportDialog::cleanup()
{
    m_screen = nullptr;
    m_fixture.stop();
    m_dir.reset();
}

// The screen goes into the root's layout. A timeout while waiting for the cubit to reach
// ClientsLoaded only warns.
ClientsScreen* TestImportDialog::openScreen()
{
    m_screen = new ClientsScreen(m_fixture.root.get());
    m_fixture.root->layout()->addWidget(m_screen);
    m_fixture.root->show();
    if (!QTest::qWaitForWindowExposed(m_fixture.root.get()))
        qWarning() << "window not exposed";
    if (!QTest::qWaitFor([this] { return std::holds_alternative<ClientsLoaded>(m_screen->cubit().state()); }))
        qWarning() << "clients not loaded";
    return m_screen;
}

// Writing the same name again overwrites the file, which is how the last test changes a file after
// the dialog has opened it. A failed or short write only warns.
QString TestImportDialog::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning() << "cannot write" << path;
    return path;
}

// The preview has settled once it is idle and holds either a preview or an error. The error case
// covers refused files.
bool TestImportDialog::settled(ImportDialog* dialog)
{
    const ImportPreviewState& state = dialog->preview().state();
    return !state.busy && (state.preview || !state.error.isEmpty());
}

// Opens the screen on first use, hands the written file's path to the view, and waits for the
// preview to settle.
ImportDialog* TestImportDialog::openDialog(const QByteArray& bytes, const QString& name)
{
    if (!m_screen)
        openScreen();
    ImportDialog* dialog = m_screen->view()->showImportDialog(writeFile(name, bytes));
    if (!QTest::qWaitFor([dialog] { return settled(dialog); }))
        qWarning() << "the preview did not settle";
    return dialog;
}

void TestImportDialog::importButtonIsNamedShortAndInTheTabOrder()
{
    openScreen();
    QPushButton* button = m_screen->view()->importButton();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Import"));
    QVERIFY(button->toolTip().contains(QStringLiteral("Ctrl+I")));
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    // Walking the focus chain backwards from the add button until it returns to that button proves
    // the import button can be reached with Tab.
    bool reachable = false;
    for (QWidget* w = m_screen->view()->addButton()->previousInFocusChain();
         w && w != m_screen->view()->addButton(); w = w->previousInFocusChain())
        if (w == button) {
            reachable = true;
            break;
        }
    QVERIFY(reachable);

    QTest::keyClick(m_fixture.root.get(), Qt::Key_I, Qt::ControlModifier);
    ImportDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = m_screen->view()->findChild<ImportDialog*>()));
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Import Clients"));
    QVERIFY(!dialog->nextButton()->isEnabled()); // nothing to import before a file is read
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());
    QTest::keyClick(dialog, Qt::Key_Escape);
    // After Escape, the dialog must disappear from the view's children, not just be hidden.
    QTRY_VERIFY(!m_screen->view()->findChild<ImportDialog*>());
}

void TestImportDialog::fileToPlan()
{
    ImportDialog* dialog = openDialog(kFile);
    QCOMPARE(dialog->preview().state().error, QString());
    QAbstractItemModelTester tester(dialog->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Region KE makes local numbers international, so "0712 345 602" becomes "+254712345602" and
    // Ann's "0712 345 601" matches her stored mobile.
    choose(dialog->options()->regionBox(), QStringLiteral("KE"));
    QTRY_VERIFY(settled(dialog));

    // The guesses: semicolons, the header, the names joined, "Phone", "Town", the day-first dates.
    QCOMPARE(dialog->options()->delimiterBox()->currentText(), QStringLiteral("Semicolon"));
    QVERIFY(dialog->options()->headerBox()->isChecked());
    // The first and last name columns are both mapped and then joined, which gives "Grace Otieno".
    QCOMPARE(dialog->mapping()->box(QStringLiteral("Name"))->currentText(), QStringLiteral("1: First name"));
    QCOMPARE(dialog->mapping()->box(QStringLiteral("Last name"))->currentText(),
             QStringLiteral("2: Last name"));
    QCOMPARE(dialog->mapping()->box(QStringLiteral("Mobile"))->currentText(), QStringLiteral("3: Phone"));
    QCOMPARE(dialog->mapping()->box(QStringLiteral("City"))->currentText(), QStringLiteral("5: Town"));
    // Day-first order turns 25/12/1990 into 1990-12-25 and 03/04/1985 into 1985-04-03.
    QCOMPARE(dialog->options()->dateOrderBox()->currentText(), QStringLiteral("Day/Month/Year"));
    QCOMPARE(dialog->countsLabel()->text(),
             QStringLiteral("2 ready · 0 will update · 2 duplicates skipped · 2 errors"));
    // Six rows, one per data line; the header row is not counted.
    QCOMPARE(dialog->model()->rowCount(), 6);
    saveSnapshot(dialog, QStringLiteral("import_preview"));
    QCOMPARE(dialog->model()->index(0, ImportPreviewModel::NameColumn).data().toString(),
             QStringLiteral("Grace Otieno"));
    QCOMPARE(dialog->model()->index(0, ImportPreviewModel::MobileColumn).data().toString(),
             QStringLiteral("+254712345602"));
    QCOMPARE(dialog->model()->index(0, ImportPreviewModel::DobColumn).data().toString(),
             QStringLiteral("1990-12-25"));

    // Existing clients updated instead of skipped: Ann's city differs.
    choose(dialog->options()->duplicatesBox(), int(DuplicatePolicy::Update));
    QTRY_VERIFY(settled(dialog));
    QTRY_COMPARE(dialog->countsLabel()->text(),
                 QStringLiteral("2 ready · 1 will update · 1 duplicates skipped · 2 errors"));

    // Only the rows with problems.
    QTest::mouseClick(dialog->problemsOnlyBox(), Qt::LeftButton, {},
                      QPoint(8, dialog->problemsOnlyBox()->height() / 2));
    QVERIFY(dialog->problemsOnlyBox()->isChecked());
    QCOMPARE(dialog->model()->rowCount(), 3);
    QStringList problems;
    for (int row = 0; row < 3; ++row)
        problems.append(dialog->model()->index(row, ImportPreviewModel::ProblemColumn).data().toString());
    QCOMPARE(problems,
             (QStringList{QStringLiteral("Same mobile as line 4"), QStringLiteral("Mobile is missing"),
                          QStringLiteral("E-mail is not a valid address")}));

    // Enter in a mapping box goes on to the campaigns, as "Next" does.
    dialog->mapping()->box(QStringLiteral("Mobile"))->setFocus();
    QTest::keyClick(dialog->mapping()->box(QStringLiteral("Mobile")), Qt::Key_Return);
    QCOMPARE(dialog->step(), 1);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Assign Campaigns"));
    QCOMPARE(dialog->nextButton()->text(), QStringLiteral("Import"));
    QTRY_VERIFY(!dialog->campaignSelection()->isLoading());
    dialog->campaignSelection()->choice().setChecked(m_campaignIds[1], true);
    // The surrounding spaces are typed on purpose; the plan holds the trimmed name.
    QTest::keyClicks(dialog->newCampaignField(), QStringLiteral("  Imported in March "));
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());
    saveSnapshot(dialog, QStringLiteral("import_campaigns"));
    ImportPlan plan;
    // The plan is captured when the dialog is accepted, that is, when Import is clicked.
    connect(dialog, &QDialog::accepted, this, [&plan, dialog] { plan = dialog->plan(); });
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);

    QTRY_VERIFY(m_screen->view()->findChild<ImportRunDialog*>()); // the run takes over from here
    QCOMPARE(plan.fileName, QStringLiteral("clients.csv"));
    // The hash is SHA-256 over the exact bytes of the file as written.
    QCOMPARE(plan.contentHash, QCryptographicHash::hash(kFile, QCryptographicHash::Sha256));
    QCOMPARE(plan.header, (QStringList{"First name", "Last name", "Phone", "E-mail", "Town", "DOB"}));
    QCOMPARE(plan.campaignIds, QList<qint64>{m_campaignIds[1]});
    QCOMPARE(plan.newCampaignName, QStringLiteral("Imported in March"));
    QList<ImportRowAction> actions;
    QList<int> lines;
    for (const ImportRow& row : plan.rows) {
        actions.append(row.action);
        lines.append(row.line);
    }
    QCOMPARE(actions, (QList<ImportRowAction>{ImportRowAction::Create, ImportRowAction::Update,
                                              ImportRowAction::Create, ImportRowAction::Duplicate,
                                              ImportRowAction::Error, ImportRowAction::Error}));
    QCOMPARE(lines, (QList<int>{2, 3, 4, 5, 6, 7}));
    // Ann's update carries her existing id. Her changes must equal a ClientDetails with only name
    // and city set.
    const ImportRow& ann = plan.rows[1];
    QCOMPARE(ann.existingClientId, m_annId);
    ClientDetails changes;
    changes.name = QStringLiteral("Ann Lee");
    changes.city = QStringLiteral("Mombasa");
    QCOMPARE(ann.changes, changes);
    QCOMPARE(plan.rows[2].details.dob, QStringLiteral("1985-04-03"));
    // Each row keeps all six raw cells, the unmapped ones included.
    QCOMPARE(plan.rows[0].cells.size(), 6);
}

// The extension is upper-case and the fields are tab-separated. The file is still accepted, the
// tab delimiter is detected, and the file name keeps its case.
void TestImportDialog::droppedFileOpensTheImport()
{
    openScreen();
    const QString path = writeFile(QStringLiteral("dropped.TSV"), "Name\tMobile\nAnn\t+254712345699\n");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    ClientsView* view = m_screen->view();
    const QPoint centre = view->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
    ImportDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = view->findChild<ImportDialog*>()));
    QTRY_VERIFY(settled(dialog));
    QCOMPARE(dialog->preview().state().fileName, QStringLiteral("dropped.TSV"));
    QCOMPARE(dialog->options()->delimiterBox()->currentText(), QStringLiteral("Tab"));
    QCOMPARE(dialog->countsLabel()->text(),
             QStringLiteral("1 ready · 0 will update · 0 duplicates skipped · 0 errors"));

    // Anything else is not taken.
    mime.setUrls({QUrl::fromLocalFile(writeFile(QStringLiteral("photo.png"), "\x89PNG"))});
    QDragEnterEvent other(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The flag is cleared first so that isAccepted afterwards reflects only the view's own
    // decision.
    other.setAccepted(false);
    QApplication::sendEvent(view, &other);
    QVERIFY(!other.isAccepted());
}

void TestImportDialog::refusedFilesSayWhyAndEnterDoesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << "The file is empty.";
    QTest::newRow("header only") << QByteArray("Name,Mobile\n")
                                 << "The file has a header row but no clients.";
    QTest::newRow("workbook") << QByteArray("PK\x03\x04rest")
                              << "This is not a text file: it looks like a ZIP "
                                 "archive or an Excel workbook: save the sheet as "
                                 "CSV first.";
    // Every row lacks a mobile, so no error message is shown and the preview table stays visible,
    // yet Next stays disabled.
    QTest::newRow("nothing importable") << QByteArray("Name,Mobile\nAnn,\nBo,\n") << "";
}

void TestImportDialog::refusedFilesSayWhyAndEnterDoesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ImportDialog* dialog = openDialog(bytes);
    QCOMPARE(dialog->errorLabel()->text(), message);
    // The error label and the preview table are shown in turn: one is visible exactly when the
    // other is hidden.
    QCOMPARE(dialog->errorLabel()->isVisibleTo(dialog), !message.isEmpty());
    QCOMPARE(dialog->table()->isVisibleTo(dialog), message.isEmpty());
    QVERIFY(!dialog->nextButton()->isEnabled());
    // Every option still names a value to start again from.
    for (QComboBox* box : dialog->options()->findChildren<QComboBox*>())
        QVERIFY2(!box->currentText().isEmpty(), qPrintable(box->objectName()));
    // Enter in an option box after a refusal must neither advance nor close the dialog.
    dialog->options()->encodingBox()->setFocus();
    QTest::keyClick(dialog->options()->encodingBox(), Qt::Key_Return);
    QCOMPARE(dialog->step(), 0);
    QVERIFY(dialog->isVisible());
}

void TestImportDialog::anotherEncodingChangesThePreviewAtOnce()
{
    // An Excel export in Windows-1252 whose guess the user corrects, first wrongly.
    const QString text = QStringLiteral("Name,Mobile,City\nJosé Müller,+254712345611,Zürich\n"
                                        "Françoise Lefèvre,+254712345612,Genève\n");
    ImportDialog* dialog = openDialog(QStringEncoder("windows-1252").encode(text));
    choose(dialog->options()->encodingBox(), QStringLiteral("UTF-8"));
    QTRY_VERIFY(settled(dialog));
    QCOMPARE(dialog->errorLabel()->text(),
             QStringLiteral("The file is not valid UTF-8 (line 2): choose its encoding."));
    saveSnapshot(dialog, QStringLiteral("import_refused"));
    QVERIFY(!dialog->nextButton()->isEnabled());
    // The encoding box stays enabled after the refusal so the user can correct the choice.
    QVERIFY(dialog->options()->encodingBox()->isEnabled());

    choose(dialog->options()->encodingBox(), QStringLiteral("Windows-1252"));
    QTRY_VERIFY(settled(dialog));
    QCOMPARE(dialog->errorLabel()->text(), QString());
    // Read as Windows-1252, the accented names and cities come back intact.
    QCOMPARE(dialog->model()->index(0, ImportPreviewModel::NameColumn).data().toString(),
             QStringLiteral("José Müller"));
    QCOMPARE(dialog->model()->index(1, ImportPreviewModel::CityColumn).data().toString(),
             QStringLiteral("Genève"));
    QVERIFY(dialog->nextButton()->isEnabled());
}

void TestImportDialog::aFileChangedSinceOpeningIsNotReadAgainSilently()
{
    ImportDialog* dialog = openDialog("Name,Mobile\nAnn,+254712345621\n", QStringLiteral("moving.csv"));
    QCOMPARE(dialog->countsLabel()->text(),
             QStringLiteral("1 ready · 0 will update · 0 duplicates skipped · 0 errors"));
    // The file on disk now differs from the one that was opened. Changing the delimiter forces a
    // new read, which must be refused rather than silently pick up the extra row.
    writeFile(QStringLiteral("moving.csv"), "Name,Mobile\nAnn,+254712345621\nBo,+254712345622\n");
    // Delimiter items carry the character code as their data, so the semicolon is chosen by its
    // int value.
    choose(dialog->options()->delimiterBox(), int(';'));
    QTRY_VERIFY(settled(dialog));
    QCOMPARE(dialog->errorLabel()->text(),
             QStringLiteral("The file has changed since it was opened: open it again."));
    QVERIFY(!dialog->nextButton()->isEnabled());
}

QTEST_MAIN(TestImportDialog)
#include "tst_import_dialog.moc"
