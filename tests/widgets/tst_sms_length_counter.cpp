// The length counter under SMS message fields: its line and colour for a length, and a field followed as
// it is typed in (lengths in UTF-16 code units, line breaks included).
#include "widgets/palette.h"
#include "widgets/sms_length_counter.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// Types text as a user does: keys for ASCII and line breaks, an input method's commit for anything else
// (an emoji arrives whole).
void typeInto(QPlainTextEdit* field, const QString& text)
{
    // Walks UTF-16 code units, so an emoji takes two steps unless they are skipped together.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(field, Qt::Key_Return);
        } else if (c.unicode() < 0x80) {
            QTest::keyClick(field, char(c.unicode()));
        } else {
            // A high surrogate and the low one after it are committed together so the field never
            // holds half a character; i += length - 1 together with the loop's ++i steps past
            // both.
            const qsizetype length = c.isHighSurrogate() ? 2 : 1;
            QInputMethodEvent commit;
            commit.setCommitString(text.mid(i, length));
            QApplication::sendEvent(field, &commit);
            i += length - 1;
        }
    }
}
} // namespace

class TestSmsLengthCounter : public QObject
{
    Q_OBJECT

private slots:
    void line_data();
    void line();
    void followsTheField_data();
    void followsTheField();
    void followsOneFieldAtATime();
};

// Each part holds 145 characters: 145 is one message, 146 is two, 290 is still two, 291 is three,
// and 10000 needs 69 because 68 parts hold only 9860; the colour turns orange as soon as a second
// part is needed.
void TestSmsLengthCounter::line_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("orange");

    QTest::newRow("empty") << 0 << "0 characters • 0 message" << false;
    QTest::newRow("one") << 1 << "1 characters • 1 message" << false;
    QTest::newRow("exactly one part") << 145 << "145 characters • 1 message" << false;
    QTest::newRow("one over") << 146 << "146 characters • 2 messages" << true;
    QTest::newRow("exactly two parts") << 290 << "290 characters • 2 messages" << true;
    QTest::newRow("three parts") << 291 << "291 characters • 3 messages" << true;
    QTest::newRow("long") << 10000 << "10000 characters • 69 messages" << true;
}

void TestSmsLengthCounter::line()
{
    QFETCH(int, length);
    QFETCH(QString, text);
    QFETCH(bool, orange);

    // The static helpers and an instance given the same length must agree on both the text and the
    // colour.
    QCOMPARE(SmsLengthCounter::lineFor(length), text);
    QCOMPARE(SmsLengthCounter::colorFor(length), orange ? Palette::kOrange : Palette::kMutedText);

    SmsLengthCounter counter;
    counter.setLength(length);
    QCOMPARE(counter.text(), text);
    QCOMPARE(counter.color(), orange ? Palette::kOrange : Palette::kMutedText);
}

void TestSmsLengthCounter::followsTheField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing") << ""
                             << "0 characters • 0 message";
    QTest::newRow("a word") << "Hello"
                            << "5 characters • 1 message";
    QTest::newRow("line break counts one") << "a\nb"
                                           << "3 characters • 1 message";
    QTest::newRow("emoji counts two") << QString::fromUtf8("\xF0\x9F\x98\x80") << "2 characters • 1 message";
    QTest::newRow("146 spaces") << QString(146, QLatin1Char(' ')) << "146 characters • 2 messages";
}

void TestSmsLengthCounter::followsTheField()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);

    QPlainTextEdit field;
    SmsLengthCounter counter;
    counter.follow(&field);
    QCOMPARE(counter.text(), QStringLiteral("0 characters • 0 message"));
    typeInto(&field, typed);
    // The length equals QString::size, which counts UTF-16 code units, so the emoji row counts
    // two.
    QCOMPARE(counter.length(), typed.size());
    QCOMPARE(counter.text(), text);
    // A text set as a whole counts the same.
    field.clear();
    field.setPlainText(typed);
    QCOMPARE(counter.text(), text);
}

// Following a second field resets the count to that field's length and stops updates from the
// first.
void TestSmsLengthCounter::followsOneFieldAtATime()
{
    QPlainTextEdit first;
    QPlainTextEdit second;
    SmsLengthCounter counter;
    counter.follow(&first);
    first.setPlainText(QStringLiteral("abc"));
    counter.follow(&second);
    QCOMPARE(counter.length(), 0);
    first.setPlainText(QStringLiteral("abcdef"));
    QCOMPARE(counter.length(), 0);
    second.setPlainText(QStringLiteral("xy"));
    QCOMPARE(counter.length(), 2);
}

QTEST_MAIN(TestSmsLengthCounter)
#include "tst_sms_length_counter.moc"
