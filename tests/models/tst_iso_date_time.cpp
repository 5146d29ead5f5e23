/*
 * Tests IsoDateTime::parse and DateTime's writer as a pair. Accepted text must parse, keep its UTC
 * or local kind, write back in one form and reparse to an equal value, from QString and from
 * Latin-1 bytes. Malformed text must give no value, random instants must match Qt's reader, local
 * times around New York's clock changes must land on fixed UTC instants, and equality must need
 * both the same instant and the same kind.
 */
#include "core/date_time.h"
#include "core/iso_date_time.h"

#include <QRandomGenerator>
#include <QTest>

#include <ctime>

// Runs in a zone far from UTC so that local and UTC readings cannot be mistaken for each other.
class TestIsoDateTime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A zone hours away from UTC makes a local reading of UTC text, or the reverse, land on a
        // different hour; tzset makes the C library see the new TZ.
        qputenv("TZ", "America/New_York");
        tzset();
    }

    void parsesAndWritesBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utc");
        QTest::addColumn<QString>("written");

        // Text without Z or an offset stays local and missing time parts become zero; local values
        // are written without a zone.
        QTest::newRow("date only, local") << "2026-03-05" << false << "2026-03-05T00:00:00.000";
        QTest::newRow("minutes, local") << "2026-03-05T14:07" << false << "2026-03-05T14:07:00.000";
        QTest::newRow("seconds, local") << "2026-03-05T14:07:09" << false << "2026-03-05T14:07:09.000";
        QTest::newRow("space separator") << "2026-03-05 14:07:09" << false << "2026-03-05T14:07:09.000";
        QTest::newRow("hour only") << "2026-03-05T14" << false << "2026-03-05T14:00:00.000";
        QTest::newRow("local millis") << "2026-03-05T14:07:09.120" << false << "2026-03-05T14:07:09.120";
        QTest::newRow("Z") << "2026-03-05T14:07:09Z" << true << "2026-03-05T14:07:09.000Z";
        QTest::newRow("lower z") << "2026-03-05T14:07:09z" << true << "2026-03-05T14:07:09.000Z";
        QTest::newRow("one digit fraction") << "2026-03-05T14:07:09.1Z" << true << "2026-03-05T14:07:09.100Z";
        QTest::newRow("comma fraction") << "2026-03-05T14:07:09,5Z" << true << "2026-03-05T14:07:09.500Z";
        QTest::newRow("millis") << "2026-03-05T14:07:09.123Z" << true << "2026-03-05T14:07:09.123Z";
        // Six fraction digits are kept, a zero microsecond part is written as three, and a seventh
        // digit is cut rather than rounded: .1234569 gives .123456.
        QTest::newRow("micros") << "2026-03-05T14:07:09.123456Z" << true << "2026-03-05T14:07:09.123456Z";
        QTest::newRow("micros below a milli")
            << "2026-03-05T14:07:09.000001Z" << true << "2026-03-05T14:07:09.000001Z";
        QTest::newRow("zero micros") << "2025-11-03T09:15:22.000000Z" << true << "2025-11-03T09:15:22.000Z";
        QTest::newRow("nanos truncated")
            << "2026-03-05T14:07:09.1234569Z" << true << "2026-03-05T14:07:09.123456Z";
        // Offsets are folded into a UTC value: 14:07 at +02:00 is 12:07Z, and 01:07 at -05:30 is
        // 06:37Z.
        QTest::newRow("+HH:MM") << "2026-03-05T14:07:09+02:00" << true << "2026-03-05T12:07:09.000Z";
        QTest::newRow("-HHMM") << "2026-03-05T01:07:09-0530" << true << "2026-03-05T06:37:09.000Z";
        QTest::newRow("+HH") << "2026-03-05T14:07:09+01" << true << "2026-03-05T13:07:09.000Z";
        QTest::newRow("offset crosses midnight")
            << "2026-03-01T00:30:00.250+01:00" << true << "2026-02-28T23:30:00.250Z";
        QTest::newRow("offset crosses year")
            << "2025-12-31T22:00:00-03:00" << true << "2026-01-01T01:00:00.000Z";
        QTest::newRow("leap day") << "2024-02-29T23:59:59.999Z" << true << "2024-02-29T23:59:59.999Z";
        // A time before the epoch still writes its half second as .500, and year 1 is the earliest
        // year accepted, as year 0 is rejected below.
        QTest::newRow("before 1970") << "1969-12-31T23:59:59.5Z" << true << "1969-12-31T23:59:59.500Z";
        QTest::newRow("year 1") << "0001-01-01T00:00:00Z" << true << "0001-01-01T00:00:00.000Z";
    }

    void parsesAndWritesBack()
    {
        QFETCH(QString, text);
        QFETCH(bool, utc);
        QFETCH(QString, written);

        const std::optional<DateTime> parsed = IsoDateTime::parse(text);
        QVERIFY(parsed);
        QVERIFY(parsed->isValid());
        QCOMPARE(parsed->isUtc(), utc);
        QCOMPARE(parsed->toQDateTime().timeSpec(), utc ? Qt::UTC : Qt::LocalTime);
        QCOMPARE(parsed->toIsoString(), written);
        // Equality also compares the UTC or local kind, so reparsing must restore the kind as well
        // as the instant.
        QCOMPARE(IsoDateTime::parse(written), parsed);
        // The same text as bytes, as the JSON readers hand it over.
        const QByteArray bytes = text.toLatin1();
        QCOMPARE(IsoDateTime::parse(QLatin1StringView(bytes)), parsed);
    }

    void rejectsMalformedText_data()
    {
        QTest::addColumn<QString>("text");

        // Rows cover two-digit fields, real calendar dates under the Gregorian leap rule (1900 is
        // not a leap year), hours below 24, seconds and offset minutes below 60, and nothing
        // around the text.
        QTest::newRow("empty") << "";
        QTest::newRow("year only") << "2026";
        QTest::newRow("single-digit month") << "2026-3-05";
        QTest::newRow("compact date") << "20260305";
        QTest::newRow("month 13") << "2026-13-01";
        QTest::newRow("month 0") << "2026-00-10";
        QTest::newRow("day 0") << "2026-03-00";
        QTest::newRow("February 30") << "2026-02-30";
        QTest::newRow("February 29 of a common year") << "2025-02-29";
        QTest::newRow("February 29 of 1900") << "1900-02-29";
        QTest::newRow("April 31") << "2026-04-31";
        QTest::newRow("year 0") << "0000-01-01";
        QTest::newRow("hour 24") << "2026-03-05T24:00";
        QTest::newRow("minute 60") << "2026-03-05T14:60";
        QTest::newRow("second 60") << "2026-03-05T14:07:60";
        QTest::newRow("T without time") << "2026-03-05T";
        QTest::newRow("zone without time") << "2026-03-05Z";
        QTest::newRow("single-digit hour") << "2026-03-05T4:07";
        QTest::newRow("dot without digits") << "2026-03-05T14:07:09.Z";
        QTest::newRow("fraction on minutes") << "2026-03-05T14:07.5";
        QTest::newRow("trailing text") << "2026-03-05T14:07:09Zjunk";
        QTest::newRow("space before Z") << "2026-03-05T14:07:09 Z";
        QTest::newRow("leading space") << " 2026-03-05";
        QTest::newRow("one-digit offset") << "2026-03-05T14:07:09+2";
        QTest::newRow("offset hour 24") << "2026-03-05T14:07:09+24:00";
        QTest::newRow("offset minute 60") << "2026-03-05T14:07:09+01:60";
        QTest::newRow("dangling offset colon") << "2026-03-05T14:07:09+01:";
        QTest::newRow("slashes") << "2026/03/05";
        QTest::newRow("words") << "yesterday";
        QTest::newRow("full-width digits") << QString::fromUtf16(u"\uFF12\uFF10\uFF12\uFF16-03-05");
    }

    void rejectsMalformedText()
    {
        QFETCH(QString, text);
        QCOMPARE(IsoDateTime::parse(text), std::nullopt);
        // toLatin1 turns characters outside Latin-1 into '?', so the full-width row still gives
        // bytes that must be rejected.
        const QByteArray bytes = text.toLatin1();
        QCOMPARE(IsoDateTime::parse(QLatin1StringView(bytes)), std::nullopt);
    }

    // Qt's own reader and ours must name the same instant across centuries and both sides of 1970.
    void agreesWithQtOnRandomInstants()
    {
        // A fixed seed makes the 5000 instants the same on each run, so a failure can be repeated.
        QRandomGenerator random(20260305);
        const qint64 from = QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        const qint64 to = QDateTime(QDate(2400, 12, 31), QTime(23, 59), Qt::UTC).toMSecsSinceEpoch();
        for (int i = 0; i < 5000; ++i) {
            // Converting the bounded double to qint64 drops the fraction, giving whole
            // milliseconds that Qt writes with three fraction digits and a Z, the same form as our
            // writer.
            const qint64 msecs = from + qint64(random.bounded(double(to - from)));
            const QDateTime expected = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
            const QString text = expected.toString(Qt::ISODateWithMs);
            const std::optional<DateTime> parsed = IsoDateTime::parse(text);
            QVERIFY2(parsed, qPrintable(text));
            QCOMPARE(parsed->toQDateTime(), expected);
            QCOMPARE(parsed->toIsoString(), text);
        }
    }

    // New York's clocks go from 02:00 to 03:00 on 2026-03-08 and from 02:00 back to 01:00 on 2026-11-01.
    void readsLocalTimesAroundClockChanges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("utc");

        // 02:30 does not exist locally; read as 30 minutes past the change it is 03:30 at UTC-4,
        // which is 07:30Z.
        QTest::newRow("skipped hour") << "2026-03-08T02:30:00"
                                      << "2026-03-08T07:30:00.000Z";
        QTest::newRow("skipped hour, micros") << "2026-03-08T02:00:00.000001"
                                              << "2026-03-08T07:00:00.000001Z";
        QTest::newRow("just before the change") << "2026-03-08T01:59:59"
                                                << "2026-03-08T06:59:59.000Z";
        QTest::newRow("just after the change") << "2026-03-08T03:00:00"
                                               << "2026-03-08T07:00:00.000Z";
        // 01:30 happens twice; the expected 05:30Z is the first pass at UTC-4, not 06:30Z at
        // UTC-5.
        QTest::newRow("repeated hour") << "2026-11-01T01:30:00"
                                       << "2026-11-01T05:30:00.000Z";
    }

    // A local time the clocks skip is still a valid time (the same distance past the change), and what is
    // written for it reads back to it.
    void readsLocalTimesAroundClockChanges()
    {
        QFETCH(QString, text);
        QFETCH(QString, utc);
        const std::optional<DateTime> parsed = IsoDateTime::parse(text);
        QVERIFY(parsed);
        QVERIFY(parsed->isValid());
        QVERIFY(!parsed->isUtc());
        QCOMPARE(parsed->toUtc().toIsoString(), utc);
        // Reparsing the written text must give the same value, so writing a local time cannot
        // shift it by an hour.
        QCOMPARE(IsoDateTime::parse(parsed->toIsoString()), parsed);
    }

    void writesOtherZonesInUtcAndInvalidAsEmpty()
    {
        // The 456 microseconds follow the 123 milliseconds, and the +02:00 value is written as
        // UTC: 14:07 becomes 12:07Z.
        const QDateTime offset(QDate(2026, 3, 5), QTime(14, 7, 9, 123), Qt::OffsetFromUTC, 2 * 3600);
        QCOMPARE(DateTime(offset, 456).toIsoString(), QStringLiteral("2026-03-05T12:07:09.123456Z"));
        QCOMPARE(DateTime().toIsoString(), QString());
    }

    void equalityNeedsSameInstantAndSameKind()
    {
        const DateTime utc = *IsoDateTime::parse(u"2026-03-05T14:07:09.123Z");
        // Offset text is stored as UTC, so it equals the Z value and must hash the same.
        QCOMPARE(*IsoDateTime::parse(u"2026-03-05T16:07:09.123+02:00"), utc);
        QCOMPARE(qHash(*IsoDateTime::parse(u"2026-03-05T16:07:09.123+02:00")), qHash(utc));

        const DateTime sameInstantLocal = utc.toLocalTime();
        QCOMPARE(sameInstantLocal.toMicrosSinceEpoch(), utc.toMicrosSinceEpoch());
        // Same instant, different kind: unequal, yet converting back to UTC makes them equal
        // again.
        QVERIFY(sameInstantLocal != utc);
        QCOMPARE(sameInstantLocal.toUtc(), utc);

        QVERIFY(*IsoDateTime::parse(u"2026-03-05T14:07:09.123001Z") != utc);
        // One microsecond apart is enough to differ and to order.
        QVERIFY(utc < *IsoDateTime::parse(u"2026-03-05T14:07:09.123001Z"));
    }
};

QTEST_GUILESS_MAIN(TestIsoDateTime)
#include "tst_iso_date_time.moc"
