#pragma once

#include "core/event_bus.h"
#include "core/json_records.h"
#include "repositories/json_payload_decoder.h"
#include "repositories/standard_response.h"

#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcorofuture.h>
#include <qcorotask.h>

#include <exception>
#include <string_view>
#include <vector>

// The answer of a call that returns a whole list (every client, every account), read on worker threads
// straight from the received bytes into records, in parallel when the list is long, and handed over
// without a copy. A long list is only split at its records while the text is checked; they are read once
// the parser's index of the text is freed, each straight into its place in the list. The usual shapes are
// read on that path: the list itself, or the envelope
// {"status": 1, "data": ...} around it, the list being the payload or its member `member`. Anything
// else (an envelope with another status, a bad record, a malformed text, a repeated key) is read the
// general way, JsonPayloadDecoder and StandardResponse::unwrapEnvelope, then `fallback` on the payload,
// so that every failure is the one the general path gives.
class ListAnswer
{
public:
    template <typename Record> using Fallback = QList<Record> (*)(const QJsonValue& payload);

    template <typename Record>
    static QCoro::Task<QList<Record>> read(QByteArray body, QPointer<EventBus> eventBus,
                                           Fallback<Record> fallback, std::string_view member = {});
    // The same for an answer without the envelope (ResponseRules::rawBody, exactStatus): the body is the
    // payload, and anything else than the list (or the object holding it) is read by JsonPayloadDecoder,
    // then `fallback`.
    template <typename Record>
    static QCoro::Task<QList<Record>> readPlain(QByteArray body, Fallback<Record> fallback,
                                                std::string_view member = {});

private:
    template <typename Record> struct Outcome
    {
        QList<Record> records;
        bool read = false; // the records were read; otherwise `payload` holds the body decoded
        QJsonValue payload;
        std::exception_ptr error;
    };

    // The list as the text's check leaves it: read, or split into its elements' texts.
    template <typename Record> struct Listing
    {
        QList<Record> records;
        std::vector<std::string_view> elements; // a long list's, read after the check
    };

    // `enveloped`: the list is the "data" of {"status": 1, "data": ...} (or a bare array); otherwise the
    // whole text is the list (or the object holding `member`).
    template <typename Record>
    static Outcome<Record> readOnWorker(QByteArray body, std::string_view member, bool enveloped);
    // Reads the list at `value` (the payload, or the object holding `member`); false when it is not there.
    template <typename Record>
    static bool readPayload(JsonValueReader::Value& value, std::string_view member, Listing<Record>& list);
};

template <typename Record>
bool ListAnswer::readPayload(JsonValueReader::Value& value, std::string_view member, Listing<Record>& list)
{
    using simdjson::ondemand::json_type;
    if (member.empty()) {
        if (JsonValueReader::typeOf(value) != json_type::array)
            return false;
        simdjson::ondemand::array array;
        requireParsed(value.get_array().get(array));
        if (JsonRecords::splitArray(array, list.elements) &&
            qsizetype(list.elements.size()) >= JsonRecords::kParallelRecords)
            return true;
        list.elements = {};
        bool reset = false;
        requireParsed(array.reset().get(reset));
        list.records = JsonRecords::readArray<Record>(array);
        return true;
    }
    if (JsonValueReader::typeOf(value) != json_type::object)
        return false;
    simdjson::ondemand::object object;
    requireParsed(value.get_object().get(object));
    bool found = false;
    for (auto field : object) {
        std::string_view key;
        requireParsed(field.unescaped_key().get(key));
        JsonValueReader::Value inner;
        requireParsed(field.value().get(inner));
        if (key != member) {
            JsonValueReader::skip(inner);
            continue;
        }
        if (found || !readPayload<Record>(inner, {}, list))
            return false;
        found = true;
    }
    return found;
}

template <typename Record>
ListAnswer::Outcome<Record> ListAnswer::readOnWorker(QByteArray body, std::string_view member, bool enveloped)
{
    using simdjson::ondemand::json_type;
    Outcome<Record> outcome;
    const QByteArray text = body; // shared, not copied: the general way reads it again
    Listing<Record> list;
    try {
        JsonDocument document(std::move(body));
        simdjson::ondemand::document& root = document.root();
        json_type type{};
        requireParsed(root.type().get(type));
        if (!enveloped || type == json_type::array) {
            JsonValueReader::Value value;
            requireParsed(root.get_value().get(value));
            outcome.read = readPayload<Record>(value, member, list);
        } else if (type == json_type::object) {
            simdjson::ondemand::object object;
            requireParsed(root.get_object().get(object));
            bool status = false;
            bool data = false;
            bool usual = true;
            for (auto field : object) {
                std::string_view key;
                requireParsed(field.unescaped_key().get(key));
                JsonValueReader::Value value;
                requireParsed(field.value().get(value));
                if (key == "status") {
                    simdjson::ondemand::number number;
                    usual = usual && !status && JsonValueReader::typeOf(value) == json_type::number &&
                            value.get_number().get(number) == simdjson::SUCCESS && number.is_int64() &&
                            number.get_int64() == 1;
                    status = true;
                } else if (key == "data") {
                    usual = usual && !data && readPayload<Record>(value, member, list);
                    data = true;
                } else {
                    JsonValueReader::skip(value);
                }
                if (!usual)
                    break;
            }
            outcome.read = usual && status && data;
        }
        outcome.read = outcome.read && JsonDocument::atEnd(root);
        if (outcome.read && !list.elements.empty()) {
            // The text is good: its index goes before the records come.
            document.releaseParser();
            const QByteArray& bytes = document.bytes();
            auto records =
                JsonRecords::readElements<Record>(list.elements, bytes.constData() + bytes.capacity());
            outcome.read = records.has_value();
            if (records)
                list.records = std::move(*records);
        }
        outcome.records = std::move(list.records);
    } catch (...) {
        outcome.read = false;
    }
    if (!outcome.read) {
        outcome.records.clear();
        try {
            outcome.payload = JsonPayloadDecoder::decodeNow(text);
        } catch (...) {
            outcome.error = std::current_exception();
        }
    }
    return outcome;
}

template <typename Record>
QCoro::Task<QList<Record>> ListAnswer::read(QByteArray body, QPointer<EventBus> eventBus,
                                            Fallback<Record> fallback, std::string_view member)
{
    // Keep the future in a local: GCC 12 mishandles temporaries with captures inside a co_await expression.
    QFuture<Outcome<Record>> future =
        QtConcurrent::run(&ListAnswer::readOnWorker<Record>, std::move(body), member, true);
    Outcome<Record> outcome = co_await future;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if (outcome.read)
        co_return std::move(outcome.records);
    const QJsonValue payload = StandardResponse::unwrapEnvelope(outcome.payload, eventBus);
    co_return fallback(payload);
}

template <typename Record>
QCoro::Task<QList<Record>> ListAnswer::readPlain(QByteArray body, Fallback<Record> fallback,
                                                 std::string_view member)
{
    QFuture<Outcome<Record>> future =
        QtConcurrent::run(&ListAnswer::readOnWorker<Record>, std::move(body), member, false);
    Outcome<Record> outcome = co_await future;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if (outcome.read)
        co_return std::move(outcome.records);
    co_return fallback(outcome.payload);
}
