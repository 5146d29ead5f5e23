// The encoding line under SMS message fields: it follows the text, and "Use plain characters" replaces the
// typographic characters in one undo step, keeps the cursor where it was, and goes away once nothing is left
// to replace.
#include "widgets/sms_encoding_line.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

class TestSmsEncodingLine : public QObject
{
    Q_OBJECT

private slots:
    void followsTheText();
    void usePlainCharacters();
    void sendPlainThroughAccessibility();
};

namespace {
struct Form
{
    QWidget window;
    QPlainTextEdit* field = new QPlainTextEdit(&window);
    SmsEncodingLine* line = new SmsEncodingLine(&window);

    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(line);
        line->follow(field);
        window.show();
    }
};
} // namespace

void TestSmsEncodingLine::followsTheText()
{
    Form form;
    QCOMPARE(form.line->line(), QStringLiteral("GSM-7 · 0 parts"));
    QVERIFY(!form.line->plainButton()->isVisible());

    form.field->setPlainText(QStringLiteral("Hello"));
    QCOMPARE(form.line->line(), QStringLiteral("GSM-7 · 1 part"));
    QVERIFY(!form.line->plainButton()->isVisible());

    form.field->setPlainText(QStringLiteral("“Hello”"));
    QCOMPARE(form.line->line(), QStringLiteral("Unicode · 1 part — because of “ ”"));
    QVERIFY(form.line->plainButton()->isVisible());

    // Unicode with nothing to replace: no button.
    form.field->setPlainText(QStringLiteral("Привет"));
    QVERIFY(!form.line->plainButton()->isVisible());

    // A field no longer followed changes nothing.
    QPlainTextEdit other;
    form.line->follow(&other);
    form.field->setPlainText(QStringLiteral("“x”"));
    QCOMPARE(form.line->line(), QStringLiteral("GSM-7 · 0 parts"));
}

void TestSmsEncodingLine::usePlainCharacters()
{
    Form form;
    form.field->setPlainText(QStringLiteral("“Hi” — it’s ready…"));
    QTextCursor cursor = form.field->textCursor();
    cursor.setPosition(5); // after the closing quote
    form.field->setTextCursor(cursor);

    QTest::mouseClick(form.line->plainButton(), Qt::LeftButton);
    QCOMPARE(form.field->toPlainText(), QStringLiteral("\"Hi\" - it's ready..."));
    QCOMPARE(form.field->textCursor().position(), 5);
    QCOMPARE(form.line->line(), QStringLiteral("GSM-7 · 1 part"));
    QVERIFY(!form.line->plainButton()->isVisible());
    QVERIFY(form.field->hasFocus() || !form.window.isActiveWindow());

    // One undo step brings the whole text back.
    form.field->undo();
    QCOMPARE(form.field->toPlainText(), QStringLiteral("“Hi” — it’s ready…"));
}

void TestSmsEncodingLine::sendPlainThroughAccessibility()
{
    Form form;
    form.field->setPlainText(QStringLiteral("a–b"));
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(form.line->plainButton());
    QVERIFY(button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Use plain characters"));
    QVERIFY(!button->text(QAccessible::Description).contains(QLatin1Char('<')));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A pressed button clicks after its short animation.
    QTRY_COMPARE(form.field->toPlainText(), QStringLiteral("a-b"));
}

QTEST_MAIN(TestSmsEncodingLine)
#include "tst_sms_encoding_line.moc"
