// The "template_data" members listed for e-mail request snippets, from template bodies.
#include "core/webhook_docs/template_data_json.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {
// The rule for the members read literally, one regular expression and one search at a time (quadratic on
// some bodies): what the helper must give for every body.
QString literalReading(const QString& body)
{
    // No UseUnicodePropertiesOption is given, so \w matches only ASCII letters, digits and
    // underscore. "{{naïve}}", "{{ name }}" and "{{first-name}}" therefore give no names, and
    // "{{#a}}" or "{{/a}}" never match as a plain name.
    static const QRegularExpression placeholder(QStringLiteral(R"(\{\{(\w+)\}\})"));
    static const QRegularExpression sectionStart(QStringLiteral(R"(\{\{#(\w+)\}\})"));
    // A lazy match from any section start to the nearest closing tag of any name, spanning line
    // breaks. It strips nested sections out of a section's inner text before names are read.
    static const QRegularExpression nested(QStringLiteral(R"(\{\{#\w+\}\}.*?\{\{/\w+\}\})"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // Names come out in first-seen order with repeats dropped. contains is a linear search, which
    // is one source of the quadratic cost.
    const auto namesOf = [](const QString& text) {
        QStringList names;
        auto matches = placeholder.globalMatch(text);
        while (matches.hasNext()) {
            const QString name = matches.next().captured(1);
            if (!names.contains(name))
                names.append(name);
        }
        return names;
    };
    // blocks holds each accepted section as a [start, end) range of body that includes both tags;
    // sections holds each section name with its inner text, in first-seen order.
    QList<QPair<qsizetype, qsizetype>> blocks;
    QList<QPair<QString, QString>> sections;
    auto starts = sectionStart.globalMatch(body);
    while (starts.hasNext()) {
        const QRegularExpressionMatch match = starts.next();
        const qsizetype p = match.capturedStart();
        // A start inside an accepted block is nested and skipped. In
        // "{{#a}}{{#a}}{{x}}{{/a}}{{y}}{{/a}}", the first block runs from 0 to the end of the
        // first {{/a}}, so the second {{#a}} at 6 lies inside it, and {{y}} is left at the top
        // level.
        if (std::any_of(blocks.cbegin(), blocks.cend(), [p](auto b) { return b.first < p && p < b.second; }))
            continue;
        const QString name = match.captured(1);
        const QString closingTag = QStringLiteral("{{/") + name + QStringLiteral("}}");
        // The nearest closing tag of the same name after the start ends the section. Without one
        // the start is plain text; "{{#list}}{{x}}{{/other}}" gives only x at the top level.
        const qsizetype closing = body.indexOf(closingTag, match.capturedEnd());
        if (closing < 0)
            continue;
        // Starts arrive in increasing order, and a start inside a block is skipped, so the blocks
        // are sorted and never overlap.
        blocks.append({p, closing + closingTag.size()});
        const QString inner = body.mid(match.capturedEnd(), closing - match.capturedEnd());
        // A repeated section name keeps its first place but takes the later inner text;
        // "{{#items}}{{old}}{{/items}}…{{#items}}{{new}}{{/items}}" lists only new.
        auto known = std::find_if(sections.begin(), sections.end(), [&](auto s) { return s.first == name; });
        if (known != sections.end())
            known->second = inner;
        else
            sections.append({name, inner});
    }
    // Removing the blocks from last to first keeps the earlier offsets valid while text is cut
    // out.
    QString rest = body;
    for (auto b = blocks.crbegin(); b != blocks.crend(); ++b)
        rest.remove(b->first, b->second - b->first);
    QStringList members;
    // Top-level names come first, then the sections, each section in the place it was first seen.
    for (const QString& name : namesOf(rest))
        members.append(QStringLiteral("      \"%1\": \"value\"").arg(name));
    for (const auto& [name, innerText] : sections) {
        QString inner = innerText;
        // Nested sections of any name are cut out whole.
        // "{{#outer}}{{a}}{{#inner}}{{b}}{{/inner}}{{c}}{{/outer}}" lists a and c under outer, and
        // never b.
        inner.remove(nested);
        QStringList lines;
        for (const QString& n : namesOf(inner))
            lines.append(QStringLiteral("          \"%1\": \"value\"").arg(n));
        // A section with no names left, such as "{{#empty}} {{/empty}}", adds nothing.
        if (!lines.isEmpty())
            members.append(QStringLiteral("      \"%1\": [\n        {\n%2\n        }\n      ]")
                               .arg(name, lines.join(QStringLiteral(",\n"))));
    }
    // Members are joined by ",\n" with nothing after the last one, so an empty list gives an empty
    // string.
    return members.join(QStringLiteral(",\n"));
}

// Integer division rounds down to whole pieces: "{{#a}}" has 6 characters, so 512000 gives 85333
// copies, 511998 characters.
QString repeated(const QString& piece, qsizetype totalSize)
{
    return piece.repeated(totalSize / piece.size());
}

// Every %1 in pattern takes i, so "{{#s%1}}{{/s%1}}" with i = 3 gives "{{#s3}}{{/s3}}".
QString numbered(const QString& pattern, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += pattern.arg(i);
    return text;
}
} // namespace

class TestTemplateDataJson : public QObject
{
    Q_OBJECT

private slots:
    void members_data();
    void members();
    // Reuses every row of members_data.
    void membersFormValidJsonInsideAnObject_data() { members_data(); }
    void membersFormValidJsonInsideAnObject();
    void largeBodies_data();
    void largeBodies();
    void randomBodiesFollowTheRule();
};

void TestTemplateDataJson::members_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty body") << QString() << QString();
    // Single braces, and double braces with a space between them, hold no placeholder.
    QTest::newRow("no placeholders") << QStringLiteral("Hello there, {name} and { {x} }") << QString();
    QTest::newRow("spaces inside braces are not names")
        << QStringLiteral("{{ name }} {{first-name}}") << QString();
    QTest::newRow("non-ASCII names are not names") << QStringLiteral("{{naïve}}") << QString();
    QTest::newRow("one name") << QStringLiteral("Hi {{client_name}}!")
                              << QStringLiteral("      \"client_name\": \"value\"");
    QTest::newRow("duplicate names once, in first order") << QStringLiteral("{{b}} {{a}} {{b}} {{a1}} {{a}}")
                                                          << QStringLiteral("      \"b\": \"value\",\n"
                                                                            "      \"a\": \"value\",\n"
                                                                            "      \"a1\": \"value\"");
    QTest::newRow("section after the top-level names")
        << QStringLiteral(
               "Hi {{client_name}}, {{#items}}{{product}} x {{qty}}{{/items}} from {{business_name}}")
        << QStringLiteral("      \"client_name\": \"value\",\n"
                          "      \"business_name\": \"value\",\n"
                          "      \"items\": [\n"
                          "        {\n"
                          "          \"product\": \"value\",\n"
                          "          \"qty\": \"value\"\n"
                          "        }\n"
                          "      ]");
    // Without its closing tag, "{{#list}}" is plain text, and the name after it counts at the top
    // level.
    QTest::newRow("unclosed section is plain text")
        << QStringLiteral("{{#list}}{{x}}") << QStringLiteral("      \"x\": \"value\"");
    QTest::newRow("section closed by another name is unclosed")
        << QStringLiteral("{{#list}}{{x}}{{/other}}") << QStringLiteral("      \"x\": \"value\"");
    QTest::newRow("nested section is not listed on its own")
        << QStringLiteral("{{#outer}}{{a}}{{#inner}}{{b}}{{/inner}}{{c}}{{/outer}}")
        << QStringLiteral("      \"outer\": [\n"
                          "        {\n"
                          "          \"a\": \"value\",\n"
                          "          \"c\": \"value\"\n"
                          "        }\n"
                          "      ]");
    QTest::newRow("nested section across lines")
        << QStringLiteral("{{#rows}}\n{{#cells}}\n{{x}}\n{{/cells}}\n{{y}}\n{{/rows}}")
        << QStringLiteral("      \"rows\": [\n"
                          "        {\n"
                          "          \"y\": \"value\"\n"
                          "        }\n"
                          "      ]");
    QTest::newRow("section holding only a nested section gives nothing")
        << QStringLiteral("{{#outer}}{{#inner}}{{b}}{{/inner}}{{/outer}}") << QString();
    QTest::newRow("empty section gives nothing but keeps other members")
        << QStringLiteral("{{#empty}} {{/empty}}{{x}}") << QStringLiteral("      \"x\": \"value\"");
    QTest::newRow("names inside a section do not reach the top level")
        << QStringLiteral("{{#s}}{{a}}{{/s}}")
        << QStringLiteral("      \"s\": [\n"
                          "        {\n"
                          "          \"a\": \"value\"\n"
                          "        }\n"
                          "      ]");
    QTest::newRow("names repeated in a section once") << QStringLiteral("{{#s}}{{a}} {{b}} {{a}}{{/s}}")
                                                      << QStringLiteral("      \"s\": [\n"
                                                                        "        {\n"
                                                                        "          \"a\": \"value\",\n"
                                                                        "          \"b\": \"value\"\n"
                                                                        "        }\n"
                                                                        "      ]");
    QTest::newRow("adjacent sections in order") << QStringLiteral("{{#a}}{{x}}{{/a}}{{#b}}{{y}}{{/b}}")
                                                << QStringLiteral("      \"a\": [\n"
                                                                  "        {\n"
                                                                  "          \"x\": \"value\"\n"
                                                                  "        }\n"
                                                                  "      ],\n"
                                                                  "      \"b\": [\n"
                                                                  "        {\n"
                                                                  "          \"y\": \"value\"\n"
                                                                  "        }\n"
                                                                  "      ]");
    // Shows both rules at once: the later text of a repeated section, and the first section's
    // place ahead of "other".
    QTest::newRow("repeated section: later text, first place")
        << QStringLiteral(
               "{{#items}}{{old}}{{/items}} {{#other}}{{o}}{{/other}} {{#items}}{{new}}{{/items}} {{t}}")
        << QStringLiteral("      \"t\": \"value\",\n"
                          "      \"items\": [\n"
                          "        {\n"
                          "          \"new\": \"value\"\n"
                          "        }\n"
                          "      ],\n"
                          "      \"other\": [\n"
                          "        {\n"
                          "          \"o\": \"value\"\n"
                          "        }\n"
                          "      ]");
    // The block of the first {{#a}} ends at the first {{/a}}: the second {{#a}} lies inside it.
    QTest::newRow("same name nested ends at the first closing tag")
        << QStringLiteral("{{#a}}{{#a}}{{x}}{{/a}}{{y}}{{/a}}")
        << QStringLiteral("      \"y\": \"value\",\n"
                          "      \"a\": [\n"
                          "        {\n"
                          "          \"x\": \"value\"\n"
                          "        }\n"
                          "      ]");
    QTest::newRow("HTML body")
        << QStringLiteral(
               "<p>Dear {{client_name}},</p>\n<ul>{{#orders}}<li>{{order_id}}: {{total}}</li>{{/orders}}"
               "</ul>\n<p>{{business_name}}</p>")
        << QStringLiteral("      \"client_name\": \"value\",\n"
                          "      \"business_name\": \"value\",\n"
                          "      \"orders\": [\n"
                          "        {\n"
                          "          \"order_id\": \"value\",\n"
                          "          \"total\": \"value\"\n"
                          "        }\n"
                          "      ]");
}

