// The plain-text message stored with an e-mail template, read from its HTML body.
#include "core/strip_html_tags.h"

#include <QTest>

class TestStripHtmlTags : public QObject
{
    Q_OBJECT

private slots:
    void strips_data();
    void strips();
};

void TestStripHtmlTags::strips_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("message");

    // Tags are removed and each run of white space becomes one space, with the ends trimmed. Here
    // "Hi   " and "there" give "Hi there".
    QTest::newRow("spaces inside and around tags") << "<p>Hi   <b>there</b></p>"
                                                   << "Hi there";
    // A body that is only a tag leaves an empty message.
    QTest::newRow("only a line break") << "<br>"
                                       << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("plain text kept") << "Hello"
                                     << "Hello";
    // Line feeds, tabs and "\r\n" all count as white space, so every line break becomes one space.
    QTest::newRow("line feeds and tabs collapse") << "<h2>Title</h2>\n<p>\tLine one\r\nline two</p>\n"
                                                  << "Title Line one line two";
    // A removed tag inserts nothing, so words on either side of it join.
    QTest::newRow("tags glue words") << "<b>one</b><i>two</i>"
                                     << "onetwo";
    // Quoted attribute values, even ones holding placeholders, are removed along with their tag.
    QTest::newRow("attributes with quotes") << "<a href=\"{{tiny_url}}\" style=\"color: red;\">Click</a> here"
                                            << "Click here";
    // Entities are kept exactly as written, not decoded.
    QTest::newRow("entities left as written") << "<p>Tips &amp; Tricks&nbsp;!</p>"
                                              << "Tips &amp; Tricks&nbsp;!";
    QTest::newRow("placeholders kept") << "<p>Dear {{client_name}},</p>"
                                       << "Dear {{client_name}},";
    // A '<' starts a tag that runs to the next '>'. This removes "< b and c >" and leaves "a  d",
    // which collapses to "a d".
    QTest::newRow("a lone < is text up to the next >") << "a < b and c > d"
                                                       << "a d";
    // A '<' with no '>' after it is kept as text.
    QTest::newRow("unclosed tag stays") << "x <b"
                                        << "x <b";
    // A tag can span a line break and is still removed as one.
    QTest::newRow("tag across lines") << "a<p\nclass=\"x\">b"
                                      << "ab";
    // Non-breaking and ideographic spaces count as white space, so each run of them becomes one
    // ordinary space.
    QTest::newRow("non-breaking and ideographic spaces are white space")
        << QStringLiteral("a\u00A0\u00A0b\u3000c") << "a b c";
    // The byte order mark and the line and paragraph separators count as white space: they are
    // trimmed at the ends or become one space in between.
    QTest::newRow("byte order mark and separators") << QStringLiteral("\uFEFF<p>a\u2028b</p>\u2029") << "a b";
    // Once tags are removed, only white space is left, and trimming empties it.
    QTest::newRow("only white space and tags") << "  <div>\n  </div>  "
                                               << "";
}

void TestStripHtmlTags::strips()
{
    QFETCH(QString, html);
    QFETCH(QString, message);
    QCOMPARE(stripHtmlTags(html), message);
}

QTEST_APPLESS_MAIN(TestStripHtmlTags)
#include "tst_strip_html_tags.moc"
