/*
 * Reads typed scalars from JSON objects as QCborValues, checking each type strictly and throwing
 * JsonTypeError with the key, the expected type name and the actual one. The single-key readers
 * look one key up and hand it to an assign overload. The Table template in the header calls the
 * same overloads for each key it meets, so both paths keep one set of rules. Plain targets go
 * through checkAbsent, while optional targets ignore Presence and stay unchanged when the value is
 * null or missing. Objects and arrays are checked as QJsonValue, without the CBOR step.
 */
#include "core/json_reader.h"

#include "core/iso_date_time.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// These are the expected-type names that errors show; expectedName's table lists the same four in
// Member's order.
constexpr const char* kInteger = "integer";
constexpr const char* kText = "text";
constexpr const char* kBoolean = "boolean";
constexpr const char* kDateTime = "date-time";

// Null and undefined count alike as absent, and a key missing from a QCborMap looks up as
// undefined.
bool isAbsent(const QCborValue& value)
{
    return value.isNull() || value.isUndefined();
}

[[noreturn]] void fail(QLatin1StringView key, const char* expected, const QString& actual)
{
    throw JsonTypeError(QString(key), QString::fromLatin1(expected), actual);
}

// Names the actual value's CBOR type, so a text given for an integer key reports expected
// "integer", actual "text".
[[noreturn]] void fail(QLatin1StringView key, const char* expected, const QCborValue& actual)
{
    fail(key, expected, JsonReader::typeName(actual.type()));
}

// Fails a required field that is null or missing; tells whether an optional one is.
bool checkAbsent(const QCborValue& value, QLatin1StringView key, const char* expected,
                 JsonReader::Presence presence)
{
    // False means present, so the caller converts; true comes only for an absent optional value,
    // which the caller then leaves alone.
    if (!isAbsent(value))
        return false;
    if (presence == JsonReader::Presence::Required)
        fail(key, expected, value);
    return true;
}

qint64 toInt(const QCborValue& value, QLatin1StringView key)
{
    if (value.isInteger())
        return value.toInteger();
    if (!value.isDouble())
        fail(key, kInteger, value);
    // Doubles are truncated toward zero: 12.7 reads 12 and -12.7 reads -12. The range is [-2^63,
    // 2^63); the negated test also refuses NaN, where both comparisons are false, and the
    // infinities, so the cast below stays in range.
    const double truncated = std::trunc(value.toDouble());
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0))
        fail(key, kInteger, u"a number out of range"_s);
    return qint64(truncated);
}

QString toText(const QCborValue& value, QLatin1StringView key)
{
    if (!value.isString())
        fail(key, kText, value);
    return value.toString();
}

bool toBool(const QCborValue& value, QLatin1StringView key)
{
    if (!value.isBool())
        fail(key, kBoolean, value);
    return value.isTrue();
}

DateTime toDateTime(const QCborValue& value, QLatin1StringView key)
{
    if (!value.isString())
        fail(key, kDateTime, value);
    const QString text = value.toString();
    if (auto parsed = IsoDateTime::parse(text))
        return *parsed;
    // The rejected text is cut to its first 40 characters for the error; fail never returns, so no
    // return follows.
    fail(key, kDateTime, u"unreadable text \"%1\""_s.arg(text.left(40)));
}

} // namespace

QString JsonReader::typeName(QCborValue::Type type)
{
    switch (type) {
    case QCborValue::Null:
        return u"null"_s;
    // True and False share "boolean", Integer and Double share "number", and Undefined, what an
    // absent key yields, reads "missing".
    case QCborValue::False:
    case QCborValue::True:
        return u"boolean"_s;
    case QCborValue::Integer:
    case QCborValue::Double:
        return u"number"_s;
    case QCborValue::String:
        return u"text"_s;
    case QCborValue::Array:
        return u"array"_s;
    case QCborValue::Map:
        return u"object"_s;
    case QCborValue::Undefined:
        return u"missing"_s;
    default:
        return u"unknown"_s;
    }
}

QString JsonReader::typeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return u"null"_s;
    case QJsonValue::Bool:
        return u"boolean"_s;
    case QJsonValue::Double:
        return u"number"_s;
    case QJsonValue::String:
        return u"text"_s;
    case QJsonValue::Array:
        return u"array"_s;
    case QJsonValue::Object:
        return u"object"_s;
    // Undefined breaks out to the return below, which also covers any value outside the enum.
    case QJsonValue::Undefined:
        break;
    }
    return u"missing"_s;
}

QString JsonReader::expectedName(int memberIndex)
{
    // Member lists each type plain then optional, in the order integer, text, boolean, date-time,
    // so halving the index picks the name: 5, std::optional<bool>, gives 2, "boolean". Valid for 0
    // to 7 only.
    static const char* const names[] = {kInteger, kText, kBoolean, kDateTime};
    return QString::fromLatin1(names[memberIndex / 2]);
}

void JsonReader::failMissing(QLatin1StringView key, const QString& expected)
{
    throw JsonTypeError(QString(key), expected, u"missing"_s);
}

void JsonReader::failElement(const QString& context, qsizetype index, const QJsonValue& actual)
{
    // The key is the element itself: context "clients" and index 3 give "clients[3]", and an empty
    // context gives "[3]".
    throw JsonTypeError(context + u'[' + QString::number(index) + u']', u"object"_s, typeName(actual.type()));
}

