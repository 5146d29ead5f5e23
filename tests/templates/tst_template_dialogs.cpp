// The SMS template dialogs against a real local server: chips and formatting markers on the message, which
// parts each dialog shows, the "Required" checks (nothing sent), the requests, success and failure, the
// saving state, and the keyboard.
#include "templates/template_session.h"

#include "blocs/templates/template_editor_cubit.h"
#include "support/accessibility_audit.h"
#include "views/templates/add_template_dialog.h"
#include "views/templates/edit_template_dialog.h"
#include "views/templates/format_toolbar.h"
#include "views/templates/placeholder_chips.h"
#include "views/templates/template_message_edit.h"
#include "widgets/dialog_fit.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/sms_length_counter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

namespace {
// kList receives the POST that creates a template and kSeven the PUT that updates template 7.
// kCreated is the JSON the server answers with, and it matches templateOf.
const QString kList = QStringLiteral("/api/templates");
const QString kSeven = QStringLiteral("/api/templates/7");
const QByteArray kCreated =
    R"({"id":7,"user_id":1,"type":"SMS","name":"Reminder","message":"Hi {{client_name}}"})";

// The template that edit dialogs start from. Id 7 sends updates to kSeven, and the name and
// message are the values the edit rows expect to find filled in.
Template templateOf(const QString& type)
{
    Template t;
    t.id = 7;
    t.userId = 1;
    t.type = type;
    t.name = QStringLiteral("Reminder");
    t.message = QStringLiteral("Hi {{client_name}}");
    return t;
}
} // namespace

// Each test gets a fresh session and local server from init and gives them up in cleanup, so
// scripted replies and recorded requests never carry over between tests.
class TestTemplateDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogStaysInsideTheWindow_data();
    void dialogStaysInsideTheWindow();
    void partsEachDialogShows_data();
    void partsEachDialogShows();
    void chipsAndMarkersEditTheMessage_data();
    void chipsAndMarkersEditTheMessage();
    void chipGoesAtTheEndBeforeTheCursorIsPlaced();
    void counterFollowsTheMessage();
    void messageGrowsUpToTenLines();
    void requiredFieldsSendNothing_data();
    void requiredFieldsSendNothing();
    void editWithAnEmptiedNameSendsNothing();
    void addSendsTheNewTemplateAndCloses();
    void editKeepsTheTypeAndCloses_data();
    void editKeepsTheTypeAndCloses();
    void failureKeepsTheDialogAndItsInput_data();
    void failureKeepsTheDialogAndItsInput();
    void whileSavingNothingElseHappens();
    void closingMidRequestIsSafe();
    void keyboard_data();
    void keyboard();
    void closingAfterTypingAsks_data();
    void closingAfterTypingAsks();
    void everyControlHasAName_data();
    void everyControlHasAName();

private:
    TemplateTextDialog* open(const QString& which);
    int requestsTo(const QString& path) const;
    QString messageShownOver(QWidget* widget) const;

    // Declared before the session, so the server would outlive it even without cleanup's explicit
    // order.
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<TemplateSession> m_session;
};

void TestTemplateDialogs::init()
{
    m_session = std::make_unique<TemplateSession>();
    m_server = std::make_unique<TestHttpServer>();
    // Default answers count as success: 201 for a create and 200 for an update. Tests override a
    // path with reply or script before they open a dialog.
    m_server->reply(kList, 201, kCreated);
    m_server->reply(kSeven, 200, kCreated);
    m_session->start(*m_server);
    // The root window is shown and exposed before any dialog opens over it, because the geometry
    // and focus checks depend on a visible parent.
    m_session->root->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_session->root.get()));
}

void TestTemplateDialogs::cleanup()
{
    // The session is stopped and released before the server it talks to.
    m_session->stop();
    m_session.reset();
    m_server.reset();
}

