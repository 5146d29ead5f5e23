// How a phone sends a text: GSM-7 or Unicode, the parts it splits into, and the characters that force
// Unicode; the typographic characters "Use plain characters" replaces.
#include "core/plain_sms_text.h"
#include "core/sms_encoding.h"

#include <QTest>

namespace {
QString repeat(const QString& piece, int times)
{
    return piece.repeated(times);
}
} // namespace

// QTEST_GUILESS_MAIN runs these slots with a core application object and no GUI.
class TestSmsEncoding : public QObject
{
    Q_OBJECT

private slots:
    void cost_data();
    void cost();
    void describe_data();
    void describe();
    void plain_data();
    void plain();
    void plainPositions();
};

void TestSmsEncoding::cost_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gsm");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("parts");

    // Empty text is GSM-7 with zero parts, not one.
    QTest::newRow("empty") << QString() << true << 0 << 0;
    QTest::newRow("plain ascii") << QStringLiteral("Hello, world! @ $ _ 09") << true << 22 << 1;
    // \r\n counts as two septets: a, \n, b, \r, \n, c make 6.
    QTest::newRow("line breaks are gsm") << QStringLiteral("a\nb\r\nc") << true << 6 << 1;
    QTest::newRow("gsm letters above ascii")
        << QStringLiteral("£¥èéùìòÇØøÅåΔΦΓΛΩΠΨΣΘΞÆæßÉ¤¡ÄÖÑÜ§¿äöñüà") << true << 39 << 1;
    // Each of the nine extension characters costs two septets, an escape followed by the
    // character, so nine give 18.
    QTest::newRow("extension characters count twice") << QStringLiteral("€[]{}^~|\\") << true << 18 << 1;
    // One GSM-7 part holds 160 septets. Once the text is split, each part holds 153. So 161 needs
    // 2 parts, 306 (2 × 153) still fits in 2, and 307 needs 3.
    QTest::newRow("160 septets one part") << repeat(QStringLiteral("a"), 160) << true << 160 << 1;
    QTest::newRow("161 septets two parts") << repeat(QStringLiteral("a"), 161) << true << 161 << 2;
    QTest::newRow("306 septets two parts") << repeat(QStringLiteral("a"), 306) << true << 306 << 2;
    QTest::newRow("307 septets three parts") << repeat(QStringLiteral("a"), 307) << true << 307 << 3;
    QTest::newRow("159 + euro is 161 septets")
        << repeat(QStringLiteral("a"), 159) + QStringLiteral("€") << true << 161 << 2;
    // 152 septets then an extension character: it cannot be split, so it opens the second part.
    QTest::newRow("extension not split across parts")
        << repeat(QStringLiteral("a"), 152) + QStringLiteral("€") + repeat(QStringLiteral("a"), 152) << true
        << 306 << 3;
    // One character outside the GSM-7 table switches the whole text to Unicode, counted in UTF-16
    // units. Backtick and tab are ASCII but are not in that table.
    QTest::newRow("backtick is not gsm") << QStringLiteral("`") << false << 1 << 1;
    QTest::newRow("tab is not gsm") << QStringLiteral("a\tb") << false << 3 << 1;
    QTest::newRow("curly quotes") << QStringLiteral("“Hi”") << false << 4 << 1;
    // A single Unicode part holds 70 units; split parts hold 67 each. So 71 needs 2 parts, 134 (2
    // × 67) fits in 2, and 135 needs 3.
    QTest::newRow("70 units one part") << repeat(QStringLiteral("ж"), 70) << false << 70 << 1;
    QTest::newRow("71 units two parts") << repeat(QStringLiteral("ж"), 71) << false << 71 << 2;
    QTest::newRow("134 units two parts") << repeat(QStringLiteral("ж"), 134) << false << 134 << 2;
    QTest::newRow("135 units three parts") << repeat(QStringLiteral("ж"), 135) << false << 135 << 3;
    // An emoji outside the basic plane is a surrogate pair of two UTF-16 units: "ok " is 3 units,
    // plus 2, makes 5.
    QTest::newRow("emoji is two units") << QStringLiteral("ok 😀") << false << 5 << 1;
    // 66 units then a surrogate pair: the pair is not split, so it opens the second part.
    QTest::newRow("surrogate pair not split across parts")
        << repeat(QStringLiteral("ж"), 66) + QStringLiteral("😀") + repeat(QStringLiteral("ж"), 66) << false
        << 134 << 3;
    // In Unicode the euro costs one unit, not two: 1 + 1 + 68 = 70, exactly one part.
    QTest::newRow("extension characters are single units in unicode")
        << QStringLiteral("€ж") + repeat(QStringLiteral("a"), 68) << false << 70 << 1;
    // A lone high surrogate still counts as one unit and still forces Unicode.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << false << 1 << 1;
}

void TestSmsEncoding::cost()
{
    QFETCH(QString, text);
    QFETCH(bool, gsm);
    QFETCH(int, units);
    QFETCH(int, parts);

    const SmsCost cost = SmsEncoding::costOf(text);
    QCOMPARE(cost.alphabet == SmsAlphabet::Gsm7, gsm);
    QCOMPARE(cost.units, units);
    QCOMPARE(cost.parts, parts);
    // Every row requires causes to be listed exactly when the text is not GSM-7.
    QCOMPARE(cost.unicodeCauses.isEmpty(), gsm);
}