void TestTemplateDataJson::members()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    // The expected strings carry the exact indentation of the snippet: six spaces for members and
    // ten inside a section object.
    QCOMPARE(TemplateDataJson::buildTemplateDataJson(body), expected);
}

void TestTemplateDataJson::membersFormValidJsonInsideAnObject()
{
    QFETCH(QString, body);
    const QString members = TemplateDataJson::buildTemplateDataJson(body);
    // A body without members has nothing to place inside an object.
    if (members.isEmpty())
        return;
    QJsonParseError error{};
    // The members are wrapped in braces as the body of a JSON object; this parses only if the
    // commas, quotes and brackets between them are right.
    const QJsonDocument doc = QJsonDocument::fromJson(("{\n" + members + "\n}").toUtf8(), &error);
    // Comparing error strings shows the parser's message when parsing fails, where a boolean check
    // would show only false.
    QCOMPARE(error.errorString(), QJsonParseError{}.errorString());
    QVERIFY(doc.isObject());
    // The caller supplies the line break after the last member, so the helper must not end with
    // one.
    QVERIFY(!members.endsWith(QLatin1Char('\n')));
}

// Half a megabyte of hostile template text (what anyone with an account can save) gives the members the rule
// gives, without the quadratic searches a literal reading makes.
void TestTemplateDataJson::largeBodies_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");

    // 500 KiB is 512000 characters, large enough that a quadratic search over the body is slow.
    constexpr qsizetype kSize = 500 * 1024;
    const QString x = QStringLiteral("      \"x\": \"value\"");
    const QString sectionOfX =
        QStringLiteral("      \"s\": [\n        {\n          \"x\": \"value\"\n        }\n      ]");
    QTest::newRow("unclosed section starts") << repeated(QStringLiteral("{{#a}}"), kSize) << QString();
    QTest::newRow("unclosed section starts, then a name")
        << repeated(QStringLiteral("{{#a}}"), kSize) + QStringLiteral("{{x}}") << x;
    // 50000 distinct names, so no closing tag is ever found and each start would search to the end
    // of the body.
    QTest::newRow("unclosed section starts of distinct names, then a name")
        << numbered(QStringLiteral("{{#a%1}}"), 50'000) + QStringLiteral("{{x}}") << x;
    // The closing tags are of name b and never close {{#a}}, so the section stays open and x
    // counts at the top level.
    QTest::newRow("closing tags of other names")
        << repeated(QStringLiteral("{{/b}}"), kSize) + QStringLiteral("{{#a}}{{x}}") +
               repeated(QStringLiteral("{{/b}}"), kSize)
        << x;
    // Every section is named s, so the later text replaces the earlier and one member remains.
    QTest::newRow("many small sections of one name")
        << repeated(QStringLiteral("{{#s}}{{x}}{{/s}}"), kSize) << sectionOfX;
    QTest::newRow("many sections of distinct names, all empty")
        << numbered(QStringLiteral("{{#s%1}}{{/s%1}}"), 40'000) + QStringLiteral("{{x}}") << x;
    QTest::newRow("a section full of unclosed nested starts")
        << QStringLiteral("{{#s}}") + repeated(QStringLiteral("{{#a}}"), kSize) +
               QStringLiteral("{{x}}{{/s}}")
        << sectionOfX;
    // Each nested {{#a}}…{{/a}} is cut out with its y, so s lists only x.
    QTest::newRow("a section full of nested sections")
        << QStringLiteral("{{#s}}") + repeated(QStringLiteral("{{#a}}{{y}}{{/a}}"), kSize) +
               QStringLiteral("{{x}}{{/s}}")
        << sectionOfX;
    QStringList many;
    for (int i = 0; i < 40'000; ++i)
        many.append(QStringLiteral("      \"n%1\": \"value\"").arg(i));
    // 80000 placeholders over 40000 distinct names; each name is listed once, in the order of its
    // first occurrence.
    QTest::newRow("many distinct names, each twice")
        << numbered(QStringLiteral("{{n%1}}"), 40'000) + numbered(QStringLiteral("{{n%1}}"), 40'000)
        << many.join(QStringLiteral(",\n"));
}

void TestTemplateDataJson::largeBodies()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QCOMPARE(TemplateDataJson::buildTemplateDataJson(body), expected);
}

// Bodies made of the pieces the rule turns on (tags of two names, stray braces, line breaks), compared with
// the literal reading of the rule.
void TestTemplateDataJson::randomBodiesFollowTheRule()
{
    // Fragments such as "{{", "#", "/" and "}}" let tags form across the boundary between two
    // pieces, along with stray braces and line breaks.
    const QStringList pieces{"{{#a}}", "{{#b}}", "{{/a}}", "{{/b}}", "{{x}}", "{{y}}", "{{a}}", "{{",
                             "}}",     "#",      "/",      "a",      "x",     " ",     "\n",    "{{#x}}"};
    // The fixed seed draws the same 5000 bodies on every run, so a failure repeats. The failing
    // body is printed as the message.
    QRandomGenerator random(20261215);
    for (int round = 0; round < 5000; ++round) {
        QString body;
        // bounded(1, 24) gives 1 to 23 pieces.
        const int length = random.bounded(1, 24);
        for (int i = 0; i < length; ++i)
            body += pieces[random.bounded(pieces.size())];
        const QString expected = literalReading(body);
        QVERIFY2(TemplateDataJson::buildTemplateDataJson(body) == expected, qPrintable(body));
    }
}

QTEST_GUILESS_MAIN(TestTemplateDataJson)
#include "tst_template_data_json.moc"
