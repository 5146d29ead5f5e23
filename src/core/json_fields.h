#pragma once

#include "core/json_document.h"
#include "core/json_reader.h"
#include "core/json_value_reader.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Reads a record's fields out of a simdjson on-demand object in one pass over its members, dispatching on
// each key (members are met in the text's order, never looked up), by a JsonReader::Table. The outcome is
// the one JsonReader::Table::read gives for the same text: of several wrong values the error names the
// first key in key order, a missing required key fails only when no value is wrong, and when a key occurs
// more than once the last occurrence counts. Keys the table does not list go to `extra` (a callable
// bool(std::string_view key, JsonValueReader::Value&) telling whether it took the key); its errors come
// after the table's. Values nobody reads are still checked, so a malformed one is refused. A reader that
// sets members before the reading passes the record as it was then as `initial`: a repeated key makes the
// reading start again from it (from Record{} when none is given).
class JsonFields
{
public:
    struct NoExtra
    {
        bool operator()(std::string_view, JsonValueReader::Value&) const { return false; }
    };

    template <typename Record, typename Extra = NoExtra>
    static void read(const JsonReader::Table<Record>& table, simdjson::ondemand::object& object,
                     Record& record, Extra&& extra = {}, const Record* initial = nullptr);
    // The same for an object of a list: what the list's reading has learned (the keys' order, texts that
    // repeat) makes it faster; the outcome is the same.
    template <typename Record, typename Extra = NoExtra>
    static void read(const JsonReader::Table<Record>& table, const JsonObjectView& object, Record& record,
                     Extra&& extra = {}, const Record* initial = nullptr);

private:
    template <typename Record>
    static qsizetype indexOf(const JsonReader::Table<Record>& table, std::string_view key,
                             qsizetype expected);
    // The same for a key as it stands in the text; -1 also when it has escapes (see indexOf).
    template <typename Record>
    static qsizetype indexOfRaw(const JsonReader::Table<Record>& table,
                                simdjson::ondemand::raw_json_string key, qsizetype expected);

    // One pass over the members; `last` (when given) holds, per field, the occurrence that counts.
    template <typename Record, typename Extra>
    static bool pass(const JsonReader::Table<Record>& table, simdjson::ondemand::object& object,
                     Record& record, Extra& extra, const std::array<int, 64>* last, JsonReadContext* context);
    template <typename Record, typename Extra>
    static void readWith(const JsonReader::Table<Record>& table, simdjson::ondemand::object& object,
                         Record& record, Extra& extra, JsonReadContext* context, const Record* initial);
};

template <typename Record>
qsizetype JsonFields::indexOf(const JsonReader::Table<Record>& table, std::string_view key,
                              qsizetype expected)
{
    const auto& fields = table.fields();
    const auto matches = [&](qsizetype i) {
        const QLatin1StringView name = fields[i].key;
        return size_t(name.size()) == key.size() && std::string_view(name.data(), key.size()) == key;
    };
    if (expected < fields.size() && matches(expected))
        return expected;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (matches(i))
            return i;
    }
    return -1;
}

template <typename Record>
qsizetype JsonFields::indexOfRaw(const JsonReader::Table<Record>& table,
                                 simdjson::ondemand::raw_json_string key, qsizetype expected)
{
    const auto& fields = table.fields();
    const auto matches = [&](qsizetype i) {
        return key.unsafe_is_equal(std::string_view(fields[i].key.data(), size_t(fields[i].key.size())));
    };
    if (expected < fields.size() && matches(expected))
        return expected;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (matches(i))
            return i;
    }
    return -1;
}

