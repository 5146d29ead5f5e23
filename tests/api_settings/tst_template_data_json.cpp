// The "template_data" members listed for e-mail request snippets, from template bodies.
#include "core/webhook_docs/template_data_json.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class TestTemplateDataJson : public QObject
{
    Q_OBJECT

private slots:
    void members_data();
    void members();
    void membersFormValidJsonInsideAnObject_data() { members_data(); }
    void membersFormValidJsonInsideAnObject();
};

void TestTemplateDataJson::members_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty body") << QString() << QString();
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
    QCOMPARE(TemplateDataJson::buildTemplateDataJson(body), expected);
}

void TestTemplateDataJson::membersFormValidJsonInsideAnObject()
{
    QFETCH(QString, body);
    const QString members = TemplateDataJson::buildTemplateDataJson(body);
    if (members.isEmpty())
        return;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(("{\n" + members + "\n}").toUtf8(), &error);
    QCOMPARE(error.errorString(), QJsonParseError{}.errorString());
    QVERIFY(doc.isObject());
    QVERIFY(!members.endsWith(QLatin1Char('\n')));
}

QTEST_GUILESS_MAIN(TestTemplateDataJson)
#include "tst_template_data_json.moc"
