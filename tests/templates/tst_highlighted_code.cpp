// The colouring of a card's request snippet: each rule on single lines (runs and their colours), line
// breaks, and the real snippets of an SMS and an e-mail template.
#include "core/webhook_docs/webhook_snippet.h"
#include "models/template.h"
#include "views/templates/highlighted_code.h"

#include <QTest>

using Kind = HighlightedCode::Kind;
using Runs = QList<HighlightedCode::Run>;
// Registers the list of runs so it can be a QTest data column in lines_data.
Q_DECLARE_METATYPE(Runs)

namespace {
// Gives readable names for failure output. "?" covers a value outside the listed enumerators.
const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Command:
        return "command";
    case Kind::Option:
        return "option";
    case Kind::String:
        return "string";
    case Kind::Key:
        return "key";
    case Kind::Number:
        return "number";
    case Kind::Plain:
        return "plain";
    }
    return "?";
}

// Builds text such as "command[curl] plain[ -g]", so a failed comparison shows which run differs.
QString describe(const Runs& runs)
{
    QStringList parts;
    for (const HighlightedCode::Run& r : runs)
        parts << QStringLiteral("%1[%2]").arg(QString::fromLatin1(kindName(r.kind)), r.text);
    return parts.join(u' ');
}

// Decodes the literal as UTF-8, which the non-ASCII row needs.
HighlightedCode::Run run(const char* text, Kind kind)
{
    return {QString::fromUtf8(text), kind};
}

// The run that HighlightedCode::runs emits after every line, the last one included, as
// everyLineEndsWithABreak checks.
const HighlightedCode::Run kBreak{QStringLiteral("\n"), Kind::Plain};

// The runs of one line, without the break that follows it.
Runs lineRuns(const QString& line)
{
    // A single line yields its own runs followed by exactly one break. Only that trailing break is
    // removed, so the expected lists hold just the line's runs.
    Runs runs = HighlightedCode::runs(line);
    if (!runs.isEmpty() && runs.last() == kBreak)
        runs.removeLast();
    return runs;
}
} // namespace

class TestHighlightedCode : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void everyLineEndsWithABreak_data();
    void everyLineEndsWithABreak();
    void colours_data();
    void colours();
    void smsSnippetPhoneLine();
    void emailSnippetColoursEveryLine();
};

