/*
 * Implements each check. It reads one member of the stored body copy; on failure it records a
 * message through addError under the field name and returns an empty value. Handlers therefore run
 * every check, then consult failed() and response(). Messages name fields through label(), and
 * array element errors are keyed "field.index". The email, date and URL checks build on
 * requiredString or optionalString, adding their own message only when that base check passed.
 */
#include "validator.h"

#include "json_responses.h"

#include <QDate>
#include <QJsonArray>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>

Validator::Validator(const QJsonObject& body) : m_body(body) {}

QString Validator::label(const QString& field)
{
    // "html_body" becomes "html body" in messages.
    QString text = field;
    return text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

bool Validator::has(const QString& field) const
{
    // A member set to JSON null counts as absent.
    return m_body.contains(field) && !m_body.value(field).isNull();
}

// Groups messages by field: a field's first error fixes its place in m_errors, and later messages
// for it are appended to the same list.
void Validator::addError(const QString& field, const QString& message)
{
    for (auto& entry : m_errors) {
        if (entry.first == field) {
            entry.second.append(message);
            return;
        }
    }
    m_errors.append({field, {message}});
}

bool Validator::failed() const
{
    return !m_errors.isEmpty();
}

SimResponse Validator::response() const
{
    return JsonResponses::invalidOrdered(m_errors);
}

// Missing, null or "" give "required". Numbers, booleans and other non-strings give "must be a
// string". "   " passes, since it is not empty. Length counts QString units: with the default 255,
// a 256-character value fails and returns empty.
QString Validator::requiredString(const QString& field, int maxLength)
{
    const QJsonValue value = m_body.value(field);
    if (value.isUndefined() || value.isNull() || (value.isString() && value.toString().isEmpty())) {
        addError(field, QStringLiteral("The %1 field is required.").arg(label(field)));
        return {};
    }
    if (!value.isString()) {
        addError(field, QStringLiteral("The %1 must be a string.").arg(label(field)));
        return {};
    }
    const QString text = value.toString();
    if (text.size() > maxLength) {
        addError(
            field,
            QStringLiteral("The %1 may not be greater than %2 characters.").arg(label(field)).arg(maxLength));
        return {};
    }
    return text;
}

// Absent or null gives nullopt with no error. Then come the type check and the length check, and
// finally "" also reads as absent without an error.
std::optional<QString> Validator::optionalString(const QString& field, int maxLength)
{
    if (!has(field))
        return std::nullopt;
    const QJsonValue value = m_body.value(field);
    if (!value.isString()) {
        addError(field, QStringLiteral("The %1 must be a string.").arg(label(field)));
        return std::nullopt;
    }
    if (value.toString().size() > maxLength) {
        addError(
            field,
            QStringLiteral("The %1 may not be greater than %2 characters.").arg(label(field)).arg(maxLength));
        return std::nullopt;
    }
    if (value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

bool Validator::isEmail(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return pattern.match(text).hasMatch();
}

QString Validator::requiredEmail(const QString& field)
{
    const QString text = requiredString(field);
    // An empty result already carries a "required" message, so it gets no second one.
    if (!text.isEmpty() && !isEmail(text)) {
        addError(field, QStringLiteral("The %1 must be a valid email address.").arg(label(field)));
        return {};
    }
    return text;
}

std::optional<QString> Validator::optionalEmail(const QString& field)
{
    const auto text = optionalString(field);
    if (text && !isEmail(*text)) {
        addError(field, QStringLiteral("The %1 must be a valid email address.").arg(label(field)));
        return std::nullopt;
    }
    return text;
}

std::optional<qint64> Validator::requiredInteger(const QString& field, qint64 min, qint64 max)
{
    const QJsonValue value = m_body.value(field);
    if (value.isUndefined() || value.isNull()) {
        addError(field, QStringLiteral("The %1 field is required.").arg(label(field)));
        return std::nullopt;
    }
    const double number = value.toDouble();
    // 3.0 is accepted as 3, while 2.5 and the string "3" are refused. The range on the next check
    // is inclusive at both ends.
    if (!value.isDouble() || std::floor(number) != number) {
        addError(field, QStringLiteral("The %1 must be an integer.").arg(label(field)));
        return std::nullopt;
    }
    if (number < double(min) || number > double(max)) {
        addError(field,
                 QStringLiteral("The %1 must be between %2 and %3.").arg(label(field)).arg(min).arg(max));
        return std::nullopt;
    }
    return qint64(number);
}

std::optional<double> Validator::requiredNumber(const QString& field, double min)
{
    const QJsonValue value = m_body.value(field);
    if (value.isUndefined() || value.isNull()) {
        addError(field, QStringLiteral("The %1 field is required.").arg(label(field)));
        return std::nullopt;
    }
    // Only finite JSON numbers pass; min is inclusive.
    if (!value.isDouble() || !std::isfinite(value.toDouble())) {
        addError(field, QStringLiteral("The %1 must be a number.").arg(label(field)));
        return std::nullopt;
    }
    if (value.toDouble() < min) {
        addError(field, QStringLiteral("The %1 must be at least %2.").arg(label(field)).arg(min));
        return std::nullopt;
    }
    return value.toDouble();
}

std::optional<bool> Validator::requiredBoolean(const QString& field)
{
    const QJsonValue value = m_body.value(field);
    if (value.isUndefined() || value.isNull()) {
        addError(field, QStringLiteral("The %1 field is required.").arg(label(field)));
        return std::nullopt;
    }
    // Only JSON true or false: 0, 1 and "true" are refused.
    if (!value.isBool()) {
        addError(field, QStringLiteral("The %1 field must be true or false.").arg(label(field)));
        return std::nullopt;
    }
    return value.toBool();
}

// Bad elements are reported and skipped, and the rest are returned. For ids [1, 2.5, "3"], the
// result is [1], with errors under "ids.1" and "ids.2". These keys and messages use the raw field
// name, not label().
QList<qint64> Validator::integerArray(const QString& field, bool required)
{
    const QJsonValue value = m_body.value(field);
    if (value.isUndefined() || value.isNull()) {
        if (required)
            addError(field, QStringLiteral("The %1 field is required.").arg(label(field)));
        return {};
    }
    if (!value.isArray()) {
        addError(field, QStringLiteral("The %1 must be an array.").arg(label(field)));
        return {};
    }
    QList<qint64> ids;
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        const QJsonValue item = array.at(i);
        if (!item.isDouble() || std::floor(item.toDouble()) != item.toDouble()) {
            addError(QStringLiteral("%1.%2").arg(field).arg(i),
                     QStringLiteral("The %1.%2 must be an integer.").arg(field).arg(i));
            continue;
        }
        ids.append(qint64(item.toDouble()));
    }
    return ids;
}

QStringList Validator::stringArray(const QString& field, bool required, int maxItems)
{
    const QJsonValue value = m_body.value(field);
    // An empty array counts as absent, so a required field reports "required" for [].
    if (value.isUndefined() || value.isNull() || (value.isArray() && value.toArray().isEmpty())) {
        if (required)
            addError(field, QStringLiteral("The %1 field is required.").arg(label(field)));
        return {};
    }
    if (!value.isArray()) {
        addError(field, QStringLiteral("The %1 must be an array.").arg(label(field)));
        return {};
    }
    const QJsonArray array = value.toArray();
    // Too many items drops the whole list before any element is checked.
    if (array.size() > maxItems) {
        addError(field,
                 QStringLiteral("The %1 may not have more than %2 items.").arg(label(field)).arg(maxItems));
        return {};
    }
    QStringList items;
    for (int i = 0; i < array.size(); ++i) {
        const QJsonValue item = array.at(i);
        // An element must be a non-blank string of at most 64 characters; the message speaks of a
        // phone number whatever the field is.
        if (!item.isString() || item.toString().trimmed().isEmpty() || item.toString().size() > 64) {
            addError(QStringLiteral("%1.%2").arg(field).arg(i),
                     QStringLiteral("The %1.%2 must be a phone number.").arg(field).arg(i));
            continue;
        }
        items.append(item.toString());
    }
    return items;
}

std::optional<QString> Validator::optionalDate(const QString& field)
{
    const auto text = optionalString(field, 32);
    // Capped at 32 characters, then parsed with Qt::ISODate, so an impossible day of the month is
    // refused.
    if (text && !QDate::fromString(*text, Qt::ISODate).isValid()) {
        addError(field, QStringLiteral("The %1 is not a valid date (yyyy-mm-dd).").arg(label(field)));
        return std::nullopt;
    }
    return text;
}

namespace {

bool isWebAddress(const QString& text)
{
    // Needs a URL that parses in StrictMode, an http or https scheme and a non-empty host, so
    // "http:/path" fails.
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

} // namespace

std::optional<QString> Validator::optionalUrl(const QString& field)
{
    // URLs are capped at 2048 characters; the empty string reads as absent.
    const auto text = optionalString(field, 2048);
    if (text && !isWebAddress(*text)) {
        addError(field, QStringLiteral("The %1 must be a valid URL.").arg(label(field)));
        return std::nullopt;
    }
    return text;
}

QString Validator::requiredUrl(const QString& field)
{
    const QString text = requiredString(field, 2048);
    // Skips the address check when requiredString already recorded an error and returned empty.
    if (!text.isEmpty() && !isWebAddress(text)) {
        addError(field, QStringLiteral("The %1 must be a valid URL.").arg(label(field)));
        return {};
    }
    return text;
}
