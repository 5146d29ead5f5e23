// What the plan editor accepts in its fields: a decimal price and whole-number limits.
#include "blocs/plans/plan_edit_parser.h"
#include "models/plan.h"

#include <QTest>

// Checks the text-to-number rules behind the plan editor through PlanEditParser: parseInteger for
// the five limits, parseDecimal for the price, and parse, which turns a whole PlanEditText into a
// PlanEdit or nothing. Each rule is a data-driven table whose rows pair an input text with an
// expected std::optional, where an empty optional means the text is refused. The metatype
// declarations let QTest hold optionals and PlanEditText in its data columns. The last test runs a
// Plan through PlanEditText::of and back through parse, so the text the editor starts from must
// itself be accepted.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(PlanEditText)

class TestPlanEditParser : public QObject
{
    Q_OBJECT

private slots:
    void integerField_data();
    void integerField();
    void priceField_data();
    void priceField();
    void oneBadFieldRefusesTheWhole_data();
    void oneBadFieldRefusesTheWhole();
    void fieldsStartWithThePlan();
};

void TestPlanEditParser::integerField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("value");
    // An empty optional; rows expecting it require parseInteger to refuse the text outright rather
    // than return a partial or clamped number.
    const std::optional<qint64> refused;
    QTest::newRow("10") << "10" << std::optional<qint64>(10);
    QTest::newRow("-1 (unlimited)") << "-1" << std::optional<qint64>(-1);
    QTest::newRow("0") << "0" << std::optional<qint64>(0);
    QTest::newRow("plus sign") << "+7" << std::optional<qint64>(7);
    QTest::newRow("leading zeros") << "007" << std::optional<qint64>(7);
    // Surrounding whitespace is trimmed, but a space between digits is still refused.
    QTest::newRow("spaces around") << " 7 " << std::optional<qint64>(7);
    // The qint64 maximum, 2^63-1; one more, as in the overflow row, must be refused rather than
    // wrap around.
    QTest::newRow("largest 64-bit") << "9223372036854775807" << std::optional<qint64>(9223372036854775807LL);
    QTest::newRow("fraction") << "10.5" << refused;
    // Even a zero fraction is refused, so the rule is not parsing as a decimal and then
    // truncating.
    QTest::newRow("fraction zero") << "10.0" << refused;
    QTest::newRow("empty") << "" << refused;
    QTest::newRow("only spaces") << "   " << refused;
    QTest::newRow("letters") << "ten" << refused;
    QTest::newRow("number then letters") << "10a" << refused;
    QTest::newRow("exponent") << "1e3" << refused;
    QTest::newRow("hex") << "0x10" << refused;
    QTest::newRow("overflow") << "9223372036854775808" << refused;
    QTest::newRow("negative overflow") << "-99999999999999999999" << refused;
    QTest::newRow("sign alone") << "-" << refused;
    QTest::newRow("space inside") << "1 000" << refused;
    QTest::newRow("thousands separator") << "1,000" << refused;
    // Only ASCII digits count, even where Unicode calls other characters digits.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << refused;
}

void TestPlanEditParser::integerField()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, value);
    QCOMPARE(PlanEditParser::parseInteger(text), value);
}

void TestPlanEditParser::priceField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("value");
    // Same convention as the integer table: an empty optional means the price text is refused.
    const std::optional<double> refused;
    QTest::newRow("whole") << "10" << std::optional<double>(10);
    QTest::newRow("fraction") << "7.5" << std::optional<double>(7.5);
    QTest::newRow("cents") << "9.99" << std::optional<double>(9.99);
    QTest::newRow("leading point") << ".5" << std::optional<double>(0.5);
    QTest::newRow("trailing point") << "5." << std::optional<double>(5);
    QTest::newRow("exponent") << "1e3" << std::optional<double>(1000);
    QTest::newRow("spaces around") << " 7 " << std::optional<double>(7);
    // The parser lets a negative price through; judging it is left to the service.
    QTest::newRow("negative (the service decides)") << "-1" << std::optional<double>(-1);
    QTest::newRow("empty") << "" << refused;
    QTest::newRow("letters") << "free" << refused;
    QTest::newRow("dollar sign") << "$5" << refused;
    QTest::newRow("comma decimal") << "7,5" << refused;
    // 1e999 is beyond the double range, so a result that would be infinite is refused just like
    // the inf and nan spellings.
    QTest::newRow("infinite") << "1e999" << refused;
    QTest::newRow("inf") << "inf" << refused;
    QTest::newRow("nan") << "nan" << refused;
    QTest::newRow("two points") << "1.2.3" << refused;
}

void TestPlanEditParser::priceField()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, value);
    QCOMPARE(PlanEditParser::parseDecimal(text), value);
}

void TestPlanEditParser::oneBadFieldRefusesTheWhole_data()
{
    QTest::addColumn<PlanEditText>("text");
    QTest::addColumn<bool>("accepted");
    // Fields run price, then SMS, e-mail, campaign, device and short URL limits; these parse to
    // the PlanEdit the test expects.
    const PlanEditText good{"7.5", "-1", "100", "10", "5", "20"};
    QTest::newRow("all good") << good << true;
    // For each of the six fields, two rows are made from the good text with only that field
    // spoiled: once with bad text and once empty. For example, field 3 gives campaignLimit "2.5",
    // then "".
    for (int field = 0; field < 6; ++field) {
        PlanEditText bad = good;
        QString* target[] = {&bad.price,         &bad.smsLimit,    &bad.emailLimit,
                             &bad.campaignLimit, &bad.deviceLimit, &bad.shortUrlLimit};
        *target[field] = field == 0 ? QStringLiteral("abc") : QStringLiteral("2.5");
        QTest::addRow("field %d refused", field) << bad << false;
        *target[field] = QString();
        QTest::addRow("field %d empty", field) << bad << false;
    }
}

void TestPlanEditParser::oneBadFieldRefusesTheWhole()
{
    QFETCH(PlanEditText, text);
    QFETCH(bool, accepted);
    const std::optional<PlanEdit> edit = PlanEditParser::parse(text);
    // Acceptance must mean a value and refusal no value at all, never a partly filled edit.
    QCOMPARE(edit.has_value(), accepted);
    if (accepted)
        QCOMPARE(*edit, (PlanEdit{7.5, -1, 100, 10, 5, 20}));
}

void TestPlanEditParser::fieldsStartWithThePlan()
{
    Plan plan;
    plan.price = 5;
    plan.smsLimit = -1;
    plan.emailLimit = 100;
    plan.campaignLimit = -1;
    plan.deviceLimit = 5;
    plan.shortUrlLimit = 10;
    // Limits of -1 must come out as "-1", and a whole price of 5 as "5" with no decimals.
    const PlanEditText text = PlanEditText::of(plan);
    QCOMPARE(text, (PlanEditText{"5", "-1", "100", "-1", "5", "10"}));
    QCOMPARE(PlanEditParser::parse(text), std::optional<PlanEdit>(PlanEdit{5, -1, 100, -1, 5, 10}));
    // A fractional price keeps its digits: 7.25 becomes "7.25".
    plan.price = 7.25;
    QCOMPARE(PlanEditText::of(plan).price, QStringLiteral("7.25"));
}

QTEST_GUILESS_MAIN(TestPlanEditParser)
#include "tst_plan_edit_parser.moc"
