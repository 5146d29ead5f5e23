/*
 * Converts between the plan editor's texts and a PlanEdit. of() fills the fields from a plan, and
 * parse() accepts them only when every field is a number of its kind.
 */
#include "blocs/plans/plan_edit_parser.h"

#include "models/plan.h"

#include <QRegularExpression>

#include <cmath>

PlanEditText PlanEditText::of(const Plan& plan)
{
    return PlanEditText{Plan::priceText(plan.price),       QString::number(plan.smsLimit),
                        QString::number(plan.emailLimit),  QString::number(plan.campaignLimit),
                        QString::number(plan.deviceLimit), QString::number(plan.shortUrlLimit)};
}

std::optional<double> PlanEditParser::parseDecimal(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> PlanEditParser::parseInteger(const QString& text)
{
    // A point or exponent is refused, e.g. "1.0" and "1e3", while "+7" passes. Digits beyond the
    // qint64 range, such as "9223372036854775808", match the pattern but fail in toLongLong.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt; // beyond 64 bits
    return value;
}

std::optional<PlanEdit> PlanEditParser::parse(const PlanEditText& text)
{
    const auto price = parseDecimal(text.price);
    const auto sms = parseInteger(text.smsLimit);
    const auto email = parseInteger(text.emailLimit);
    const auto campaigns = parseInteger(text.campaignLimit);
    const auto devices = parseInteger(text.deviceLimit);
    const auto shortUrls = parseInteger(text.shortUrlLimit);
    // All six fields are parsed before this check, and a single failure refuses the whole edit.
    if (!price || !sms || !email || !campaigns || !devices || !shortUrls)
        return std::nullopt;
    return PlanEdit{*price, *sms, *email, *campaigns, *devices, *shortUrls};
}