// "add", "edit:SMS", "edit:WhatsApp", ...
TemplateTextDialog* TestTemplateDialogs::open(const QString& which)
{
    // Each dialog gets its own editor over the session's template store.
    auto* editor = new TemplateEditorCubit(*m_session->templates);
    TemplateTextDialog* dialog = nullptr;
    // "add" always creates an SMS template. Otherwise the text after the five characters of
    // "edit:" is the type, case kept: "edit:WhatsApp" gives "WhatsApp".
    if (which == QLatin1String("add"))
        dialog = new AddTemplateDialog(QStringLiteral("SMS"), editor, m_session->root.get());
    else
        dialog = new EditTemplateDialog(templateOf(which.mid(5)), editor, m_session->root.get());
    // open() shows the dialog window-modal and returns at once, unlike exec(), so the test keeps
    // control while it is on screen.
    dialog->open();
    // A dialog that is not exposed only logs a warning. The test goes on and its own checks report
    // the problem.
    if (!QTest::qWaitForWindowExposed(dialog))
        qWarning() << "dialog not exposed";
    return dialog;
}

void TestTemplateDialogs::dialogStaysInsideTheWindow_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QSize>("windowSize");
    // Four rows: each dialog in a small and a larger window, tagged for example "add in 480x560".
    for (const char* which : {"add", "edit:whatsapp"})
        for (const QSize size : {QSize(480, 560), QSize(800, 600)})
            QTest::addRow("%s in %dx%d", which, size.width(), size.height())
                << QString::fromLatin1(which) << size;
}

void TestTemplateDialogs::dialogStaysInsideTheWindow()
{
    QFETCH(QString, which);
    QFETCH(QSize, windowSize);
    QWidget* window = m_session->root.get();
    window->resize(windowSize);
    TemplateTextDialog* dialog = open(which);
    QTRY_VERIFY(dialog->submitButton()->isVisible());
    QTest::qWait(50); // let every queued fit run
    // The allowed area is the window's geometry shrunk by DialogFit::kMargin on every side. The
    // dialog's frame, title bar included, must fit inside it.
    const QRect area = window->geometry().adjusted(DialogFit::kMargin, DialogFit::kMargin,
                                                   -DialogFit::kMargin, -DialogFit::kMargin);
    QVERIFY(area.contains(dialog->frameGeometry()));
    QPushButton* submit = dialog->submitButton();
    // The submit button, mapped into the dialog's coordinates, must lie inside the dialog. A
    // non-empty visible region means it is not entirely hidden, for example scrolled away inside
    // the scroll area.
    QVERIFY(dialog->rect().contains(QRect(submit->mapTo(dialog, QPoint(0, 0)), submit->size())));
    QVERIFY(!submit->visibleRegion().isEmpty());
}

// Counts requests by URL path alone, whatever their method.
int TestTemplateDialogs::requestsTo(const QString& path) const
{
    int count = 0;
    for (const RecordedRequest& request : m_server->requests())
        count += request.url.path() == path ? 1 : 0;
    return count;
}

QString TestTemplateDialogs::messageShownOver(QWidget* widget) const
{
    // Gives an empty string until a bar exists and is visible, so QTRY_COMPARE can poll until the
    // error appears.
    MessageBar* bar = MessageBar::current(widget);
    return bar && bar->isVisible() ? bar->text() : QString();
}

void TestTemplateDialogs::partsEachDialogShows_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("submit");
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("counter");

    // The add dialog shows both the format toolbar and the length counter.
    QTest::newRow("add") << "add"
                         << "Add Template"
                         << "Add" << true << true;
    // Editing an SMS template shows neither the toolbar nor the counter.
    QTest::newRow("edit SMS") << "edit:SMS"
                              << "Edit Template"
                              << "Save" << false << false;
    // Editing a WhatsApp template shows the toolbar but no counter.
    QTest::newRow("edit WhatsApp") << "edit:WhatsApp"
                                   << "Edit Template"
                                   << "Save" << true << false;
    // "whatsapp" in lower case gets no toolbar, so the type comparison is case-sensitive.
    QTest::newRow("edit another type") << "edit:whatsapp"
                                       << "Edit Template"
                                       << "Save" << false << false;
}

