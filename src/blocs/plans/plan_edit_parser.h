#pragma once

#include "models/plan_edit.h"

#include <QString>

#include <optional>

struct Plan;

// The texts of the plan editor's six fields.
struct PlanEditText
{
    QString price;
    QString smsLimit;
    QString emailLimit;
    QString campaignLimit;
    QString deviceLimit;
    QString shortUrlLimit;

    // The fields filled with a plan's current values.
    static PlanEditText of(const Plan& plan);

    bool operator==(const PlanEditText&) const = default;
};

// Reads the plan editor's fields. Spaces around a number are ignored; anything else that is not a number of
// the field's kind (empty, letters, a fraction or an exponent in a limit, a value beyond 64 bits, an
// infinite price) is refused.
class PlanEditParser
{
public:
    // A decimal number in plain or exponent notation: "7.5", "10", "-1", ".5", "1e3".
    static std::optional<double> parseDecimal(const QString& text);
    // A whole number with an optional sign: "10", "-1", "+7".
    static std::optional<qint64> parseInteger(const QString& text);
    // All six fields, or none when any of them does not parse.
    static std::optional<PlanEdit> parse(const PlanEditText& text);
};