void TestHighlightedCode::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Runs>("expected");

    // Rule 1: "curl" first, white space before it dropped.
    QTest::newRow("curl") << QStringLiteral("curl -X POST 'https://x/api'")
                          << Runs{run("curl", Kind::Command), run(" -X POST 'https://x/api'", Kind::Plain)};
    // The indentation is dropped entirely: joining the runs gives "curl -g", not the original
    // line.
    QTest::newRow("indented curl drops the indent")
        << QStringLiteral("   curl -g") << Runs{run("curl", Kind::Command), run(" -g", Kind::Plain)};
    // An empty plain run still follows the command, even when nothing comes after it.
    QTest::newRow("curl alone") << QStringLiteral("curl")
                                << Runs{run("curl", Kind::Command), run("", Kind::Plain)};
    // Detection only looks at the first four letters, so "curly" splits after "curl" and the "y"
    // starts the plain run.
    QTest::newRow("curly is still curl")
        << QStringLiteral("curly braces") << Runs{run("curl", Kind::Command), run("y braces", Kind::Plain)};

    // Rule 2: option lines, quoted runs in string colour, the indent kept in the first run.
    QTest::newRow("option without quotes") << QStringLiteral("  -d '{") << Runs{run("  -d '{", Kind::Option)};
    // The quote characters belong to the string run. Text before and after each quoted value stays
    // in option colour, including the trailing backslash.
    QTest::newRow("option with one quoted value")
        << QStringLiteral("  -H \"X-Webhook-Token: YOUR_TOKEN\" \\")
        << Runs{run("  -H ", Kind::Option), run("\"X-Webhook-Token: YOUR_TOKEN\"", Kind::String),
                run(" \\", Kind::Option)};
    QTest::newRow("option with two quoted values")
        << QStringLiteral("-H \"A: 1\" and \"B\" end")
        << Runs{run("-H ", Kind::Option), run("\"A: 1\"", Kind::String), run(" and ", Kind::Option),
                run("\"B\"", Kind::String), run(" end", Kind::Option)};
    // Unlike the curl rule, an option line that ends on a closing quote gets no empty option run
    // after it.
    QTest::newRow("option ending in a quote has no empty tail")
        << QStringLiteral("-d \"x\"") << Runs{run("-d ", Kind::Option), run("\"x\"", Kind::String)};
    // Two quoted values that touch are still separated by an empty option run. There is also no
    // space after "-x", so the prefix is just "-x".
    QTest::newRow("adjacent quotes") << QStringLiteral("-x\"a\"\"b\"")
                                     << Runs{run("-x", Kind::Option), run("\"a\"", Kind::String),
                                             run("", Kind::Option), run("\"b\"", Kind::String)};
    // A quote with no closing partner is not a string, so the whole line is one option run.
    QTest::newRow("option with an unclosed quote")
        << QStringLiteral("-H \"open") << Runs{run("-H \"open", Kind::Option)};

    // Rule 3: a quoted word key, then a quoted value or digits.
    QTest::newRow("key and string") << QStringLiteral("    \"phone\": \"+61400000000\",")
                                    << Runs{run("    ", Kind::Plain), run("\"phone\"", Kind::Key),
                                            run(": ", Kind::Plain), run("\"+61400000000\"", Kind::String),
                                            run(",", Kind::Plain)};
    // Digits after ": " become a number run, and the comma after them stays plain.
    QTest::newRow("key and number") << QStringLiteral("  \"count\": 42,")
                                    << Runs{run("  ", Kind::Plain), run("\"count\"", Kind::Key),
                                            run(": ", Kind::Plain), run("42", Kind::Number),
                                            run(",", Kind::Plain)};
    // A value that is neither quoted nor digits stays in the plain run after the key.
    QTest::newRow("key and object") << QStringLiteral("    \"template_data\": {")
                                    << Runs{run("    ", Kind::Plain), run("\"template_data\"", Kind::Key),
                                            run(": {", Kind::Plain)};
    // Without a space after the colon, 7 is not a number. The key is still found, and an empty
    // plain run stands before it because the line starts with the quote.
    QTest::newRow("number needs a colon and a space")
        << QStringLiteral("\"n\":7")
        << Runs{run("", Kind::Plain), run("\"n\"", Kind::Key), run(":7", Kind::Plain)};
    // A key must be a single word. "a b" has a space and no other quoted word follows, so the
    // whole line stays plain.
    QTest::newRow("key with a space is no key")
        << QStringLiteral("\"a b\": 1") << Runs{run("\"a b\": 1", Kind::Plain)};
    // The first quoted word followed by a colon is the key; the earlier "a b" stays in the plain
    // prefix. After the string value an empty plain run closes the line.
    QTest::newRow("a later quoted word is the key")
        << QStringLiteral("x \"a b\" \"k\": \"v\"")
        << Runs{run("x \"a b\" ", Kind::Plain), run("\"k\"", Kind::Key), run(": ", Kind::Plain),
                run("\"v\"", Kind::String), run("", Kind::Plain)};
    // The accented letter stops the name from counting as a word, so the line has no key.
    QTest::newRow("non-ASCII letters are no word")
        << QStringLiteral("\"caf\u00e9\": 1") << Runs{run("\"caf\u00e9\": 1", Kind::Plain)};

    // Rule 4: anything else.
    QTest::newRow("quote without colon") << QStringLiteral("  \"x\"") << Runs{run("  \"x\"", Kind::Plain)};
    QTest::newRow("closing") << QStringLiteral("  }'") << Runs{run("  }'", Kind::Plain)};
    // Empty input still gives one empty plain run before its break.
    QTest::newRow("empty") << QString() << Runs{run("", Kind::Plain)};
}

void TestHighlightedCode::lines()
{
    QFETCH(QString, line);
    QFETCH(Runs, expected);
    const Runs actual = lineRuns(line);
    // The descriptions are compared first so a mismatch prints readable runs. The direct
    // comparison of the Run values then follows.
    QCOMPARE(describe(actual), describe(expected));
    QCOMPARE(actual, expected);
}

void TestHighlightedCode::everyLineEndsWithABreak_data()
{
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("breaks");
    QTest::newRow("one line") << QStringLiteral("a") << QStringLiteral("a\n") << 1;
    QTest::newRow("two lines") << QStringLiteral("a\nb") << QStringLiteral("a\nb\n") << 2;
    // A snippet that ends in a line feed has a last, empty line, which gets its own break: "a\n"
    // becomes "a\n\n" with two breaks.
    QTest::newRow("ends with a break: a last empty line")
        << QStringLiteral("a\n") << QStringLiteral("a\n\n") << 2;
    // An empty snippet counts as one empty line, so the result is a single break.
    QTest::newRow("empty") << QString() << QStringLiteral("\n") << 1;
}