void TestTemplateDialogs::partsEachDialogShows()
{
    QFETCH(QString, which);
    QFETCH(QString, title);
    QFETCH(QString, submit);
    QFETCH(bool, toolbar);
    QFETCH(bool, counter);

    TemplateTextDialog* dialog = open(which);
    // The dialog opens 800 wide at the root window's default size.
    QCOMPARE(dialog->width(), 800);
    QCOMPARE(dialog->windowTitle(), title);
    QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle")));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), title);
    QCOMPARE(dialog->submitButton()->text(), submit);
    QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Cancel"));
    // Submit is the default button and Cancel is not auto-default, so Enter in the name field
    // reaches submit and never cancel.
    QVERIFY(dialog->submitButton()->isDefault());
    QVERIFY(!dialog->cancelButton()->autoDefault());
    QVERIFY(dialog->scrollArea());

    QStringList chips;
    for (QPushButton* chip : dialog->placeholderChips()->chips())
        chips.append(chip->text());
    // The chip order is fixed. Other tests rely on it: first is {{appoint_date}}, index 4 is
    // {{client_name}} and last is {{tiny_url}}.
    QCOMPARE(chips, (QStringList{"{{appoint_date}}", "{{appoint_time}}", "{{service_name}}",
                                 "{{business_name}}", "{{client_name}}", "{{tiny_url}}"}));

    // The accessor and a search of the children agree. When a dialog lacks the toolbar, the
    // toolbar was never created, not just hidden.
    QCOMPARE(dialog->formatToolbar() != nullptr, toolbar);
    QCOMPARE(dialog->findChild<FormatToolbar*>() != nullptr, toolbar);
    if (toolbar) {
        for (const char* name : {"Bold", "Italic", "Strikethrough", "Code"}) {
            QToolButton* button = dialog->formatToolbar()->button(QString::fromLatin1(name));
            QVERIFY2(button, name);
            QCOMPARE(button->accessibleName(), QString::fromLatin1(name));
            QVERIFY(button->isVisible());
        }
    }
    QCOMPARE(dialog->lengthCounter() != nullptr, counter);
    QCOMPARE(dialog->findChild<SmsLengthCounter*>() != nullptr, counter);

    auto* hint = dialog->findChild<QLabel*>(QStringLiteral("placeholderHint"));
    QVERIFY(hint && hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("Add any field within {{}} to fill it later"));

    if (which.startsWith(QLatin1String("edit"))) {
        QCOMPARE(dialog->nameField()->text(), QStringLiteral("Reminder"));
        QCOMPARE(dialog->messageField()->toPlainText(), QStringLiteral("Hi {{client_name}}"));
    } else {
        QVERIFY(dialog->nameField()->text().isEmpty());
        QVERIFY(dialog->messageField()->toPlainText().isEmpty());
    }
    // The copy of which is changed, so the tag passed to open stays intact.
    saveTemplateSnapshot(dialog, QStringLiteral("template_dialog_") + QString(which).replace(':', '_'));
    delete dialog;
}

void TestTemplateDialogs::chipsAndMarkersEditTheMessage_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("press"); // a chip's placeholder or a toolbar button's name
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursor");

    // With no selection at the end of "Hi", the pair of markers is inserted and the cursor lands
    // after both, at 2 + 2 = 4.
    QTest::newRow("Bold at the end of Hi") << "add"
                                           << "Hi" << 2 << 2 << "Bold"
                                           << "Hi**" << 4;
    // The selection is wrapped and the cursor goes past the closing marker: 6 + 1 + 5 + 1 = 13.
    QTest::newRow("Italic on world") << "add"
                                     << "Hello world" << 6 << 11 << "Italic"
                                     << "Hello _world_" << 13;
    // Selecting backwards (anchor 11, position 6) gives the same result, so only the selection's
    // start and end matter.
    QTest::newRow("Italic on world selected backwards") << "add"
                                                        << "Hello world" << 11 << 6 << "Italic"
                                                        << "Hello _world_" << 13;
    // The selection 0..3 is wrapped in single tildes, and the cursor ends at 1 + 3 + 1 = 5.
    QTest::newRow("Strikethrough") << "add"
                                   << "old price" << 0 << 3 << "Strikethrough"
                                   << "~old~ price" << 5;
    // The code markers are three backticks on each side, even across a line break: 3 + 3 + 3 = 9.
    QTest::newRow("Code over two lines") << "add"
                                         << "a\nb" << 0 << 3 << "Code"
                                         << "```a\nb```" << 9;
    // In the WhatsApp edit dialog, Bold wraps with a single asterisk, unlike the double one of the
    // add row: 3 + 1 + 5 + 1 = 10.
    QTest::newRow("WhatsApp edit: Bold") << "edit:WhatsApp"
                                         << "Hi there" << 3 << 8 << "Bold"
                                         << "Hi *there*" << 10;
    // The chip replaces the selected "John" (5..9), and the cursor ends after the placeholder: 5 +
    // 15 = 20.
    QTest::newRow("chip replaces the selected word") << "add"
                                                     << "Dear John," << 5 << 9 << "{{client_name}}"
                                                     << "Dear {{client_name}}," << 20;
    // With an empty selection the chip is inserted at the cursor: 6 + 12 = 18.
    QTest::newRow("chip at the cursor") << "add"
                                        << "Visit " << 6 << 6 << "{{tiny_url}}"
                                        << "Visit {{tiny_url}}" << 18;
    // Position 3 lies between the two spaces, so the placeholder lands there and the cursor ends
    // at 3 + 16 = 19.
    QTest::newRow("chip in the middle") << "edit:SMS"
                                        << "On  at" << 3 << 3 << "{{appoint_date}}"
                                        << "On {{appoint_date}} at" << 19;
}

