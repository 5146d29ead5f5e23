// How plans are read from the service and written on the plan management screen, what the plan editor
// sends, and the fixed plan catalogue of the account page.
#include "blocs/plans/plan_catalog.h"
#include "core/json_type_error.h"
#include "models/plan.h"
#include "models/plan_edit.h"

#include <QJsonDocument>
#include <QTest>

// Qt Test runs each private slot as a test; a slot ending in _data fills a table, and QFETCH reads
// its rows in the slot of the same name, which then runs once per row.
class TestPlanTexts : public QObject
{
    Q_OBJECT

private slots:
    void title_data();
    void title();
    void dailyLimit_data();
    void dailyLimit();
    void price_data();
    void price();
    void readsThePlanRecord();
    void refusesAPlanOfTheWrongShape_data();
    void refusesAPlanOfTheWrongShape();
    void editBodyKeepsItsKeyOrder();
    void catalogueOfTheAccountPage_data();
    void catalogueOfTheAccountPage();
};

// The rows expect Plan::title to split the plan type at underscores, upper-case only the first
// letter of each part and join the parts with spaces. For example, "premium_plus" gives "Premium"
// and "Plus", so "Premium Plus".
void TestPlanTexts::title_data()
{
    QTest::addColumn<QString>("planType");
    QTest::addColumn<QString>("title");
    QTest::newRow("free") << "free"
                          << "Free";
    QTest::newRow("premium") << "premium"
                             << "Premium";
    QTest::newRow("premium_plus") << "premium_plus"
                                  << "Premium Plus";
    QTest::newRow("custom") << "custom"
                            << "Custom";
    // Only the first letter of a part changes, so "VIP" keeps its capitals and "tier" becomes
    // "Tier"; "eNTERPRISE" below shows that no letter is lowered.
    QTest::newRow("rest of a part unchanged") << "gold_VIP_tier"
                                              << "Gold VIP Tier";
    QTest::newRow("mixed case kept") << "eNTERPRISE"
                                     << "ENTERPRISE";
    // "a__b" splits into "a", "" and "b"; the empty part keeps its place, so two spaces stand
    // between A and B.
    QTest::newRow("empty part between underscores") << "a__b"
                                                    << "A  B";
    QTest::newRow("empty") << ""
                           << "";
    // The first letter is upper-cased outside ASCII too, so é becomes É.
    QTest::newRow("non-latin first letter") << "élite"
                                            << "Élite";
}

void TestPlanTexts::title()
{
    QFETCH(QString, planType);
    QFETCH(QString, title);
    QCOMPARE(Plan::title(planType), title);
}

// Only -1 means Unlimited; every other value, including zero and other negatives, is written as
// the number followed by "/day".
void TestPlanTexts::dailyLimit_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("text");
    QTest::newRow("unlimited") << qint64(-1) << "Unlimited";
    QTest::newRow("hundred") << qint64(100) << "100/day";
    QTest::newRow("zero") << qint64(0) << "0/day";
    QTest::newRow("other negative shown as sent") << qint64(-2) << "-2/day";
    QTest::newRow("large") << qint64(2147483647) << "2147483647/day";
}

void TestPlanTexts::dailyLimit()
{
    QFETCH(qint64, limit);
    QFETCH(QString, text);
    QCOMPARE(Plan::dailyLimitText(limit), text);
}

// The rows expect the shortest decimal form: no trailing zeros, no fixed count of decimals and no
// exponent.
void TestPlanTexts::price_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 5.0 << "5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("fraction") << 7.5 << "7.5";
    QTest::newRow("cents") << 9.99 << "9.99";
    // 10.1 has no exact binary form, yet the text must still be the short "10.1".
    QTest::newRow("one decimal kept as sent") << 10.1 << "10.1";
    // Rules out a six-significant-digit general format, which would write 1e+06.
    QTest::newRow("a million, no exponent") << 1000000.0 << "1000000";
}

void TestPlanTexts::price()
{
    QFETCH(double, price);
    QFETCH(QString, text);
    QCOMPARE(Plan::priceText(price), text);
}

// Reads one full record as the service sends it, -1 limits included. Every field must land in its
// member, and the member title() must give the same text as the static one for the plan type.
void TestPlanTexts::readsThePlanRecord()
{
    const QJsonObject json = QJsonDocument::fromJson(R"({"id": 3, "plan_type": "premium_plus", "price": 10.5,
        "sms_limit": -1, "email_limit": 500, "campaign_limit": -1, "device_limit": 7, "short_url_limit": 50,
        "created_at": "2026-01-01T00:00:00.000000Z"})")
                                 .object();
    const Plan plan = Plan::fromJson(json);
    QCOMPARE(plan.id, 3LL);
    QCOMPARE(plan.planType, QStringLiteral("premium_plus"));
    QCOMPARE(plan.price, 10.5);
    QCOMPARE(plan.smsLimit, -1LL);
    QCOMPARE(plan.emailLimit, 500LL);
    QCOMPARE(plan.campaignLimit, -1LL);
    QCOMPARE(plan.deviceLimit, 7LL);
    QCOMPARE(plan.shortUrlLimit, 50LL);
    QCOMPARE(plan.title(), QStringLiteral("Premium Plus"));
}

