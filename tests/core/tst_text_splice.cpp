// Placeholder insertion and formatting markers as pure text operations: the replaced range, the text after
// it and where the collapsed cursor lands.
#include "core/text_splice.h"

#include <QTest>

// The slots run without an application object, since splices are computed on plain strings.
class TestTextSplice : public QObject
{
    Q_OBJECT

private slots:
    void edits_data();
    void edits();
    void range_data();
    void range();
};

void TestTextSplice::edits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("op"); // "insert:TEXT" or "wrap:MARKER"
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursor");

    // With nothing selected, wrapping inserts the marker twice as an empty pair. In every wrap row
    // the cursor lands after the closing marker, here at 2 + 2 = 4.
    QTest::newRow("bold at the end of Hi, nothing selected") << "Hi" << 2 << 2 << "wrap:*"
                                                             << "Hi**" << 4;
    QTest::newRow("italic on world") << "Hello world" << 6 << 11 << "wrap:_"
                                     << "Hello _world_" << 13;
    QTest::newRow("strikethrough in the middle") << "a bc d" << 2 << 4 << "wrap:~"
                                                 << "a ~bc~ d" << 6;
    // A marker may be several characters long: three backticks on each side put the cursor at 1 +
    // 3 + 3 = 7.
    QTest::newRow("code of three backticks") << "x" << 0 << 1 << "wrap:```"
                                             << "```x```" << 7;
    QTest::newRow("marker in an empty text") << "" << 0 << 0 << "wrap:*"
                                             << "**" << 2;
    // A selection across a line break gets one pair of markers around the whole of it.
    QTest::newRow("wrap across a line break") << "a\nb" << 0 << 3 << "wrap:_"
                                              << "_a\nb_" << 5;
    // Insertion replaces start..end with the text and puts the cursor right after it: 5 + 15 = 20.
    QTest::newRow("chip replaces the selected word") << "Dear John," << 5 << 9 << "insert:{{client_name}}"
                                                     << "Dear {{client_name}}," << 20;
    QTest::newRow("chip at the cursor") << "Hi " << 3 << 3 << "insert:{{tiny_url}}"
                                        << "Hi {{tiny_url}}" << 15;
    // A trailing space in the inserted text is part of it, so the cursor lands after the space, at
    // 16.
    QTest::newRow("chip at the start") << "see you" << 0 << 0 << "insert:{{client_name}} "
                                       << "{{client_name}} see you" << 16;
    QTest::newRow("chip into an empty message") << "" << 0 << 0 << "insert:{{appoint_date}}"
                                                << "{{appoint_date}}" << 16;
    QTest::newRow("chip over the whole text") << "old" << 0 << 3 << "insert:{{service_name}}"
                                              << "{{service_name}}" << 16;
    // Offsets are UTF-16 code units: an emoji counts two.
    QTest::newRow("after an emoji") << QString::fromUtf8("\xF0\x9F\x98\x80") << 2 << 2 << "wrap:*"
                                    << QString::fromUtf8("\xF0\x9F\x98\x80**") << 4;
}

void TestTextSplice::edits()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, op);
    QFETCH(QString, expected);
    QFETCH(int, cursor);

    TextSplice splice;
    if (op.startsWith(QLatin1String("insert:"))) {
        splice = TextSplice::insertion(start, end, op.mid(7));
    } else {
        QVERIFY(op.startsWith(QLatin1String("wrap:")));
        // wrapping is also given the selected text itself, sliced from the same offsets. Every row
        // keeps start <= end within the text, which sliced requires.
        splice = TextSplice::wrapping(start, end, QStringView(text).sliced(start, end - start), op.mid(5));
    }
    QCOMPARE(splice.appliedTo(text), expected);
    QCOMPARE(splice.cursor, qsizetype(cursor));
}

void TestTextSplice::range_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // range returns start and end with start never after end, whichever of anchor and position
    // comes first.
    QTest::newRow("collapsed cursor") << 3 << 3 << 10 << 3 << 3;
    QTest::newRow("selection forwards") << 2 << 5 << 10 << 2 << 5;
    QTest::newRow("selection backwards") << 5 << 2 << 10 << 2 << 5;
    // -1 for both means no cursor and gives an empty range at the end of the text. In an empty
    // text that range is 0..0.
    QTest::newRow("no cursor: the end of the text") << -1 << -1 << 10 << 10 << 10;
    QTest::newRow("no cursor in an empty text") << -1 << -1 << 0 << 0 << 0;
    // A position past the text is clamped to its length, so 40 becomes 10 while the anchor 4
    // stays.
    QTest::newRow("beyond the text") << 4 << 40 << 10 << 4 << 10;
}

void TestTextSplice::range()
{
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(int, length);
    QFETCH(int, start);
    QFETCH(int, end);

    const TextSplice range = TextSplice::range(anchor, position, length);
    QCOMPARE(range.start, qsizetype(start));
    QCOMPARE(range.end, qsizetype(end));
}

QTEST_APPLESS_MAIN(TestTextSplice)
#include "tst_text_splice.moc"
