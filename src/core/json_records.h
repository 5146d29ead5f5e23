#pragma once

#include "core/app_error.h"
#include "core/json_document.h"
#include "core/json_read_context.h"
#include "core/json_value_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string_view>
#include <vector>

// Records read from JSON text through the on-demand layer. Every Record has
// `static Record fromJson(JsonObjectView&)`; one that also has `static void fromJson(JsonObjectView&,
// Record&)` (the same reading into a default record) is read where the list keeps it, without a move.
template <typename Record>
concept JsonRecordReadInPlace = requires(JsonObjectView& view, Record& record)
{
    Record::fromJson(view, record);
};

class JsonRecords
{
public:
    // Lists at least this long are read by several threads.
    static constexpr qsizetype kParallelRecords = 2000;

    // A record from the text of a JSON object. A text the parser refuses fails with JsonDecodeError (the
    // decoder's text), any other value than an object with JsonTypeError naming `name`.
    template <typename Record>
    static Record fromText(QByteArray text, const QString& name = QStringLiteral("payload"));

    // A record from an object already decoded (a stored record, a value of a generic read): its text is
    // read by the record's reader, so the rules are the same whichever way the record came.
    template <typename Record> static Record fromObject(const QJsonObject& json);
    template <typename Record>
    static QList<Record> listFromArray(const QJsonArray& array, const QString& context = {});

    // Every element with Record::fromJson, in order; each must be an object. `context` names the list in
    // error keys ("clients" gives "clients[3].id"), as JsonReader::readList does.
    template <typename Record>
    static QList<Record> readArray(simdjson::ondemand::array& array, const QString& context = {});

    // The same for the array a document's reading stands at, split at record boundaries and read by
    // several threads when it is long. `bytes` is the document's padded buffer. Throws what readArray
    // throws (a list with a bad element is read again in order, so the error is the first element's).
    template <typename Record>
    static QList<Record> readArrayParallel(simdjson::ondemand::array& array, const QByteArray& bytes,
                                           const QString& context = {});

    // readArrayParallel in two steps, so that the document's parser can be freed between them. First
    // where each element's text lies (the parser has indexed the whole text already); false, and
    // `elements` incomplete, when an element is not an object.
    static bool splitArray(simdjson::ondemand::array& array, std::vector<std::string_view>& elements);
    // Then the elements, each an object's text in a buffer readable up to `end`, by several threads
    // into one list; nullopt when one is not a good record (the sequential reader tells which).
    template <typename Record>
    static std::optional<QList<Record>> readElements(const std::vector<std::string_view>& elements,
                                                     const char* end);

private:
    template <typename Record> static void readInto(JsonObjectView& view, Record& record)
    {
        if constexpr (JsonRecordReadInPlace<Record>)
            Record::fromJson(view, record);
        else
            record = Record::fromJson(view);
    }
    static QString elementPrefix(const QString& context, qsizetype index)
    {
        return context + u'[' + QString::number(index) + QStringLiteral("].");
    }
    [[noreturn]] static void failElement(const QString& context, qsizetype index,
                                         simdjson::ondemand::json_type type)
    {
        throw JsonTypeError(context + u'[' + QString::number(index) + u']', QStringLiteral("object"),
                            JsonValueReader::typeName(type));
    }
};

template <typename Record> Record JsonRecords::fromText(QByteArray text, const QString& name)
{
    const auto read = [&name](QByteArray bytes) {
        JsonDocument document(std::move(bytes));
        simdjson::ondemand::document& root = document.root();
        simdjson::ondemand::json_type type{};
        requireParsed(root.type().get(type));
        if (type != simdjson::ondemand::json_type::object) {
            // The whole text must be read before its shape is judged, as the decoder reads it first.
            JsonValueReader::Value value;
            if (type == simdjson::ondemand::json_type::array) {
                requireParsed(root.get_value().get(value));
                JsonValueReader::skip(value);
            } else {
                throw JsonSyntaxFault{simdjson::INCORRECT_TYPE}; // a bare value: judged by the general way
            }
            if (!JsonDocument::atEnd(root))
                throw JsonSyntaxFault{simdjson::TRAILING_CONTENT};
            throw JsonTypeError(name, QStringLiteral("object"), JsonValueReader::typeName(type));
        }
        simdjson::ondemand::object object;
        requireParsed(root.get_object().get(object));
        JsonObjectView view(object);
        try {
            Record record = Record::fromJson(view);
            if (!JsonDocument::atEnd(root))
                throw JsonSyntaxFault{simdjson::TRAILING_CONTENT};
            return record;
        } catch (const JsonTypeError&) {
            if (!JsonDocument::atEnd(root))
                throw JsonSyntaxFault{simdjson::TRAILING_CONTENT};
            throw;
        }
    };
    const QByteArray original = text; // shared, not copied
    try {
        return read(std::move(text));
    } catch (const JsonSyntaxFault&) {
        try {
            return read(JsonDocument::normalized(original));
        } catch (const JsonSyntaxFault&) {
            throw JsonDecodeError(QStringLiteral("Unexpected end of input at offset 0"));
        }
    }
}

