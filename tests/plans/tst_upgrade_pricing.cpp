// What each duration of each paid plan costs in the upgrade dialog.
#include "blocs/plans/upgrade_pricing.h"

#include <QTest>

class TestUpgradePricing : public QObject
{
    Q_OBJECT

private slots:
    void durationsInOrder();
    void priceOfEveryPlanAndDuration_data();
    void priceOfEveryPlanAndDuration();
    void money_data();
    void money();
};

// Each duration is a label, a month count and a discount percent. Only the two premium plans have
// a monthly price, 5 and 10; free and custom have none.
void TestUpgradePricing::durationsInOrder()
{
    const QList<UpgradeDuration> expected{
        {"1 Month", 1, 0}, {"3 Months", 3, 5}, {"6 Months", 6, 10}, {"1 Year", 12, 15}};
    QCOMPARE(UpgradePricing::durations(), expected);
    QCOMPARE(UpgradePricing::monthlyPrice("premium"), std::optional<double>(5.0));
    QCOMPARE(UpgradePricing::monthlyPrice("premium_plus"), std::optional<double>(10.0));
    QCOMPARE(UpgradePricing::monthlyPrice("free"), std::optional<double>());
    QCOMPARE(UpgradePricing::monthlyPrice("custom"), std::optional<double>());
}

// The duration column is an index into durations(). For example, premium for 3 months is 5 × 3 =
// 15, less 5 % (0.75), giving 14.25; premium_plus for a year is 10 × 12 = 120, less 15 % (18),
// giving 102.
void TestUpgradePricing::priceOfEveryPlanAndDuration_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("finalPrice");
    QTest::addColumn<QString>("fullPrice");
    QTest::newRow("premium, 1 Month") << "premium" << 0 << "$5.00"
                                      << "$5.00";
    QTest::newRow("premium, 3 Months") << "premium" << 1 << "$14.25"
                                       << "$15.00";
    QTest::newRow("premium, 6 Months") << "premium" << 2 << "$27.00"
                                       << "$30.00";
    QTest::newRow("premium, 1 Year") << "premium" << 3 << "$51.00"
                                     << "$60.00";
    QTest::newRow("premium_plus, 1 Month") << "premium_plus" << 0 << "$10.00"
                                           << "$10.00";
    QTest::newRow("premium_plus, 3 Months") << "premium_plus" << 1 << "$28.50"
                                            << "$30.00";
    QTest::newRow("premium_plus, 6 Months") << "premium_plus" << 2 << "$54.00"
                                            << "$60.00";
    QTest::newRow("premium_plus, 1 Year") << "premium_plus" << 3 << "$102.00"
                                          << "$120.00";
    // Free has no monthly price, yet price() still yields zero for both amounts rather than
    // failing.
    QTest::newRow("free costs nothing") << "free" << 3 << "$0.00"
                                        << "$0.00";
}

void TestUpgradePricing::priceOfEveryPlanAndDuration()
{
    QFETCH(QString, plan);
    QFETCH(int, duration);
    QFETCH(QString, finalPrice);
    QFETCH(QString, fullPrice);
    const UpgradeDuration d = UpgradePricing::durations().at(duration);
    const UpgradePrice price = UpgradePricing::price(plan, d);
    QCOMPARE(UpgradePricing::money(price.final), finalPrice);
    QCOMPARE(UpgradePricing::money(price.total), fullPrice);
    // These two lines hold for every row: final is total less discount, and discount is the
    // duration's percent of total. QCOMPARE on doubles allows for small rounding error.
    QCOMPARE(price.total - price.discount, price.final);
    QCOMPARE(price.discount, price.total * d.discountPercent / 100.0);
}

// money writes a dollar sign and exactly two decimals, with no thousands separator, rounding to
// the nearest cent: 14.249999 becomes 14.25.
void TestUpgradePricing::money_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 5.0 << "$5.00";
    QTest::newRow("one decimal") << 28.5 << "$28.50";
    QTest::newRow("rounded up") << 14.249999 << "$14.25";
    QTest::newRow("zero") << 0.0 << "$0.00";
    QTest::newRow("thousands without separator") << 1234.5 << "$1234.50";
}

void TestUpgradePricing::money()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(UpgradePricing::money(amount), text);
}

QTEST_GUILESS_MAIN(TestUpgradePricing)
#include "tst_upgrade_pricing.moc"
