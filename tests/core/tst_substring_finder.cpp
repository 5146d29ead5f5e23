// Finding a needle in a long buffer: every place and every start agree with std::string_view::find, for
// needles of one byte, of two, and longer than the sixteen places tried at once, near both ends and across
// the sixteen-byte steps; UTF-8 needles find UTF-8 text.
#include "core/substring_finder.h"

#include <QTest>

#include <string>

class TstSubstringFinder : public QObject
{
    Q_OBJECT

private slots:
    void agreesWithFind_data()
    {
        QTest::addColumn<QByteArray>("needle");
        QTest::newRow("one byte") << QByteArray("a");
        QTest::newRow("two bytes") << QByteArray("ab");
        QTest::newRow("same first and last") << QByteArray("aba");
        QTest::newRow("repeated") << QByteArray("aaaa");
        QTest::newRow("longer than a step") << QByteArray("abcabcabcabcabcabcab");
        QTest::newRow("utf-8") << QByteArray("zo\xc3\xab");
        QTest::newRow("absent byte") << QByteArray("x");
    }

    void agreesWithFind()
    {
        QFETCH(QByteArray, needle);
        // A haystack with the needle's bytes in many arrangements, and its UTF-8 form at one place.
        std::string haystack;
        for (int i = 0; i < 97; ++i)
            haystack += "abc"[i % 3] + std::string(std::size_t(i % 5), 'a') + (i % 7 ? "b" : "ab");
        haystack.insert(40, "zo\xc3\xab");
        const SubstringFinder finder(needle.toStdString());
        const std::string_view text(haystack);
        for (std::size_t size = 0; size <= text.size(); size += size < 40 ? 1 : 13) {
            const std::string_view part = text.substr(0, size);
            for (std::size_t from = 0; from <= size + 1; ++from) {
                const std::size_t expected =
                    from > size ? std::string_view::npos : part.find(needle.toStdString(), from);
                QCOMPARE(finder.find(part, from), expected);
            }
        }
    }

    void emptyNeedleIsFoundAtTheStart()
    {
        QCOMPARE(SubstringFinder().find("abc", 2), std::size_t(2));
        QCOMPARE(SubstringFinder().find("abc", 4), std::string_view::npos);
    }

    void needleLongerThanTheText()
    {
        QCOMPARE(SubstringFinder("abcd").find("abc"), std::string_view::npos);
        QVERIFY(SubstringFinder("abc").foundIn("xxabc"));
    }
};

QTEST_APPLESS_MAIN(TstSubstringFinder)
#include "tst_substring_finder.moc"
