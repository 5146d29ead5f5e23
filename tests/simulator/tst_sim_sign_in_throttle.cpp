// The simulator's brake on password guessing, on its own with a clock the test moves: after
// a few failed sign-ins on one e-mail address every attempt waits, the wait doubling with
// each further failure up to a cap; a success starts the address afresh.
#include "sign_in_throttle.h"

#include <QTest>

namespace {

// Steps: "fail" (a failed sign-in), "ok" (a successful one), "+N" (N ms pass),
// "wait=N" (the address must still wait N ms), "other:..." (the same on another address).
struct Run
{
    qint64 now = 0;
    SignInThrottle throttle;

    explicit Run(SignInThrottle::Settings settings) : throttle(settings, [this] { return now; }) {}
};

} // namespace

class TstSimSignInThrottle : public QObject
{
    Q_OBJECT

private slots:
    void delays_data()
    {
        QTest::addColumn<QStringList>("steps");
        // Three failures are free; the first wait is 1000 ms, the longest 4000 ms.
        QTest::newRow("free failures do not wait")
            << QStringList{"wait=0", "fail", "wait=0", "fail", "wait=0"};
        QTest::newRow("the failure after the free ones waits")
            << QStringList{"fail", "fail", "fail", "wait=1000", "+400", "wait=600", "+600", "wait=0"};
        QTest::newRow("each further failure doubles the wait") << QStringList{
            "fail", "fail", "fail", "+1000", "fail", "wait=2000", "+2000", "fail", "wait=4000"};
        QTest::newRow("the wait stops growing at the cap")
            << QStringList{"fail",  "fail", "fail",      "+1000", "fail", "+2000",    "fail",
                           "+4000", "fail", "wait=4000", "+4000", "fail", "wait=4000"};
        QTest::newRow("a success starts afresh")
            << QStringList{"fail",   "fail", "fail", "+1000",  "fail", "+2000",    "ok",
                           "wait=0", "fail", "fail", "wait=0", "fail", "wait=1000"};
        QTest::newRow("another address has its own count")
            << QStringList{"fail", "fail", "fail", "wait=1000", "other:wait=0", "other:fail", "other:wait=0"};
        QTest::newRow("letter case and spaces are the same address")
            << QStringList{"fail", "fail", "case:fail", "wait=1000", "case:wait=1000"};
        QTest::newRow("an hour without failures forgets them") << QStringList{
            "fail", "fail", "+3600000", "fail", "wait=0", "fail", "wait=0", "fail", "wait=1000"};
    }

    void delays()
    {
        QFETCH(QStringList, steps);
        Run run({3, 1000, 4000});
        for (const QString& step : steps) {
            QString action = step;
            QString email = QStringLiteral("owner@shop.test");
            if (action.startsWith(QLatin1String("other:"))) {
                email = QStringLiteral("someone.else@shop.test");
                action = action.mid(6);
            } else if (action.startsWith(QLatin1String("case:"))) {
                email = QStringLiteral("  Owner@Shop.TEST ");
                action = action.mid(5);
            }
            if (action == QLatin1String("fail"))
                run.throttle.recordFailure(email);
            else if (action == QLatin1String("ok"))
                run.throttle.recordSuccess(email);
            else if (action.startsWith(QLatin1Char('+')))
                run.now += action.mid(1).toLongLong();
            else
                QVERIFY2(
                    run.throttle.waitMs(email) == action.section(QLatin1Char('='), 1).toLongLong(),
                    qPrintable(step + QStringLiteral(": ") + QString::number(run.throttle.waitMs(email))));
        }
    }

    void aLongRunOfFailuresStaysAtTheCap()
    {
        Run run({5, 2000, 15 * 60 * 1000});
        for (int i = 0; i < 200; ++i)
            run.throttle.recordFailure(QStringLiteral("owner@shop.test"));
        QCOMPARE(run.throttle.waitMs(QStringLiteral("owner@shop.test")), 15 * 60 * 1000);
    }
};

QTEST_GUILESS_MAIN(TstSimSignInThrottle)
#include "tst_sim_sign_in_throttle.moc"