void TestTemplateDialogs::chipsAndMarkersEditTheMessage()
{
    QFETCH(QString, which);
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, press);
    QFETCH(QString, expected);
    QFETCH(int, cursor);

    TemplateTextDialog* dialog = open(which);
    QPlainTextEdit* message = dialog->messageField();
    message->setPlainText(text);
    QTextCursor selection = message->textCursor();
    selection.setPosition(anchor);
    selection.setPosition(position, QTextCursor::KeepAnchor);
    message->setTextCursor(selection);

    QAbstractButton* button = nullptr;
    // A press starting with "{{" names a chip, found by its text. Anything else is a toolbar
    // button name.
    if (press.startsWith(QLatin1String("{{"))) {
        for (QPushButton* chip : dialog->placeholderChips()->chips()) {
            if (chip->text() == press)
                button = chip;
        }
    } else {
        button = dialog->formatToolbar()->button(press);
    }
    QVERIFY(button);
    // A real mouse click, so focus may move to the button. The check below requires it back in the
    // message.
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(message->toPlainText(), expected);
    QVERIFY(!message->textCursor().hasSelection());
    QCOMPARE(message->textCursor().position(), cursor);
    QCOMPARE(QApplication::focusWidget(), message);
    // One undo step takes the whole change back.
    message->undo();
    QCOMPARE(message->toPlainText(), text);
    delete dialog;
}

void TestTemplateDialogs::chipGoesAtTheEndBeforeTheCursorIsPlaced()
{
    TemplateTextDialog* dialog = open(QStringLiteral("edit:SMS"));
    // Without a cursor placed, the chip is appended after the filled-in text: 18 characters of "Hi
    // {{client_name}}" plus 12 gives 30.
    QTest::mouseClick(dialog->placeholderChips()->chips().last(), Qt::LeftButton);
    QCOMPARE(dialog->messageField()->toPlainText(), QStringLiteral("Hi {{client_name}}{{tiny_url}}"));
    QCOMPARE(dialog->messageField()->textCursor().position(), 30);
    delete dialog;
}

void TestTemplateDialogs::counterFollowsTheMessage()
{
    TemplateTextDialog* dialog = open(QStringLiteral("add"));
    SmsLengthCounter* counter = dialog->lengthCounter();
    QCOMPARE(counter->text(), QStringLiteral("0 characters • 0 message"));
    QTest::keyClicks(dialog->messageField(), QString(145, QLatin1Char('a')));
    // 145 characters still fit in one message and the counter uses the muted colour.
    QCOMPARE(counter->text(), QStringLiteral("145 characters • 1 message"));
    QCOMPARE(counter->color(), Palette::kMutedText);
    // A chip counts like typing.
    QTest::mouseClick(dialog->placeholderChips()->chips().first(), Qt::LeftButton);
    // The first chip adds the 16 characters of "{{appoint_date}}" as written: 145 + 16 = 161,
    // which needs two messages and turns the counter orange.
    QCOMPARE(counter->text(), QStringLiteral("161 characters • 2 messages"));
    QCOMPARE(counter->color(), Palette::kOrange);
    delete dialog;
}

