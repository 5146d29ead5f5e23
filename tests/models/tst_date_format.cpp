/*
 * Checks that DateFormat gives the same text for a parsed DateTime and for the QDateTime it
 * converts to, across name, clock, quoting and zone patterns. Each row is parsed by
 * IsoDateTime::parse first, so a row whose text fails to parse stops at the QVERIFY before
 * anything is formatted.
 */
#include "core/date_format.h"
#include "core/iso_date_time.h"

#include <QLocale>
#include <QTest>

#include <ctime>

// The machine runs in Tokyo with a German locale: names must stay English, zones their own.
class TestDateFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // tzset makes the C library re-read TZ, so both lines must run before any row converts a
        // time; Tokyo's nine-hour lead turns a wrong zone conversion into a changed hour or day.
        qputenv("TZ", "Asia/Tokyo");
        tzset();
        // If names were taken from the default locale they would come out German, so the English
        // expectations fail.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void formats_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("expected");

        const QString afternoon = QStringLiteral("2026-03-05T14:07:09.123Z"); // a Thursday
        QTest::newRow("MMM dd, yyyy") << "MMM dd, yyyy" << afternoon << "Mar 05, 2026";
        QTest::newRow("MMM d, yyyy") << "MMM d, yyyy" << afternoon << "Mar 5, 2026";
        QTest::newRow("MMM d, HH:mm") << "MMM d, HH:mm" << afternoon << "Mar 5, 14:07";
        // The 12-hour clock turns 14 into 2 with PM, and a lone y prints the whole year.
        QTest::newRow("MMM d, y h:mm a") << "MMM d, y h:mm a" << afternoon << "Mar 5, 2026 2:07 PM";
        QTest::newRow("MMM dd, yyyy HH:mm") << "MMM dd, yyyy HH:mm" << afternoon << "Mar 05, 2026 14:07";
        QTest::newRow("MMM dd") << "MMM dd" << afternoon << "Mar 05";
        QTest::newRow("HH:mm") << "HH:mm" << afternoon << "14:07";
        QTest::newRow("EEE") << "EEE" << afternoon << "Thu";
        QTest::newRow("EEEE") << "EEEE" << afternoon << "Thursday";
        QTest::newRow("MMMM") << "MMMM d" << afternoon << "March 5";
        QTest::newRow("morning h:mm a") << "h:mm a"
                                        << "2026-12-24T09:05:00Z"
                                        << "9:05 AM";
        // Hour 0 shows as 12 AM and, in the next row, hour 12 as 12 PM.
        QTest::newRow("half past midnight") << "h:mm a"
                                            << "2026-12-24T00:30:00Z"
                                            << "12:30 AM";
        QTest::newRow("noon") << "h:mm a"
                              << "2026-12-24T12:00:00Z"
                              << "12:00 PM";
        QTest::newRow("quoted text") << "d 'of' MMMM" << afternoon << "5 of March";
        // Two single quotes inside a quoted run give one literal quote.
        QTest::newRow("escaped quote") << "HH 'o''clock'" << afternoon << "14 o'clock";
        QTest::newRow("unknown letter kept") << "MMM dd x" << afternoon << "Mar 05 x";
        // A UTC value late in the evening is already the next day in Tokyo: it must stay UTC.
        QTest::newRow("UTC stays UTC") << "MMM dd, yyyy HH:mm"
                                       << "2026-03-05T23:30:00Z"
                                       << "Mar 05, 2026 23:30";
        QTest::newRow("local stays local") << "MMM dd, yyyy HH:mm"
                                           << "2026-03-05T23:30:00"
                                           << "Mar 05, 2026 23:30";
        // The offset is folded into UTC on parsing: 01:30 minus nine hours is 16:30 of the day
        // before, shown as UTC.
        QTest::newRow("offset read as UTC") << "MMM dd HH:mm"
                                            << "2026-03-06T01:30:00+09:00"
                                            << "Mar 05 16:30";
    }

    void formats()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, iso);
        QFETCH(QString, expected);

        const std::optional<DateTime> value = IsoDateTime::parse(iso);
        QVERIFY(value);
        const DateFormat format(pattern);
        QCOMPARE(format.format(*value), expected);
        // Both overloads must agree, so the QDateTime conversion keeps the value's UTC or local
        // kind.
        QCOMPARE(format.format(value->toQDateTime()), expected);
    }
};

QTEST_GUILESS_MAIN(TestDateFormat)
#include "tst_date_format.moc"