template <typename Record> Record JsonRecords::fromObject(const QJsonObject& json)
{
    JsonDocument document(QJsonDocument(json).toJson(QJsonDocument::Compact));
    simdjson::ondemand::object object;
    requireParsed(document.root().get_object().get(object));
    JsonObjectView view(object);
    return Record::fromJson(view);
}

template <typename Record>
QList<Record> JsonRecords::listFromArray(const QJsonArray& array, const QString& context)
{
    JsonDocument document(QJsonDocument(array).toJson(QJsonDocument::Compact));
    simdjson::ondemand::array elements;
    requireParsed(document.root().get_array().get(elements));
    return readArray<Record>(elements, context);
}

template <typename Record>
QList<Record> JsonRecords::readArray(simdjson::ondemand::array& array, const QString& context)
{
    QList<Record> records;
    JsonReadContext learned;
    // Counting first (the parser's index is walked, nothing is read) spares the list's growth. A count that
    // fails met a malformed element: the parser then gives the whole document up (the array reads as empty,
    // the objects around it end early, and a reset brings them back without a parser), so the text is
    // refused here.
    size_t count = 0;
    requireParsed(array.count_elements().get(count));
    records.reserve(qsizetype(count));
    qsizetype index = 0;
    // After a bad element the rest is still read through, so that a malformed text is refused first, as
    // it was when the whole text was decoded before any record was read.
    std::optional<JsonTypeError> error;
    for (auto element : array) {
        JsonValueReader::Value value;
        requireParsed(element.get(value));
        if (error) {
            JsonValueReader::skip(value);
            continue;
        }
        const auto type = JsonValueReader::typeOf(value);
        try {
            if (type != simdjson::ondemand::json_type::object) {
                JsonValueReader::skip(value); // a malformed element refuses the whole text
                failElement(context, index, type);
            }
            simdjson::ondemand::object object;
            requireParsed(value.get_object().get(object));
            JsonObjectView view(object, &learned);
            try {
                // A list with a bad record is not returned: the one read last may stay half read.
                readInto(view, records.emplaceBack());
            } catch (const JsonTypeError& e) {
                throw e.nested(elementPrefix(context, index));
            }
        } catch (const JsonTypeError& e) {
            error = e;
        }
        ++index;
    }
    if (error)
        throw *error;
    return records;
}

inline bool JsonRecords::splitArray(simdjson::ondemand::array& array, std::vector<std::string_view>& elements)
{
    for (auto element : array) {
        JsonValueReader::Value value;
        requireParsed(element.get(value));
        simdjson::ondemand::object object;
        if (value.get_object().get(object) != simdjson::SUCCESS)
            return false;
        // An object whose end is not found is malformed, and the parser gives the document up: refused.
        std::string_view text;
        requireParsed(object.raw_json().get(text));
        elements.push_back(text);
    }
    return true;
}

template <typename Record>
std::optional<QList<Record>> JsonRecords::readElements(const std::vector<std::string_view>& elements,
                                                       const char* end)
{
    // Slices of elements, each read by its own parser into its own range of the list.
    const auto count = qsizetype(elements.size());
    QList<Record> records(count);
    Record* out = records.data();
    const qsizetype slices = std::clamp<qsizetype>(QThread::idealThreadCount(), 1, 8) * 4;
    const qsizetype step = std::max<qsizetype>(1, (count + slices - 1) / slices);
    std::vector<qsizetype> starts;
    for (qsizetype begin = 0; begin < count; begin += step)
        starts.push_back(begin);
    std::atomic<bool> failed = false;
    QtConcurrent::blockingMap(starts, [&](qsizetype begin) {
        simdjson::ondemand::parser parser;
        JsonReadContext learned;
        try {
            for (qsizetype i = begin; i < std::min(count, begin + step) && !failed; ++i) {
                const std::string_view text = elements[size_t(i)];
                simdjson::ondemand::document document;
                requireParsed(
                    parser.iterate(text.data(), text.size(), size_t(end - text.data())).get(document));
                simdjson::ondemand::object object;
                requireParsed(document.get_object().get(object));
                JsonObjectView view(object, &learned);
                readInto(view, out[i]);
            }
        } catch (...) {
            failed = true;
        }
    });
    if (failed)
        return std::nullopt;
    return records;
}

template <typename Record>
QList<Record> JsonRecords::readArrayParallel(simdjson::ondemand::array& array, const QByteArray& bytes,
                                             const QString& context)
{
    std::vector<std::string_view> elements;
    if (splitArray(array, elements) && qsizetype(elements.size()) >= kParallelRecords) {
        if (auto records = readElements<Record>(elements, bytes.constData() + bytes.capacity()))
            return std::move(*records);
    }
    // A short list, or one with a bad element: read in order for the error the sequential reader gives.
    bool reset = false;
    requireParsed(array.reset().get(reset));
    return readArray<Record>(array, context);
}