void TestTemplateDialogs::messageGrowsUpToTenLines()
{
    TemplateTextDialog* dialog = open(QStringLiteral("add"));
    auto* message = qobject_cast<TemplateMessageEdit*>(dialog->messageField());
    QVERIFY(message);
    // The field starts at its minimum rows, and that height is kept to compare after clearing.
    QCOMPARE(message->visibleLines(), TemplateMessageEdit::kMinLines);
    const int small = message->height();
    message->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    QCOMPARE(message->visibleLines(), 6);
    QVERIFY(message->height() > small);
    // Fifteen line feeds make sixteen lines, which is capped at kMaxLines.
    message->setPlainText(QString(15, QLatin1Char('\n')));
    QCOMPARE(message->visibleLines(), TemplateMessageEdit::kMaxLines);
    // Long lines wrap and count as the lines they take.
    message->setPlainText(QString(2000, QLatin1Char('w')));
    QCOMPARE(message->visibleLines(), TemplateMessageEdit::kMaxLines);
    message->clear();
    // Clearing the text returns both the row count and the height to their starting values.
    QCOMPARE(message->visibleLines(), TemplateMessageEdit::kMinLines);
    QCOMPARE(message->height(), small);
    delete dialog;
}

void TestTemplateDialogs::requiredFieldsSendNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("nameError");
    QTest::addColumn<QString>("messageError");

    // Each empty field gets the error text "Required" on its own; a filled field gets none.
    QTest::newRow("both empty") << ""
                                << ""
                                << "Required"
                                << "Required";
    QTest::newRow("no name") << ""
                             << "Hi"
                             << "Required"
                             << "";
    QTest::newRow("no message") << "Reminder"
                                << ""
                                << ""
                                << "Required";
}

void TestTemplateDialogs::requiredFieldsSendNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, nameError);
    QFETCH(QString, messageError);

    TemplateTextDialog* dialog = open(QStringLiteral("add"));
    QTest::keyClicks(dialog->nameField(), name);
    QTest::keyClicks(dialog->messageField(), message);
    // No error is shown before the first press of submit.
    QCOMPARE(dialog->nameError(), QString());
    QCOMPARE(dialog->messageError(), QString());
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    QCOMPARE(dialog->nameError(), nameError);
    QCOMPARE(dialog->messageError(), messageError);
    // The name field carries an "invalid" property that is true exactly when its error is set.
    QCOMPARE(dialog->nameField()->property("invalid").toBool(), !nameError.isEmpty());
    QVERIFY(dialog->isVisible());
    // Waits to give any stray request time to reach the server before asserting that none came.
    QTest::qWait(100);
    QCOMPARE(m_server->requests().size(), 0);
    saveTemplateSnapshot(dialog, QStringLiteral("template_dialog_required_") + QTest::currentDataTag());

    // Filling in what was missing clears the checks at the next press, and the template is sent.
    if (name.isEmpty())
        QTest::keyClicks(dialog->nameField(), QStringLiteral(" "));
    if (message.isEmpty())
        QTest::keyClicks(dialog->messageField(), QStringLiteral(" "));
    QSignalSpy accepted(dialog, &QDialog::accepted);
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    QCOMPARE(dialog->nameError(), QString());
    QCOMPARE(dialog->messageError(), QString());
    // The second press sends exactly one create, and the dialog is accepted once the reply
    // arrives.
    QTRY_COMPARE(accepted.count(), 1);
    QCOMPARE(requestsTo(kList), 1);
    delete dialog;
}

void TestTemplateDialogs::editWithAnEmptiedNameSendsNothing()
{
    TemplateTextDialog* dialog = open(QStringLiteral("edit:SMS"));
    // Clearing the filled-in name fails the check, while the filled-in message passes.
    dialog->nameField()->clear();
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    QCOMPARE(dialog->nameError(), QStringLiteral("Required"));
    QCOMPARE(dialog->messageError(), QString());
    QTest::qWait(100);
    QCOMPARE(m_server->requests().size(), 0);
    QVERIFY(dialog->isVisible());
    delete dialog;
}

void TestTemplateDialogs::addSendsTheNewTemplateAndCloses()
{
    TemplateTextDialog* dialog = open(QStringLiteral("add"));
    QSignalSpy finished(dialog, &QDialog::finished);
    QTest::keyClicks(dialog->nameField(), QStringLiteral("Reminder "));
    QTest::keyClicks(dialog->messageField(), QStringLiteral("Hi "));
    // Index 4 is {{client_name}}, inserted after the typed "Hi ".
    QTest::mouseClick(dialog->placeholderChips()->chips().at(4), Qt::LeftButton);
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(finished.count(), 1);
    // The first argument of finished is the dialog's result code.
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());

    QCOMPARE(m_server->requests().size(), 1);
    const RecordedRequest request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.url.path(), kList);
    // Texts as typed, trailing space included; no subject and no HTML body.
    QCOMPARE(request.body, QByteArray(R"({"type":"SMS","name":"Reminder ","message":"Hi {{client_name}}"})"));
    delete dialog;
}