QString JsonReader::elementPrefix(const QString& context, qsizetype index)
{
    return context + u'[' + QString::number(index) + u"]."_s;
}

QCborValue JsonReader::lookUp(const QJsonObject& json, QLatin1StringView key)
{
    // Converts the whole object for one key, so a record read key by key converts it once per key;
    // a missing key yields undefined.
    return QCborMap::fromJsonObject(json).value(key);
}

void JsonReader::assign(qint64& target, const QCborValue& value, QLatin1StringView key, Presence presence)
{
    // An absent optional value leaves the target as it was, so the caller's initial value stands.
    if (!checkAbsent(value, key, kInteger, presence))
        target = toInt(value, key);
}

void JsonReader::assign(std::optional<qint64>& target, const QCborValue& value, QLatin1StringView key,
                        Presence)
{
    // Presence is ignored here: an absent value leaves the target unchanged, while a present value
    // of the wrong type still throws.
    if (!isAbsent(value))
        target = toInt(value, key);
}

void JsonReader::assign(QString& target, const QCborValue& value, QLatin1StringView key, Presence presence)
{
    if (!checkAbsent(value, key, kText, presence))
        target = toText(value, key);
}

void JsonReader::assign(std::optional<QString>& target, const QCborValue& value, QLatin1StringView key,
                        Presence)
{
    if (!isAbsent(value))
        target = toText(value, key);
}

void JsonReader::assign(bool& target, const QCborValue& value, QLatin1StringView key, Presence presence)
{
    if (!checkAbsent(value, key, kBoolean, presence))
        target = toBool(value, key);
}

void JsonReader::assign(std::optional<bool>& target, const QCborValue& value, QLatin1StringView key, Presence)
{
    if (!isAbsent(value))
        target = toBool(value, key);
}

void JsonReader::assign(DateTime& target, const QCborValue& value, QLatin1StringView key, Presence presence)
{
    if (!checkAbsent(value, key, kDateTime, presence))
        target = toDateTime(value, key);
}

void JsonReader::assign(std::optional<DateTime>& target, const QCborValue& value, QLatin1StringView key,
                        Presence)
{
    if (!isAbsent(value))
        target = toDateTime(value, key);
}

qint64 JsonReader::requiredInt(const QJsonObject& json, QLatin1StringView key)
{
    // The 0 is never returned for an absent key, since Required makes assign throw.
    qint64 value = 0;
    assign(value, lookUp(json, key), key, Presence::Required);
    return value;
}

std::optional<qint64> JsonReader::optionalInt(const QJsonObject& json, QLatin1StringView key)
{
    std::optional<qint64> value;
    assign(value, lookUp(json, key), key, Presence::Optional);
    return value;
}

QString JsonReader::requiredString(const QJsonObject& json, QLatin1StringView key)
{
    QString value;
    assign(value, lookUp(json, key), key, Presence::Required);
    return value;
}

std::optional<QString> JsonReader::optionalString(const QJsonObject& json, QLatin1StringView key)
{
    std::optional<QString> value;
    assign(value, lookUp(json, key), key, Presence::Optional);
    return value;
}

bool JsonReader::requiredBool(const QJsonObject& json, QLatin1StringView key)
{
    bool value = false;
    assign(value, lookUp(json, key), key, Presence::Required);
    return value;
}

std::optional<bool> JsonReader::optionalBool(const QJsonObject& json, QLatin1StringView key)
{
    std::optional<bool> value;
    assign(value, lookUp(json, key), key, Presence::Optional);
    return value;
}

DateTime JsonReader::requiredDateTime(const QJsonObject& json, QLatin1StringView key)
{
    DateTime value;
    assign(value, lookUp(json, key), key, Presence::Required);
    return value;
}

std::optional<DateTime> JsonReader::optionalDateTime(const QJsonObject& json, QLatin1StringView key)
{
    std::optional<DateTime> value;
    assign(value, lookUp(json, key), key, Presence::Optional);
    return value;
}

QJsonObject JsonReader::requiredObject(const QJsonObject& json, QLatin1StringView key)
{
    // Read as QJsonValue: a missing key's Undefined reports "missing", and null fails too,
    // reporting "null".
    const QJsonValue value = json.value(key);
    if (!value.isObject())
        throw JsonTypeError(QString(key), u"object"_s, typeName(value.type()));
    return value.toObject();
}

std::optional<QJsonArray> JsonReader::optionalArray(const QJsonObject& json, QLatin1StringView key)
{
    const QJsonValue value = json.value(key);
    // Null or missing gives nullopt; any other non-array value fails, naming the key.
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (!value.isArray())
        throw JsonTypeError(QString(key), u"array"_s, typeName(value.type()));
    return value.toArray();
}

QJsonObject JsonReader::requireObject(const QJsonValue& payload, const QString& name)
{
    if (!payload.isObject())
        throw JsonTypeError(name, u"object"_s, typeName(payload.type()));
    return payload.toObject();
}

QJsonArray JsonReader::requireArray(const QJsonValue& payload, const QString& name)
{
    if (!payload.isArray())
        throw JsonTypeError(name, u"array"_s, typeName(payload.type()));
    return payload.toArray();
}
