// The one delete confirmation every area opens: its texts, its two buttons, and each way of answering it
// (only "Delete" answers yes; Enter, Escape and "Cancel" keep the item).
#include "widgets/confirm_delete_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Texts and controls are found by objectName: dialogTitle, confirmText, cancelButton and
// deleteButton. Renaming any of these objects in the dialog breaks these tests.
class TestConfirmDeleteDialog : public QObject
{
    Q_OBJECT

private slots:
    void showsTitleAndQuestion_data();
    void showsTitleAndQuestion();
    void answers_data();
    void answers();
};

// Each row gives the title and question passed to the dialog, and the exact text its label must
// show. quotedQuestion puts the name in double quotes after "Are you sure you want to delete" and
// ends it with "?". A second sentence, when given, follows after one space: "Pixel 7" with "This
// action cannot be undone." gives the device row's text.
void TestConfirmDeleteDialog::showsTitleAndQuestion_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("shown");
    QTest::newRow("client") << QStringLiteral("Delete Client")
                            << QStringLiteral("Are you sure you want to delete Ana?")
                            << QStringLiteral("Are you sure you want to delete Ana?");
    QTest::newRow("campaign") << QStringLiteral("Delete Campaign")
                              << ConfirmDeleteDialog::quotedQuestion(QStringLiteral("Spring Sale"))
                              << QStringLiteral("Are you sure you want to delete \"Spring Sale\"?");
    QTest::newRow("device")
        << QStringLiteral("Delete Device")
        << ConfirmDeleteDialog::quotedQuestion(QStringLiteral("Pixel 7"),
                                               QStringLiteral("This action cannot be undone."))
        << QStringLiteral("Are you sure you want to delete \"Pixel 7\"? This action cannot be undone.");
    // A name from the service that looks like markup stays text.
    QTest::newRow("markup in the name")
        << QStringLiteral("Delete Client") << ConfirmDeleteDialog::quotedQuestion(QStringLiteral("<b>Bo</b>"))
        << QStringLiteral("Are you sure you want to delete \"<b>Bo</b>\"?");
}

void TestConfirmDeleteDialog::showsTitleAndQuestion()
{
    QFETCH(QString, title);
    QFETCH(QString, question);
    QFETCH(QString, shown);
    QWidget host;
    // The dialog is built on the stack and never shown. Its labels and buttons are read straight
    // after construction.
    ConfirmDeleteDialog dialog(title, question, &host);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), title);
    auto* text = dialog.findChild<QLabel*>(QStringLiteral("confirmText"));
    QCOMPARE(text->text(), shown);
    // Plain text format is what keeps a name such as <b>Bo</b> shown with its tags. Under
    // Qt::AutoText the label could take it for rich text and show it bold.
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.deleteButton()->text(), QStringLiteral("Delete"));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cancelButton")), dialog.cancelButton());
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("deleteButton")), dialog.deleteButton());
}

// "how" picks the branch that answers the dialog in answers(). "deletes" says whether exactly one
// accepted signal, and no rejected one, is expected. Only a click on Delete and Tab then Space
// reach Delete.
void TestConfirmDeleteDialog::answers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("Delete") << QStringLiteral("delete") << true;
    QTest::newRow("Cancel") << QStringLiteral("cancel") << false;
    QTest::newRow("Escape") << QStringLiteral("escape") << false;
    QTest::newRow("Enter") << QStringLiteral("enter") << false;
    QTest::newRow("Tab to Delete, Space") << QStringLiteral("tab space") << true;
    QTest::newRow("closed") << QStringLiteral("close") << false;
}

void TestConfirmDeleteDialog::answers()
{
    QFETCH(QString, how);
    QFETCH(bool, deletes);
    QWidget host;
    host.show();
    // The dialog is made on the heap with the host as parent, so it is freed when the stack host
    // goes out of scope. open() shows it window-modal and returns at once, unlike exec(), so the
    // test can go on sending input.
    auto* dialog = new ConfirmDeleteDialog(QStringLiteral("Delete Client"), QStringLiteral("Sure?"), &host);
    QSignalSpy accepted(dialog, &QDialog::accepted);
    QSignalSpy rejected(dialog, &QDialog::rejected);
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Cancel must have the focus when the dialog opens. The Tab row relies on one Tab moving from
    // Cancel to Delete, and the Enter row expects Return to reject.
    QTRY_VERIFY(dialog->cancelButton()->hasFocus());

    if (how == QStringLiteral("delete")) {
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
    } else if (how == QStringLiteral("cancel")) {
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    } else if (how == QStringLiteral("escape")) {
        QTest::keyClick(dialog, Qt::Key_Escape);
    } else if (how == QStringLiteral("enter")) {
        // The focus is on Cancel, and the row expects a rejection. So neither the focused button
        // nor the dialog's default may be Delete when Return is pressed.
        QTest::keyClick(dialog, Qt::Key_Return);
    } else if (how == QStringLiteral("tab space")) {
        QTest::keyClick(dialog, Qt::Key_Tab);
        QTRY_VERIFY(dialog->deleteButton()->hasFocus());
        // Space on a focused push button clicks it, so this answers through Delete's own click.
        QTest::keyClick(dialog->deleteButton(), Qt::Key_Space);
    } else {
        // Closing a visible QDialog rejects it, so this row expects rejected like Cancel and
        // Escape.
        dialog->close();
    }
    // Answers arrive through the event loop, hence the QTRY. The two counts then require exactly
    // one signal in total, so an answer sent twice, or sent both ways, fails.
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(accepted.size(), deletes ? 1 : 0);
    QCOMPARE(rejected.size(), deletes ? 0 : 1);
}

QTEST_MAIN(TestConfirmDeleteDialog)
#include "tst_confirm_delete_dialog.moc"
