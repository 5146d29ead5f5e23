// The CSV of exported reports: RFC 4180 quoting, CRLF lines, UTF-8, and fields a spreadsheet would run as
// formulas made inert.
#include "core/csv_text.h"

#include <QTest>

// Checks CsvText::field one value at a time against its written form, and CsvText::write on a
// small table. A field holding a comma, quote or line break is quoted with inner quotes doubled;
// one starting with =, +, -, @ or tab gets an apostrophe in front.
class TstCsvText : public QObject
{
    Q_OBJECT

private slots:
    void fields_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "Ann"
                               << "Ann";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("comma") << "a,b"
                               << "\"a,b\"";
        QTest::newRow("quote") << "say \"hi\""
                               << "\"say \"\"hi\"\"\"";
        QTest::newRow("line break") << "one\ntwo"
                                    << "\"one\ntwo\"";
        // Both rules at once: the apostrophe goes inside the quotes and the inner quotes are
        // doubled, so =HYPERLINK("x") becomes "'=HYPERLINK(""x"")".
        QTest::newRow("formula") << "=HYPERLINK(\"x\")"
                                 << "\"'=HYPERLINK(\"\"x\"\")\"";
        QTest::newRow("plus") << "+61400000001"
                              << "'+61400000001";
        QTest::newRow("minus") << "-1"
                               << "'-1";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("tab") << "\tx"
                             << "'\tx";
        QTest::newRow("unicode") << "Zoë “hi”"
                                 << "Zoë “hi”";
    }

    void fields()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        QCOMPARE(CsvText::field(value), written);
    }

    void rowsEndInCrlf()
    {
        // An empty row still ends in CRLF, so three rows give three line ends.
        QCOMPARE(CsvText::write({{"Number", "State"}, {"1", "sent"}, {}}),
                 QByteArray("Number,State\r\n1,sent\r\n\r\n"));
    }
};

QTEST_GUILESS_MAIN(TstCsvText)
#include "tst_csv_text.moc"