void TestSmsEncoding::describe_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");

    // Zero parts uses the plural like two; only 1 takes the singular.
    QTest::newRow("empty") << QString() << QStringLiteral("GSM-7 · 0 parts");
    QTest::newRow("one part") << QStringLiteral("Hi") << QStringLiteral("GSM-7 · 1 part");
    QTest::newRow("two parts") << repeat(QStringLiteral("a"), 200) << QStringLiteral("GSM-7 · 2 parts");
    // Causes are named once each, in first-seen order: the curly quotes, then the em dash. The é
    // is in GSM-7 and is not named.
    QTest::newRow("causes in order, once each")
        << QStringLiteral("“Café” — ok “again”") << QStringLiteral("Unicode · 1 part — because of “ ” —");
    QTest::newRow("accent outside gsm")
        << QStringLiteral("Olá") << QStringLiteral("Unicode · 1 part — because of á");
    // Characters that would not show are named by code point, U+ and four hex digits; the tab is
    // one of them.
    QTest::newRow("invisible characters by code point")
        << QStringLiteral("a\u00A0b\u200Bc\td")
        << QStringLiteral("Unicode · 1 part — because of U+00A0 U+200B U+0009");
    // The emoji is named as one whole character, not as its two surrogates.
    QTest::newRow("emoji named whole")
        << QStringLiteral("😀") << QStringLiteral("Unicode · 1 part — because of 😀");
    // Ten letters force Unicode, but only the first eight are named, followed by an ellipsis.
    QTest::newRow("at most eight named")
        << QStringLiteral("абвгдежзий") << QStringLiteral("Unicode · 1 part — because of а б в г д е ж з …");
}

void TestSmsEncoding::describe()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(SmsEncoding::describe(SmsEncoding::costOf(text)), line);
}

void TestSmsEncoding::plain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<bool>("becomesGsm");

    // Cyrillic has no plain replacement, so the text is unchanged and stays Unicode.
    QTest::newRow("nothing to replace") << QStringLiteral("Hi ж") << QStringLiteral("Hi ж") << false;
    // Curly, low and angle double quotes all become a straight double quote; curly single quotes
    // become an apostrophe.
    QTest::newRow("quotes") << QStringLiteral("“Hi” ‘you’ „x‟ «y»")
                            << QStringLiteral("\"Hi\" 'you' \"x\" \"y\"") << true;
    QTest::newRow("dashes and minus")
        << QStringLiteral("a–b—c‒d―e−f‐g") << QStringLiteral("a-b-c-d-e-f-g") << true;
    QTest::newRow("ellipsis") << QStringLiteral("Wait…") << QStringLiteral("Wait...") << true;
    // Non-breaking, thin, narrow, ideographic spaces and the tab each become one ordinary space.
    QTest::newRow("odd spaces") << QStringLiteral("a\u00A0b\u2009c\u202Fd\u3000e\tf")
                                << QStringLiteral("a b c d e f") << true;
    // The soft hyphen, the zero-width space and U+FEFF are removed outright, not replaced.
    QTest::newRow("invisible dropped")
        << QStringLiteral("soft\u00ADhyphen\u200B\uFEFF") << QStringLiteral("softhyphen") << true;
    // The quotes are replaced, but á is outside GSM-7, so the plain text still costs Unicode.
    QTest::newRow("accents outside gsm stay")
        << QStringLiteral("“Olá”") << QStringLiteral("\"Olá\"") << false;
}

void TestSmsEncoding::plain()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QFETCH(bool, becomesGsm);

    QCOMPARE(PlainSmsText::of(text), plain);
    // hasReplacements must agree with comparing of(text) against the text itself.
    QCOMPARE(PlainSmsText::hasReplacements(text), text != plain);
    QCOMPARE(SmsEncoding::costOf(PlainSmsText::of(text)).alphabet == SmsAlphabet::Gsm7, becomesGsm);
}

void TestSmsEncoding::plainPositions()
{
    // mapPosition takes a position in the original text and returns the matching one in the plain
    // text "a...bc". The ellipsis at 1 becomes three dots, so 2 maps to 4. The zero-width space at
    // 3 is dropped, so 4 maps to 5. Anything past the end maps to the plain length, 6.
    const QString text = QStringLiteral("a…b\u200Bc");
    // a … b ZWSP c  ->  a . . . b c
    QCOMPARE(PlainSmsText::mapPosition(text, 0), 0);
    QCOMPARE(PlainSmsText::mapPosition(text, 1), 1);
    QCOMPARE(PlainSmsText::mapPosition(text, 2), 4);
    QCOMPARE(PlainSmsText::mapPosition(text, 4), 5);
    QCOMPARE(PlainSmsText::mapPosition(text, 5), 6);
    QCOMPARE(PlainSmsText::mapPosition(text, 99), 6);
}

QTEST_GUILESS_MAIN(TestSmsEncoding)
#include "tst_sms_encoding.moc"