void TestTemplateDialogs::editKeepsTheTypeAndCloses_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("SMS") << "SMS";
    QTest::newRow("WhatsApp") << "WhatsApp";
}

void TestTemplateDialogs::editKeepsTheTypeAndCloses()
{
    QFETCH(QString, type);

    TemplateTextDialog* dialog = open(QStringLiteral("edit:") + type);
    QSignalSpy accepted(dialog, &QDialog::accepted);
    // Moves the cursor to the end without selecting, so the typed " 2" is appended rather than
    // replacing the name.
    dialog->nameField()->end(false);
    QTest::keyClicks(dialog->nameField(), QStringLiteral(" 2"));
    dialog->messageField()->moveCursor(QTextCursor::End);
    QTest::keyClicks(dialog->messageField(), QStringLiteral("!"));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(accepted.count(), 1);

    QCOMPARE(m_server->requests().size(), 1);
    const RecordedRequest request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("PUT"));
    QCOMPARE(request.url.path(), kSeven);
    // The PUT carries the template's type unchanged, so a WhatsApp template stays WhatsApp.
    QCOMPARE(request.body,
             QStringLiteral(R"({"type":"%1","name":"Reminder 2","message":"Hi {{client_name}}!"})")
                 .arg(type)
                 .toUtf8());
    delete dialog;
}

void TestTemplateDialogs::failureKeepsTheDialogAndItsInput_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    // A refused create shows this error and keeps the dialog open.
    QTest::newRow("add refused") << "add" << kList << 500 << "Error: Exception: Failed to create template";
    // Success is exactly 201 for a create.
    QTest::newRow("add answered 200")
        << "add" << kList << 200 << "Error: Exception: Failed to create template";
    // A refused update shows its own message.
    QTest::newRow("edit refused") << "edit:SMS" << kSeven << 422
                                  << "Error: Exception: Failed to update template";
}

void TestTemplateDialogs::failureKeepsTheDialogAndItsInput()
{
    QFETCH(QString, which);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, error);

    // Set before the dialog opens, so this answer replaces init's default for the path.
    m_server->reply(path, status, R"({"message":"nope"})");
    TemplateTextDialog* dialog = open(which);
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->nameField()->setText(QStringLiteral("Promo"));
    dialog->messageField()->setPlainText(QStringLiteral("Sale today"));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    // Polls until the message bar over the dialog shows the expected error.
    QTRY_COMPARE(messageShownOver(dialog), error);
    QCOMPARE(MessageBar::current(dialog)->kind(), MessageBar::Kind::Error);
    QVERIFY(dialog->isVisible());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(dialog->nameField()->text(), QStringLiteral("Promo"));
    QCOMPARE(dialog->messageField()->toPlainText(), QStringLiteral("Sale today"));
    // After a failure the saving state ends and both buttons are enabled again.
    QVERIFY(!dialog->isSaving());
    QVERIFY(dialog->submitButton()->isEnabled());
    QVERIFY(dialog->cancelButton()->isEnabled());
    saveTemplateSnapshot(dialog, QStringLiteral("template_dialog_failure_") + QTest::currentDataTag());

    // It can be sent again.
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    // The second press sends a second request to the same path.
    QTRY_COMPARE(requestsTo(path), 2);
    delete dialog;
}

