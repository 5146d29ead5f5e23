// The template selector's placeholders: which names a template has, the labels of their fields, and the
// text after filling them one after the other.
#include "core/placeholder_fill.h"

#include <QTest>

// The slots are declared here and defined outside the class. QTEST_APPLESS_MAIN runs them without
// an application object, since every check works on plain strings.
class TestPlaceholderFill : public QObject
{
    Q_OBJECT

private slots:
    void extract_data();
    void extract();
    void fill_data();
    void fill();
    void label_data();
    void label();
};

void TestPlaceholderFill::extract_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("none") << "Hello there" << QStringList{};
    QTest::newRow("two in order") << "Hi {{client_name}}, see {{tiny_url}}"
                                  << QStringList{"client_name", "tiny_url"};
    // Names come back once each, in order of first appearance, so the second {{a}} adds nothing.
    QTest::newRow("repeated once") << "{{a}} and {{b}} and {{a}}" << QStringList{"a", "b"};
    QTest::newRow("spaces in a name") << "Dear {{first name}}" << QStringList{"first name"};
    // Section syntax gets no special meaning: the markers keep their # and / as part of the name.
    QTest::newRow("section markers") << "{{#items}}- {{name}}{{/items}}"
                                     << QStringList{"#items", "name", "/items"};
    QTest::newRow("empty braces are no placeholder") << "{{}} {{x}}" << QStringList{"x"};
    // {{a}b}} yields no name, so a lone } inside a name spoils it. The scan still goes on and
    // finds {{c}} after it.
    QTest::newRow("a brace inside ends it") << "{{a}b}} {{c}}" << QStringList{"c"};
    // With three opening braces, the name starts after the first two, so it is {x, and the third
    // closing brace is left over.
    QTest::newRow("triple braces") << "{{{x}}}" << QStringList{"{x"};
    // Opening braces inside a name do not end it. The unclosed {{open therefore runs on to the
    // first }}, giving one name that contains the later {{.
    QTest::newRow("unclosed") << "{{open and {{shut}}" << QStringList{"open and {{shut"};
}

void TestPlaceholderFill::extract()
{
    QFETCH(QString, message);
    QFETCH(QStringList, names);
    QCOMPARE(PlaceholderFill::extract(message), names);
}

void TestPlaceholderFill::fill_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("values"); // for the extracted names, in order
    QTest::addColumn<QString>("expected");

    // Values pair with extract's names by position. An empty value removes its placeholder from
    // the text.
    QTest::newRow("customer and an empty link")
        << "Hi {{client_name}}, see {{tiny_url}}" << QStringList{"customer", ""} << "Hi customer, see ";
    QTest::newRow("repeated placeholder filled twice") << "{{a}}-{{a}}" << QStringList{"x"} << "x-x";
    // Names are filled one after another over the text so far. client_name's value brings
    // {{tiny_url}} into the text before tiny_url is filled, so both become t.co/1.
    QTest::newRow("a value holding a later placeholder is filled again")
        << "Hi {{client_name}}, see {{tiny_url}}" << QStringList{"{{tiny_url}}", "t.co/1"}
        << "Hi t.co/1, see t.co/1";
    // Here b is filled after a, so the {{a}} brought in by b's value is never filled.
    QTest::newRow("a value holding an earlier placeholder stays")
        << "{{a}} {{b}}" << QStringList{"A", "{{a}}"} << "A {{a}}";
    // A value that contains its own placeholder is inserted once and not filled again.
    QTest::newRow("a value holding its own placeholder stays")
        << "{{a}}" << QStringList{"<{{a}}>"} << "<{{a}}>";
    // There is one value for two names, so b is filled with empty text.
    QTest::newRow("missing values are empty") << "{{a}}{{b}}" << QStringList{"1"} << "1";
    QTest::newRow("no placeholders") << "plain" << QStringList{} << "plain";
}

void TestPlaceholderFill::fill()
{
    QFETCH(QString, message);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    // fill is given the names that extract finds in the same message, paired with values in that
    // order.
    QCOMPARE(PlaceholderFill::fill(message, PlaceholderFill::extract(message), values), expected);
}

void TestPlaceholderFill::label_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");

    // A label is the name upper-cased with each underscore turned into a space; other characters
    // such as # and spaces are kept.
    QTest::newRow("client_name") << "client_name"
                                 << "CLIENT NAME";
    QTest::newRow("tiny_url") << "tiny_url"
                              << "TINY URL";
    QTest::newRow("spaces kept") << "first name"
                                 << "FIRST NAME";
    QTest::newRow("section marker") << "#items"
                                    << "#ITEMS";
    // Each underscore becomes its own space, so a__b gives two spaces.
    QTest::newRow("double underscore") << "a__b"
                                       << "A  B";
}

void TestPlaceholderFill::label()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QCOMPARE(PlaceholderFill::label(name), label);
}

QTEST_APPLESS_MAIN(TestPlaceholderFill)
#include "tst_placeholder_fill.moc"
