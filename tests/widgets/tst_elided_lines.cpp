// A text in a few lines of a fixed width, as the message history rows, the e-mail cards and the preset cards
// show a body: line breaks, blank lines, long words, and the "…" where the text goes on.
#include "widgets/elided_lines.h"

#include <QFont>
#include <QFontMetrics>
#include <QTest>

namespace {
const QString kEllipsis(QChar(0x2026));
}

class TestElidedLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lines_data();
    void lines();
    void longTextIsCutWithinTheWidth_data();
    void longTextIsCutWithinTheWidth();
    void nothingToShow();

private:
    QFont m_font;
};

void TestElidedLines::initTestCase()
{
    m_font.setPixelSize(13);
}

void TestElidedLines::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("short") << "Short" << QStringList{"Short"};
    QTest::newRow("two short lines") << "one\ntwo" << QStringList{"one", "two"};
    // The third line does not fit; the rest would fit on one line only because a line break ended the second.
    QTest::newRow("a third line is cut") << "one\ntwo\nthree" << QStringList{"one", "two" + kEllipsis};
    // An e-mail body: the blank line after the greeting takes no room.
    QTest::newRow("blank lines take no room")
        << "Hello,\n\n\nSee you soon\n\nThanks" << QStringList{"Hello,", "See you soon" + kEllipsis};
    QTest::newRow("only blank lines") << "\n \n\t\n" << QStringList{};
    QTest::newRow("lines are trimmed") << "   indented\n\ttabbed   " << QStringList{"indented", "tabbed"};
    QTest::newRow("Windows line ends") << "one\r\ntwo" << QStringList{"one", "two"};
}

void TestElidedLines::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(ElidedLines::of(text, m_font, 200, 2), expected);
}

void TestElidedLines::longTextIsCutWithinTheWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::newRow("words, two lines") << QStringLiteral("word ").repeated(60).trimmed() << 2;
    QTest::newRow("words, three lines") << QStringLiteral("word ").repeated(60).trimmed() << 3;
    QTest::newRow("one endless word") << QString(2000, QLatin1Char('x')) << 2;
    QTest::newRow("the rest runs on over line breaks")
        << "first line\n" + QStringLiteral("more words here\n").repeated(40) << 2;
}

void TestElidedLines::longTextIsCutWithinTheWidth()
{
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    const int width = 200;
    const QStringList lines = ElidedLines::of(text, m_font, width, maxLines);
    QCOMPARE(lines.size(), maxLines);
    QVERIFY2(lines.last().endsWith(kEllipsis), qPrintable(lines.last()));
    const QFontMetrics metrics(m_font);
    for (const QString& line : lines) {
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
        QVERIFY(!line.contains(QChar::LineSeparator));
    }
}

void TestElidedLines::nothingToShow()
{
    QCOMPARE(ElidedLines::of(QString(), m_font, 200, 2), QStringList{});
    QCOMPARE(ElidedLines::of(QStringLiteral("text"), m_font, 200, 0), QStringList{});
    QCOMPARE(ElidedLines::of(QStringLiteral("text"), m_font, 0, 2), QStringList{});
}

QTEST_MAIN(TestElidedLines)
#include "tst_elided_lines.moc"