void TestHighlightedCode::everyLineEndsWithABreak()
{
    QFETCH(QString, snippet);
    QFETCH(QString, text);
    QFETCH(int, breaks);
    const Runs runs = HighlightedCode::runs(snippet);
    QString joined;
    int seen = 0;
    for (const HighlightedCode::Run& r : runs) {
        // Joining every run must rebuild the snippet plus one final line feed. The inputs here
        // have no indented curl, so no text is dropped.
        joined += r.text;
        if (r == kBreak)
            ++seen;
    }
    QCOMPARE(joined, text);
    QCOMPARE(seen, breaks);
    // The last run is always a break, whatever the input.
    QCOMPARE(runs.last(), kBreak);
}

void TestHighlightedCode::colours_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("colour");
    // The expected colour names, compared as the lower-case "#rrggbb" text that QColor::name
    // gives. Option and key share the same value.
    QTest::newRow("command") << Kind::Command << QStringLiteral("#569cd6");
    QTest::newRow("option") << Kind::Option << QStringLiteral("#9cdcfe");
    QTest::newRow("string") << Kind::String << QStringLiteral("#ce9178");
    QTest::newRow("key") << Kind::Key << QStringLiteral("#9cdcfe");
    QTest::newRow("number") << Kind::Number << QStringLiteral("#b5cea8");
    QTest::newRow("plain") << Kind::Plain << QStringLiteral("#d4d4d4");
}

void TestHighlightedCode::colours()
{
    QFETCH(Kind, kind);
    QFETCH(QString, colour);
    QCOMPARE(HighlightedCode::color(kind).name(), colour);
}

void TestHighlightedCode::smsSnippetPhoneLine()
{
    // Only the type is set; the other fields keep their defaults, and the server address is passed
    // separately.
    Template t;
    t.type = QStringLiteral("SMS");
    const QString snippet = WebhookSnippet::apiSnippet(t, QStringLiteral("https://tavri.example"));
    const Runs runs = HighlightedCode::runs(snippet);
    // Finds the first "phone" key. A result above 0 means it was found and is not the first run,
    // which is the curl command.
    const qsizetype key = runs.indexOf(run("\"phone\"", Kind::Key));
    QVERIFY2(key > 0, qPrintable(describe(runs)));
    // key + 2 skips the plain ": " run and lands on the value.
    QCOMPARE(runs[key + 2], run("\"+61400000000\"", Kind::String));
    QCOMPARE(runs.first(), run("curl", Kind::Command));
    // The header lines are options with their quoted value in string colour.
    QVERIFY(runs.contains(run("\"Content-Type: application/json\"", Kind::String)));
    // The card snippet ends with a line feed: a last empty line.
    QCOMPARE(runs.mid(runs.size() - 3), (Runs{kBreak, run("", Kind::Plain), kBreak}));
}

void TestHighlightedCode::emailSnippetColoursEveryLine()
{
    Template t;
    t.type = QStringLiteral("Email");
    t.slug = QStringLiteral("welcome");
    // The body uses two placeholders, so the snippet has template data to list.
    t.htmlBody = QStringLiteral("<p>Hi {{client_name}}, {{tiny_url}}</p>");
    const QString snippet = WebhookSnippet::apiSnippet(t, QStringLiteral("https://tavri.example"));
    const Runs runs = HighlightedCode::runs(snippet);
    QString joined;
    for (const HighlightedCode::Run& r : runs)
        joined += r.text;
    QCOMPARE(joined, snippet + QLatin1Char('\n')); // nothing lost or added but the break of the last line
    // The slug and its value appear as a key run and a string run.
    QVERIFY(runs.contains(run("\"template_slug\"", Kind::Key)));
    QVERIFY(runs.contains(run("\"welcome\"", Kind::String)));
    // The placeholder used in the body shows up as a quoted key in the snippet.
    QVERIFY(runs.contains(run("\"client_name\"", Kind::Key)));
}

// Runs under a core application, since no widget is created.
QTEST_GUILESS_MAIN(TestHighlightedCode)
#include "tst_highlighted_code.moc"