template <typename Record, typename Extra>
bool JsonFields::pass(const JsonReader::Table<Record>& table, simdjson::ondemand::object& object,
                      Record& record, Extra& extra, const std::array<int, 64>* last, JsonReadContext* context)
{
    const auto& fields = table.fields();
    quint64 seen = 0;
    bool repeated = false;
    std::optional<JsonTypeError> error;
    qsizetype errorIndex = fields.size();
    std::optional<JsonTypeError> extraError;
    std::string extraErrorKey;
    std::array<int, 64> occurrences{};
    qsizetype expected = 0;
    size_t position = 0;
    for (auto member : object) {
        // The key as it stands in the text matches a field's name, or else it is unescaped (a key with
        // escapes, or one no field has). The field the same position named in the last object is tried
        // first, then the one after the last key's.
        simdjson::ondemand::raw_json_string rawKey;
        requireParsed(member.key().get(rawKey));
        if (context) {
            const int learned = context->fieldAt(position);
            if (learned >= 0)
                expected = learned;
        }
        qsizetype index = indexOfRaw(table, rawKey, expected);
        std::string_view key;
        if (index < 0) {
            requireParsed(member.unescaped_key().get(key));
            index = indexOf(table, key, expected);
        }
        if (context)
            context->setFieldAt(position, int(index));
        ++position;
        JsonValueReader::Value value;
        requireParsed(member.value().get(value));
        if (index < 0) {
            // unescaped_key's text lives only until the next key: the extra reads it now.
            bool taken = false;
            try {
                taken = extra(key, value);
                if (taken && extraError && extraErrorKey == key)
                    extraError.reset();
            } catch (const JsonTypeError& e) {
                taken = true;
                extraError = e;
                extraErrorKey = std::string(key);
            }
            if (!taken)
                JsonValueReader::skip(value);
            continue;
        }
        expected = index + 1;
        const quint64 bit = quint64(1) << index;
        repeated = repeated || (seen & bit) != 0;
        seen |= bit;
        ++occurrences[size_t(index)];
        if (last && occurrences[size_t(index)] != (*last)[size_t(index)]) {
            JsonValueReader::skip(value);
            continue;
        }
        const auto& field = fields[index];
        try {
            std::visit(
                [&](auto target) {
                    using Target = std::remove_reference_t<decltype(record.*target)>;
                    if constexpr (std::is_same_v<Target, QString> ||
                                  std::is_same_v<Target, std::optional<QString>>) {
                        JsonValueReader::assign(record.*target, value, field.key, field.presence,
                                                context ? context->pool(size_t(index)) : nullptr);
                    } else {
                        JsonValueReader::assign(record.*target, value, field.key, field.presence);
                    }
                },
                field.member);
        } catch (const JsonTypeError& e) {
            if (index < errorIndex) {
                error = e;
                errorIndex = index;
            }
        }
    }
    if (repeated && !last)
        return false;
    if (error)
        throw *error;
    const quint64 missing = table.requiredMask() & ~seen;
    if (missing != 0) {
        const auto& field = fields[qCountTrailingZeroBits(missing)];
        static const char* const names[] = {"integer", "text", "boolean", "date-time"};
        throw JsonTypeError(QString(field.key), QString::fromLatin1(names[field.member.index() / 2]),
                            QStringLiteral("missing"));
    }
    if (extraError)
        throw *extraError;
    return true;
}

template <typename Record, typename Extra>
void JsonFields::read(const JsonReader::Table<Record>& table, simdjson::ondemand::object& object,
                      Record& record, Extra&& extra, const Record* initial)
{
    readWith(table, object, record, extra, nullptr, initial);
}

template <typename Record, typename Extra>
void JsonFields::read(const JsonReader::Table<Record>& table, const JsonObjectView& object, Record& record,
                      Extra&& extra, const Record* initial)
{
    readWith(table, object.object(), record, extra, object.context(), initial);
}

template <typename Record, typename Extra>
void JsonFields::readWith(const JsonReader::Table<Record>& table, simdjson::ondemand::object& object,
                          Record& record, Extra& extra, JsonReadContext* context, const Record* initial)
{
    if (pass(table, object, record, extra, nullptr, context))
        return;
    // A key came more than once: count the occurrences, then read again keeping only the last of each.
    // Both readings are of the object's text by parsers of their own: reading it again on this parser would
    // unescape its keys into the parser's string buffer a second and third time, and the buffer holds each
    // string of the text once.
    bool reset = false;
    requireParsed(object.reset().get(reset));
    std::string_view raw;
    requireParsed(object.raw_json().get(raw));
    const QByteArray text = JsonDocument::padded(QByteArray(raw.data(), qsizetype(raw.size())));
    const auto readAgain = [&text](simdjson::ondemand::parser& parser,
                                   simdjson::ondemand::document& document) {
        requireParsed(
            parser.iterate(text.constData(), size_t(text.size()), size_t(text.capacity())).get(document));
        simdjson::ondemand::object again;
        requireParsed(document.get_object().get(again));
        return again;
    };
    std::array<int, 64> last{};
    {
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document document;
        simdjson::ondemand::object counted = readAgain(parser, document);
        for (auto member : counted) {
            std::string_view key;
            requireParsed(member.unescaped_key().get(key));
            const qsizetype index = indexOf(table, key, 0);
            if (index >= 0)
                ++last[size_t(index)];
        }
    }
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document;
    simdjson::ondemand::object again = readAgain(parser, document);
    record = initial ? *initial : Record{};
    pass(table, again, record, extra, &last, context);
}
