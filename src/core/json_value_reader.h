#pragma once

#include "core/date_time.h"
#include "core/json_document.h"
#include "core/json_read_context.h"
#include "core/json_reader.h"

#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

#include <optional>
#include <string_view>

// Reads simdjson on-demand values by JsonReader's rules, with the same JsonTypeError texts: a wrong type
// names the key, what was expected and what came ("text", "number", "null", ...); integers are read as
// 64-bit integers (a fraction or an integer beyond 64 bits goes through double, as before: 12.7 reads 12,
// 2^63 is "a number out of range"); texts keep what Qt's reader made of them (a lone surrogate escape
// reads as U+FFFD). A value the parser refuses throws JsonSyntaxFault.
class JsonValueReader
{
public:
    using Value = simdjson::ondemand::value;
    using Presence = JsonReader::Presence;

    // The JSON type of a value as errors name it.
    static QString typeName(simdjson::ondemand::json_type type);
    static simdjson::ondemand::json_type typeOf(Value& value);

    // A string value (which must be one): pure ASCII without escapes by the cheapest conversion.
    static QString text(Value& value);
    // The text of a raw string token, quotes included.
    static QString textOfToken(std::string_view token);

    static void assign(qint64& target, Value& value, QLatin1StringView key, Presence presence);
    static void assign(std::optional<qint64>& target, Value& value, QLatin1StringView key, Presence);
    static void assign(QString& target, Value& value, QLatin1StringView key, Presence presence);
    static void assign(std::optional<QString>& target, Value& value, QLatin1StringView key, Presence);
    // The same, sharing a text met before in `pool` (when given) instead of building it again.
    static void assign(QString& target, Value& value, QLatin1StringView key, Presence presence,
                       JsonTextPool* pool);
    static void assign(std::optional<QString>& target, Value& value, QLatin1StringView key, Presence,
                       JsonTextPool* pool);
    static void assign(bool& target, Value& value, QLatin1StringView key, Presence presence);
    static void assign(std::optional<bool>& target, Value& value, QLatin1StringView key, Presence);
    static void assign(DateTime& target, Value& value, QLatin1StringView key, Presence presence);
    static void assign(std::optional<DateTime>& target, Value& value, QLatin1StringView key, Presence);

    // A number by the integer rules (the value must be a number).
    static qint64 integer(Value& value, QLatin1StringView key);
    // Any number as a double (the value must be a number).
    static double number(Value& value);

    // The value as a generic JSON value, built from this parse (a repeated key: the last one counts).
    static QJsonValue toJsonValue(Value& value);
    // Reads a value no one asked for, so that a malformed one is refused as it was when everything was
    // decoded.
    static void skip(Value& value);

private:
    static QJsonValue toJsonValue(Value& value, size_t depth);
    static QString pooledText(Value& value, JsonTextPool* pool);
};

// A JSON object being read by a record reader (models take it without seeing the parser's headers), with
// what the reading of its list has learned so far (null for a record read alone).
class JsonObjectView
{
public:
    explicit JsonObjectView(simdjson::ondemand::object& object, JsonReadContext* context = nullptr)
        : m_object(object), m_context(context)
    {
    }
    simdjson::ondemand::object& object() const { return m_object; }
    JsonReadContext* context() const { return m_context; }

private:
    simdjson::ondemand::object& m_object;
    JsonReadContext* m_context;
};
