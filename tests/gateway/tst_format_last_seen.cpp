// "Last seen" on a device card: whole minutes, hours and days, and which unit applies at each boundary.
#include "core/iso_date_time.h"
#include "models/device_model.h"
#include "views/gateway/device_card.h"
#include "views/gateway/format_last_seen.h"

#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QTimeZone>

class TestFormatLastSeen : public QObject
{
    Q_OBJECT

private slots:
    void boundaries_data();
    void boundaries();
    void instantsInOtherZonesCountTheRealDifference();
    void cardFallsBackToCreationTime();
};

// The rows pin the rounding. Differences are floored to whole units, so 119 s is 1m and 86399 s is
// 23h. A future instant reads as Just now, and days are the largest unit, so 400 days stays 400d.
void TestFormatLastSeen::boundaries_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("in the future") << qint64(-3600) << QStringLiteral("Just now");
    QTest::newRow("this instant") << qint64(0) << QStringLiteral("Just now");
    QTest::newRow("59 s") << qint64(59) << QStringLiteral("Just now");
    QTest::newRow("60 s") << qint64(60) << QStringLiteral("1m ago");
    QTest::newRow("119 s") << qint64(119) << QStringLiteral("1m ago");
    QTest::newRow("59 min 59 s") << qint64(59 * 60 + 59) << QStringLiteral("59m ago");
    QTest::newRow("60 min") << qint64(3600) << QStringLiteral("1h ago");
    QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << QStringLiteral("23h ago");
    QTest::newRow("23 h 59 min 59 s") << qint64(86399) << QStringLiteral("23h ago");
    QTest::newRow("24 h") << qint64(86400) << QStringLiteral("1d ago");
    QTest::newRow("47 h 59 min") << qint64(47 * 3600 + 59 * 60) << QStringLiteral("1d ago");
    QTest::newRow("400 days") << qint64(400) * 86400 << QStringLiteral("400d ago");
}

void TestFormatLastSeen::boundaries()
{
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, expected);
    // Now carries 500 ms, so the whole-second offsets never land on an exact second. The extra
    // check goes 999 ms further back (59.999 s for the 59 s row) and must still read the same.
    const QDateTime now = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 500), Qt::UTC);
    QCOMPARE(formatLastSeen(now.addSecs(-secondsAgo), now), expected);
    // Milliseconds short of the next whole unit still count as the unit below.
    if (secondsAgo > 0)
        QCOMPARE(formatLastSeen(now.addSecs(-secondsAgo).addMSecs(-999), now), expected);
}

void TestFormatLastSeen::instantsInOtherZonesCountTheRealDifference()
{
    // 14:00 UTC is 16:00 at +02:00: five minutes before 16:05 at +02:00.
    const QDateTime seen = QDateTime(QDate(2026, 3, 5), QTime(14, 0), Qt::UTC);
    const QDateTime now = QDateTime(QDate(2026, 3, 5), QTime(16, 5), QTimeZone(2 * 3600));
    QCOMPARE(formatLastSeen(seen, now), QStringLiteral("5m ago"));
}

// Without last_seen the card counts from created_at: 11:00 on the 3rd to 12:00 on the 5th is 49
// hours, floored to 2d. Once last_seen is 30 s before now, it is used instead.
void TestFormatLastSeen::cardFallsBackToCreationTime()
{
    const QDateTime now = QDateTime(QDate(2026, 3, 5), QTime(12, 0), Qt::UTC);
    QJsonObject json{
        {"id", 1}, {"name", "Phone"}, {"is_active", true}, {"created_at", "2026-03-03T11:00:00Z"}};
    // Passing now fixes the reference instant, so the label does not depend on the clock.
    DeviceCard neverSeen(DeviceModel::fromJson(json), nullptr, now);
    QCOMPARE(neverSeen.findChild<QLabel*>("lastSeenLabel")->text(), QStringLiteral("Last seen: 2d ago"));

    json.insert("last_seen", "2026-03-05T11:59:30Z");
    DeviceCard seen(DeviceModel::fromJson(json), nullptr, now);
    QCOMPARE(seen.findChild<QLabel*>("lastSeenLabel")->text(), QStringLiteral("Last seen: Just now"));
}

// QTEST_MAIN rather than the GUI-less form, since DeviceCard and QLabel are widgets.
QTEST_MAIN(TestFormatLastSeen)
#include "tst_format_last_seen.moc"