void TestTemplateDialogs::whileSavingNothingElseHappens()
{
    // The server never answers this path, so the dialog stays in its saving state for the rest of
    // the test.
    m_server->script(kList, ScriptedResponse{201, {}, {}, ScriptedResponse::Mode::Hang});
    TemplateTextDialog* dialog = open(QStringLiteral("add"));
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->nameField()->setText(QStringLiteral("Promo"));
    dialog->messageField()->setPlainText(QStringLiteral("Sale today"));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(requestsTo(kList), 1);

    QVERIFY(dialog->isSaving());
    auto* submit = qobject_cast<LoadingButton*>(dialog->submitButton());
    QVERIFY(submit && submit->isLoading());
    QVERIFY(!submit->isEnabled());
    // While loading, the button shows no text but keeps "Add" as its accessible name.
    QVERIFY(submit->text().isEmpty());
    QCOMPARE(submit->accessibleName(), QStringLiteral("Add"));
    QVERIFY(!dialog->cancelButton()->isEnabled());
    saveTemplateSnapshot(dialog, QStringLiteral("template_dialog_saving"));

    // A second press, Enter and Escape change nothing.
    dialog->submit();
    QTest::keyClick(dialog->nameField(), Qt::Key_Return);
    QTest::keyClick(dialog->nameField(), Qt::Key_Escape);
    dialog->reject();
    // Leaves time for anything queued by those calls to run before the counts are checked.
    QTest::qWait(150);
    QCOMPARE(requestsTo(kList), 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(finished.count(), 0);
    delete dialog;
}

void TestTemplateDialogs::closingMidRequestIsSafe()
{
    // The answer trickles in, one byte every 5 ms: it completes after the dialog and its editor are gone.
    m_server->script(kList, ScriptedResponse{201, kCreated, {}, ScriptedResponse::Mode::Trickle, 5});
    QStringList events;
    // Records each text event published on the session's event bus until the subscription is
    // cancelled.
    EventSubscription subscription =
        m_session->eventBus.onText(this, [&events](const QString& event) { events.append(event); });
    // A QPointer becomes null once the dialog is deleted, which the last check relies on.
    QPointer<TemplateTextDialog> dialog = open(QStringLiteral("add"));
    dialog->nameField()->setText(QStringLiteral("Promo"));
    dialog->messageField()->setPlainText(QStringLiteral("Sale today"));
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    QTRY_COMPARE(requestsTo(kList), 1);
    // The dialog is deleted while the reply is still arriving.
    delete dialog;
    // The create still completes and publishes its event after the dialog is gone.
    QTRY_COMPARE(events, QStringList{QStringLiteral("template_created")});
    subscription.cancel();
    QVERIFY(!dialog);
}

void TestTemplateDialogs::keyboard_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("focus"); // where the key goes
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result"); // -1: still open
    QTest::addColumn<int>("requests");

    // A valid form submitted from the name field is accepted after one request.
    QTest::newRow("Enter in the name submits a valid form")
        << "add"
        << "Reminder"
        << "name" << int(Qt::Key_Return) << int(QDialog::Accepted) << 1;
    // With an empty name, Enter only shows the error: the dialog stays open and nothing is sent.
    QTest::newRow("Enter in the name of an incomplete form only checks")
        << "add"
        << ""
        << "name" << int(Qt::Key_Return) << -1 << 0;
    // Keypad Enter behaves like Return.
    QTest::newRow("keypad Enter in the edit dialog saves")
        << "edit:WhatsApp"
        << "Reminder"
        << "name" << int(Qt::Key_Enter) << int(QDialog::Accepted) << 1;
    // Return in the message inserts a line break instead of submitting.
    QTest::newRow("Enter in the message starts a line") << "add"
                                                        << "Reminder"
                                                        << "message" << int(Qt::Key_Return) << -1 << 0;
    // Escape rejects the dialog, whether focus is in the name or the message, and sends nothing.
    QTest::newRow("Escape cancels") << "add"
                                    << "Reminder"
                                    << "name" << int(Qt::Key_Escape) << int(QDialog::Rejected) << 0;
    QTest::newRow("Escape in the message cancels")
        << "edit:SMS"
        << "Reminder"
        << "message" << int(Qt::Key_Escape) << int(QDialog::Rejected) << 0;
    // Space on the focused Cancel button clicks it.
    QTest::newRow("Cancel button") << "add"
                                   << "Reminder"
                                   << "cancel" << int(Qt::Key_Space) << int(QDialog::Rejected) << 0;
}