// Each row breaks one key while the rest stay valid, and expects JsonTypeError to name that key. A
// price sent as the text "5" is refused rather than converted, and a missing key is refused just
// like a wrong type.
void TestPlanTexts::refusesAPlanOfTheWrongShape_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");
    // Five valid limits shared by the rows. The "limit as text" row writes its object out in full
    // because its fault lies inside these keys.
    const QByteArray limits = R"("sms_limit": 1, "email_limit": 1, "campaign_limit": 1, "device_limit": 1,
        "short_url_limit": 1)";
    QTest::newRow("price as text") << R"({"id": 1, "plan_type": "free", "price": "5", )" + limits + "}"
                                   << "price";
    QTest::newRow("price missing") << R"({"id": 1, "plan_type": "free", )" + limits + "}"
                                   << "price";
    QTest::newRow("limit as text")
        << QByteArray(R"({"id": 1, "plan_type": "free", "price": 0, "sms_limit": "10", "email_limit": 1,
            "campaign_limit": 1, "device_limit": 1, "short_url_limit": 1})")
        << "sms_limit";
    QTest::newRow("type missing") << R"({"id": 1, "price": 0, )" + limits + "}"
                                  << "plan_type";
}

void TestPlanTexts::refusesAPlanOfTheWrongShape()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    // Makes sure the row's JSON parsed at all; a typo would leave an empty object, and the row
    // would then fail for some reason other than the named key.
    QVERIFY(!object.isEmpty());
    // Plan::fromJson must throw; if it returns, QFAIL ends the row. Only JsonTypeError is caught
    // here.
    try {
        Plan::fromJson(object);
        QFAIL("a plan of the wrong shape was read");
    } catch (const JsonTypeError& error) {
        QCOMPARE(error.key(), key);
    }
}

// QJsonObject keeps its keys sorted, so serialising an object writes them alphabetically.
// toJsonBody() must instead write the bytes in the service's order, price first and
// short_url_limit last.
void TestPlanTexts::editBodyKeepsItsKeyOrder()
{
    const PlanEdit edit{7.5, -1, 100, 10, 5, 2147483647};
    QCOMPARE(
        edit.toJsonBody().toJson(),
        QByteArray(R"({"price":7.5,"sms_limit":-1,"email_limit":100,"campaign_limit":10,"device_limit":5,)"
                   R"("short_url_limit":2147483647})"));
    // Parsed back, the ordered body equals toJson(), so the two forms carry the same keys and
    // values and differ only in order.
    QCOMPARE(QJsonDocument::fromJson(edit.toJsonBody().toJson()).object(), edit.toJson());
    // With only a price given, the body still opens with the price, and 5.0 is written as 5: the
    // first ten bytes are exactly {"price":5.
    QCOMPARE(PlanEdit{5.0}.toJsonBody().toJson().left(10), QByteArray(R"({"price":5)"));
}

// The catalogue is a fixed table of name, price text and feature rows. Its prices carry a dollar
// sign, and any key outside the four known ones falls back to the Free entry, as the "gold" row
// shows.
void TestPlanTexts::catalogueOfTheAccountPage_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("priceText");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("free") << "free"
                          << "Free"
                          << "$0"
                          << QStringList{"SMS per day=50", "Emails per day=50", "Campaigns=3", "Short URLs=3",
                                         "Devices=1"};
    QTest::newRow("premium") << "premium"
                             << "Premium"
                             << "$5"
                             << QStringList{"SMS per day=Unlimited", "Emails per day=100", "Campaigns=10",
                                            "Short URLs=10", "Devices=5"};
    QTest::newRow("premium_plus") << "premium_plus"
                                  << "Premium Plus"
                                  << "$10"
                                  << QStringList{"SMS per day=Unlimited", "Emails per day=500",
                                                 "Campaigns=Unlimited", "Short URLs=50", "Devices=Unlimited"};
    // Custom alone has six rows, with a price per email under the label "Emails" and a Dedicated
    // IP row.
    QTest::newRow("custom") << "custom"
                            << "Custom"
                            << "Custom" << QStringList{"SMS per day=Unlimited", "Emails=$0.0001/email",
                                                       "Campaigns=Unlimited",   "Short URLs=Unlimited",
                                                       "Devices=Unlimited",     "Dedicated IP=Included"};
    QTest::newRow("unknown is free") << "gold"
                                     << "Free"
                                     << "$0"
                                     << QStringList{"SMS per day=50", "Emails per day=50", "Campaigns=3",
                                                    "Short URLs=3", "Devices=1"};
}

void TestPlanTexts::catalogueOfTheAccountPage()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, priceText);
    QFETCH(QStringList, rows);
    QCOMPARE(PlanCatalog::getPlanInfo(key), (PlanInfo{name, priceText}));
    QStringList actual;
    // Each feature becomes "label=value", so one list comparison checks labels, values and their
    // order together.
    for (const PlanFeature& feature : PlanCatalog::getPlanFeatures(key))
        actual << feature.label + QLatin1Char('=') + feature.value;
    QCOMPARE(actual, rows);
    // planKeys holds only the four known plans, in this order; a fallback key such as "gold" is
    // not among them.
    QCOMPARE(PlanCatalog::planKeys(), (QStringList{"free", "premium", "premium_plus", "custom"}));
}

QTEST_GUILESS_MAIN(TestPlanTexts)
#include "tst_plan_texts.moc"
