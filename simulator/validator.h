#pragma once

#include "sim_response.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// Checks the members of a JSON request body and collects one list of messages per
// field, answered as 422 {"message", "errors": {field: [messages]}}.
// Every check returns the value it read; a failed check records a message and
// returns an empty value, so a handler runs all checks and then asks failed().
class Validator
{
public:
    explicit Validator(const QJsonObject& body);

    QString requiredString(const QString& field, int maxLength = 255);
    std::optional<QString> optionalString(const QString& field, int maxLength = 255);
    QString requiredEmail(const QString& field);
    std::optional<QString> optionalEmail(const QString& field);
    std::optional<qint64> requiredInteger(const QString& field, qint64 min, qint64 max);
    std::optional<double> requiredNumber(const QString& field, double min);
    std::optional<bool> requiredBoolean(const QString& field);
    // An array of integers; absent gives an empty list unless required.
    QList<qint64> integerArray(const QString& field, bool required);
    QStringList stringArray(const QString& field, bool required, int maxItems);
    std::optional<QString> optionalDate(const QString& field); // yyyy-MM-dd
    std::optional<QString> optionalUrl(const QString& field);
    QString requiredUrl(const QString& field);

    void addError(const QString& field, const QString& message);
    bool has(const QString& field) const;
    bool failed() const;
    SimResponse response() const;

    static bool isEmail(const QString& text);

private:
    static QString label(const QString& field);
    QJsonObject m_body;
    QList<QPair<QString, QStringList>> m_errors; // in the order the checks ran
};
