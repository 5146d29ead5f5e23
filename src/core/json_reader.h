#pragma once

#include "core/date_time.h"
#include "core/json_type_error.h"

#include <QCborMap>
#include <QCborValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

// Strict readers for the service's JSON records. Every failure throws JsonTypeError naming the
// key; nothing is coerced (a number sent as text, or 0/1 for a boolean, fails).
//  - integer: any JSON number, the fraction dropped (12.7 reads 12);
//  - text: a JSON string; boolean: true or false; date-time: a string IsoDateTime::parse accepts;
//  - "required": the key must hold a non-null value of the type; "optional": absent or null gives
//    nullopt, or the fallback (for a record table: the member's initial value).
class JsonReader
{
public:
    enum class Presence
    {
        Required,
        Optional
    };

    template <typename Record>
    using Member =
        std::variant<qint64 Record::*, std::optional<qint64> Record::*, QString Record::*,
                     std::optional<QString> Record::*, bool Record::*, std::optional<bool> Record::*,
                     DateTime Record::*, std::optional<DateTime> Record::*>;

    // One key of a record. Members of std::optional type are always optional.
    template <typename Record> struct Field
    {
        QLatin1StringView key;
        Member<Record> member;
        Presence presence = Presence::Required;
    };

    // The scalar fields of a record, read in one pass over the JSON object: one lookup per key
    // costs more than the rest of the reading in lists of many records.
    template <typename Record> class Table
    {
    public:
        explicit Table(QList<Field<Record>> fields);
        // Sets the listed members of `record`; keys not listed are ignored.
        void read(const QJsonObject& json, Record& record) const;

        // In the objects' key order (sorted); bit i of requiredMask(): fields()[i] is required.
        const QList<Field<Record>>& fields() const { return m_fields; }
        quint64 requiredMask() const { return m_required; }

    private:
        qsizetype indexOf(const QCborValue& key, qsizetype expected) const;

        QList<Field<Record>> m_fields; // in the objects' key order
        QList<QCborValue> m_keys;
        quint64 m_required = 0; // bit i: m_fields[i] is required
    };

    static qint64 requiredInt(const QJsonObject& json, QLatin1StringView key);
    static std::optional<qint64> optionalInt(const QJsonObject& json, QLatin1StringView key);
    static QString requiredString(const QJsonObject& json, QLatin1StringView key);
    static std::optional<QString> optionalString(const QJsonObject& json, QLatin1StringView key);
    static bool requiredBool(const QJsonObject& json, QLatin1StringView key);
    static std::optional<bool> optionalBool(const QJsonObject& json, QLatin1StringView key);
    static DateTime requiredDateTime(const QJsonObject& json, QLatin1StringView key);
    static std::optional<DateTime> optionalDateTime(const QJsonObject& json, QLatin1StringView key);
    static QJsonObject requiredObject(const QJsonObject& json, QLatin1StringView key);
    static std::optional<QJsonArray> optionalArray(const QJsonObject& json, QLatin1StringView key);

    // A decoded payload of the shape a repository expects; any other value fails with JsonTypeError naming
    // `name` ("payload" unless given).
    static QJsonObject requireObject(const QJsonValue& payload,
                                     const QString& name = QStringLiteral("payload"));
    static QJsonArray requireArray(const QJsonValue& payload,
                                   const QString& name = QStringLiteral("payload"));

    // Reads every element with Record::fromJson, keeping the order; each element must be an
    // object. `context` names the list in error keys ("clients" gives "clients[3].id").
    template <typename Record>
    static QList<Record> readList(const QJsonArray& array, const QString& context = {});

    // Stores `value` into `target` by the rules above; null or undefined leaves an optional
    // target unchanged and fails a required one.
    static void assign(qint64& target, const QCborValue& value, QLatin1StringView key, Presence presence);
    static void assign(std::optional<qint64>& target, const QCborValue& value, QLatin1StringView key,
                       Presence);
    static void assign(QString& target, const QCborValue& value, QLatin1StringView key, Presence presence);
    static void assign(std::optional<QString>& target, const QCborValue& value, QLatin1StringView key,
                       Presence);
    static void assign(bool& target, const QCborValue& value, QLatin1StringView key, Presence presence);
    static void assign(std::optional<bool>& target, const QCborValue& value, QLatin1StringView key, Presence);
    static void assign(DateTime& target, const QCborValue& value, QLatin1StringView key, Presence presence);
    static void assign(std::optional<DateTime>& target, const QCborValue& value, QLatin1StringView key,
                       Presence);

    // JSON type names as errors show them ("text", "number", "missing", ...).
    static QString typeName(QCborValue::Type type);
    static QString typeName(QJsonValue::Type type);

private:
    [[noreturn]] static void failElement(const QString& context, qsizetype index, const QJsonValue& actual);
    [[noreturn]] static void failMissing(QLatin1StringView key, const QString& expected);
    static QString elementPrefix(const QString& context, qsizetype index);
    static QCborValue lookUp(const QJsonObject& json, QLatin1StringView key);
    // "integer", "text", "boolean" or "date-time" for an alternative of Member.
    static QString expectedName(int memberIndex);
};

template <typename Record>
JsonReader::Table<Record>::Table(QList<Field<Record>> fields) : m_fields(std::move(fields))
{
    Q_ASSERT(m_fields.size() <= 64);
    // QJsonObject keeps its keys sorted: so do we, to meet them in the same order.
    const auto byKey = [](const auto& a, const auto& b) {
        return std::string_view(a.key.data(), a.key.size()) < std::string_view(b.key.data(), b.key.size());
    };
    std::sort(m_fields.begin(), m_fields.end(), byKey);
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        m_keys.append(QCborValue(m_fields[i].key));
        const bool optionalType = m_fields[i].member.index() % 2 == 1;
        if (!optionalType && m_fields[i].presence == Presence::Required)
            m_required |= quint64(1) << i;
    }
}

template <typename Record>
qsizetype JsonReader::Table<Record>::indexOf(const QCborValue& key, qsizetype expected) const
{
    if (expected < m_keys.size() && m_keys[expected] == key)
        return expected;
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key)
            return i;
    }
    return -1;
}

template <typename Record> void JsonReader::Table<Record>::read(const QJsonObject& json, Record& record) const
{
    const QCborMap map = QCborMap::fromJsonObject(json);
    quint64 seen = 0;
    qsizetype expected = 0;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const qsizetype index = indexOf(it.key(), expected);
        if (index < 0)
            continue;
        expected = index + 1;
        seen |= quint64(1) << index;
        const Field<Record>& field = m_fields[index];
        const QCborValue value = it.value();
        std::visit([&](auto member) { assign(record.*member, value, field.key, field.presence); },
                   field.member);
    }
    const quint64 missing = m_required & ~seen;
    if (missing != 0) {
        const auto& field = m_fields[qCountTrailingZeroBits(missing)];
        failMissing(field.key, expectedName(int(field.member.index())));
    }
}

template <typename Record> QList<Record> JsonReader::readList(const QJsonArray& array, const QString& context)
{
    QList<Record> records;
    records.reserve(array.size());
    qsizetype index = 0;
    for (const auto& element : array) {
        if (!element.isObject())
            failElement(context, index, element);
        try {
            records.append(Record::fromJson(element.toObject()));
        } catch (const JsonTypeError& error) {
            throw error.nested(elementPrefix(context, index));
        }
        ++index;
    }
    return records;
}