void TestTemplateDialogs::keyboard()
{
    QFETCH(QString, which);
    QFETCH(QString, name);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(int, requests);

    TemplateTextDialog* dialog = open(which);
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->nameField()->setText(name);
    // Add dialogs get a message so that only the name decides whether the form is valid. Edit
    // dialogs keep their filled-in message.
    if (which == QLatin1String("add"))
        dialog->messageField()->setPlainText(QStringLiteral("Hi"));
    QWidget* target = focus == QLatin1String("name")      ? static_cast<QWidget*>(dialog->nameField())
                      : focus == QLatin1String("message") ? static_cast<QWidget*>(dialog->messageField())
                                                          : static_cast<QWidget*>(dialog->cancelButton());
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    // The cursor goes to the end so that Return in the message appends its line break there, which
    // the comparison with before + '\n' relies on.
    dialog->messageField()->moveCursor(QTextCursor::End);
    const QString before = dialog->messageField()->toPlainText();
    QTest::keyClick(target, Qt::Key(key));
    if (result >= 0) {
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), result);
    } else {
        QTest::qWait(150);
        QCOMPARE(finished.count(), 0);
    }
    // Add dialogs send to kList and edit dialogs to kSeven.
    QCOMPARE(requestsTo(which == QLatin1String("add") ? kList : kSeven), requests);
    if (focus == QLatin1String("message") && key == Qt::Key_Return)
        QCOMPARE(dialog->messageField()->toPlainText(), before + QLatin1Char('\n'));
    // Rows with an empty name must show the name error after the key.
    if (name.isEmpty())
        QCOMPARE(dialog->nameError(), QStringLiteral("Required"));
    delete dialog;
}

void TestTemplateDialogs::closingAfterTypingAsks_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("way"); // cancel, escape, window
    for (const char* which : {"add", "edit:SMS"})
        for (const char* way : {"cancel", "escape", "window"})
            QTest::addRow("%s/%s", which, way) << QString::fromLatin1(which) << QString::fromLatin1(way);
}

void TestTemplateDialogs::closingAfterTypingAsks()
{
    QFETCH(QString, which);
    QFETCH(QString, way);

    TemplateTextDialog* dialog = open(which);
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->messageField()->setFocus();
    // Typing changes the message in both the add and the edit dialog, so closing must ask first.
    QTest::keyClicks(dialog->messageField(), QStringLiteral("Zq"));
    const QString typed = dialog->messageField()->toPlainText();
    const auto close = [&](const char* button) {
        // The zero-delay timer fires once events are processed, when it can find the confirmation
        // box as the active modal widget and click the button with the given object name.
        QTimer::singleShot(0, this, [button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->findChild<QPushButton*>(QLatin1String(button))->click();
        });
        // Closes by the way this row names: the Cancel button, Escape in the message, or the
        // window's own close.
        if (way == QLatin1String("cancel"))
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        else if (way == QLatin1String("escape"))
            QTest::keyClick(dialog->messageField(), Qt::Key_Escape);
        else
            dialog->close();
    };
    // Keep editing leaves the dialog open with the typed text.
    close("keepEditingButton");
    QTest::qWait(50);
    QCOMPARE(finished.count(), 0);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->messageField()->toPlainText(), typed);
    // Discard then closes the dialog as rejected.
    close("discardButton");
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    delete dialog;
}

void TestTemplateDialogs::everyControlHasAName_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("add") << "add";
    QTest::newRow("edit WhatsApp") << "edit:WhatsApp";
}

void TestTemplateDialogs::everyControlHasAName()
{
    QFETCH(QString, which);
    TemplateTextDialog* dialog = open(which);
    // No control in the dialog may lack an accessible name.
    QCOMPARE(controlsWithoutAccessibleName(dialog), QStringList());
    QCOMPARE(dialog->nameField()->accessibleName(), QStringLiteral("Template Name"));
    QCOMPARE(dialog->messageField()->accessibleName(), QStringLiteral("Message"));

    // Tab walks the form from the name to the buttons.
    dialog->nameField()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), dialog->nameField());
    QList<QWidget*> visited;
    // Tabs at most 16 times and stops once focus comes back to a widget already visited, so a
    // focus cycle ends the loop.
    for (int i = 0; i < 16 && !visited.contains(QApplication::focusWidget()); ++i) {
        visited.append(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY(visited.contains(dialog->messageField()));
    QVERIFY(visited.contains(dialog->submitButton()));
    QVERIFY(visited.contains(dialog->cancelButton()));
    for (QPushButton* chip : dialog->placeholderChips()->chips())
        QVERIFY(visited.contains(chip));
    // Both rows have a toolbar, so its last button must be reachable by Tab as well.
    if (dialog->formatToolbar())
        QVERIFY(visited.contains(dialog->formatToolbar()->button(QStringLiteral("Code"))));
    delete dialog;
}

// Creates a full application, which the widget tests need.
QTEST_MAIN(TestTemplateDialogs)
#include "tst_template_dialogs.moc"
