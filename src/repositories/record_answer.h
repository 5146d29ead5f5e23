#pragma once

#include "core/event_bus.h"
#include "core/json_document.h"
#include "core/json_value_reader.h"
#include "repositories/json_payload_decoder.h"
#include "repositories/standard_response.h"

#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcorofuture.h>
#include <qcorotask.h>

#include <exception>
#include <optional>
#include <string_view>

// The answer of a call that returns one record (the dashboard's counters, a sign-in, a new template),
// read straight from the received bytes by the record's reader, with no generic value in between: the
// record itself, or the envelope {"status": 1, "data": ...} around it, the record being the payload or its
// member `member`. Anything else (an envelope with another status, a bad record, a malformed text, a
// repeated key on the way to the record) is read the general way, JsonPayloadDecoder and (with the
// envelope) StandardResponse::unwrapEnvelope, then `fallback` on the payload, so that every failure is the
// one the general path gives. Bodies from JsonPayloadDecoder::kOffThreadBytes on are read on a worker
// thread.
class RecordAnswer
{
public:
    template <typename Record> using Fallback = Record (*)(const QJsonValue& payload);

    // An answer read by ResponseRules::standard(): the envelope is read here.
    template <typename Record>
    static QCoro::Task<Record> read(QByteArray body, QPointer<EventBus> eventBus, Fallback<Record> fallback,
                                    std::string_view member = {});
    // An answer without the envelope (ResponseRules::rawBody, exactStatus): the body is the payload.
    template <typename Record>
    static QCoro::Task<Record> readPlain(QByteArray body, Fallback<Record> fallback,
                                         std::string_view member = {});

private:
    template <typename Record> struct Outcome
    {
        std::optional<Record> record; // read; otherwise `payload` holds the body decoded
        QJsonValue payload;
        std::exception_ptr error;
    };

    template <typename Record>
    static QCoro::Task<Record> readEither(QByteArray body, bool envelope, QPointer<EventBus> eventBus,
                                          Fallback<Record> fallback, std::string_view member);
    template <typename Record>
    static Outcome<Record> readNow(QByteArray body, bool envelope, std::string_view member);
    // The record straight from the text; none when the text is not one of the usual shapes.
    template <typename Record>
    static std::optional<Record> readDirect(QByteArray body, bool envelope, std::string_view member);
    // The record at `object` (the payload), or at its member `member`; false when it is not there.
    template <typename Record>
    static bool readPayload(simdjson::ondemand::object& object, std::string_view member,
                            std::optional<Record>& record);
};

template <typename Record>
bool RecordAnswer::readPayload(simdjson::ondemand::object& object, std::string_view member,
                               std::optional<Record>& record)
{
    if (member.empty()) {
        JsonObjectView view(object);
        record = Record::fromJson(view);
        return true;
    }
    bool found = false;
    for (auto field : object) {
        std::string_view key;
        requireParsed(field.unescaped_key().get(key));
        JsonValueReader::Value value;
        requireParsed(field.value().get(value));
        if (key != member) {
            JsonValueReader::skip(value);
            continue;
        }
        simdjson::ondemand::object inner;
        if (found || JsonValueReader::typeOf(value) != simdjson::ondemand::json_type::object)
            return false;
        requireParsed(value.get_object().get(inner));
        if (!readPayload<Record>(inner, {}, record))
            return false;
        found = true;
    }
    return found;
}

template <typename Record>
std::optional<Record> RecordAnswer::readDirect(QByteArray body, bool envelope, std::string_view member)
{
    using simdjson::ondemand::json_type;
    JsonDocument document(std::move(body));
    simdjson::ondemand::document& root = document.root();
    json_type type{};
    requireParsed(root.type().get(type));
    if (type != json_type::object)
        return std::nullopt;
    simdjson::ondemand::object object;
    requireParsed(root.get_object().get(object));
    std::optional<Record> record;
    if (!envelope) {
        if (!readPayload<Record>(object, member, record) || !JsonDocument::atEnd(root))
            return std::nullopt;
        return record;
    }
    bool status = false;
    bool data = false;
    for (auto field : object) {
        std::string_view key;
        requireParsed(field.unescaped_key().get(key));
        JsonValueReader::Value value;
        requireParsed(field.value().get(value));
        if (key == "status") {
            simdjson::ondemand::number number;
            const bool one = !status && JsonValueReader::typeOf(value) == json_type::number &&
                             value.get_number().get(number) == simdjson::SUCCESS && number.is_int64() &&
                             number.get_int64() == 1;
            if (!one)
                return std::nullopt;
            status = true;
        } else if (key == "data") {
            simdjson::ondemand::object inner;
            if (data || JsonValueReader::typeOf(value) != json_type::object)
                return std::nullopt;
            requireParsed(value.get_object().get(inner));
            if (!readPayload<Record>(inner, member, record))
                return std::nullopt;
            data = true;
        } else {
            JsonValueReader::skip(value);
        }
    }
    if (!status || !data || !JsonDocument::atEnd(root))
        return std::nullopt;
    return record;
}

template <typename Record>
RecordAnswer::Outcome<Record> RecordAnswer::readNow(QByteArray body, bool envelope, std::string_view member)
{
    Outcome<Record> outcome;
    const QByteArray text = body; // shared, not copied: the general way reads it again
    try {
        outcome.record = readDirect<Record>(std::move(body), envelope, member);
    } catch (...) {
        outcome.record.reset();
    }
    if (!outcome.record) {
        try {
            outcome.payload = JsonPayloadDecoder::decodeNow(text);
        } catch (...) {
            outcome.error = std::current_exception();
        }
    }
    return outcome;
}

template <typename Record>
QCoro::Task<Record> RecordAnswer::readEither(QByteArray body, bool envelope, QPointer<EventBus> eventBus,
                                             Fallback<Record> fallback, std::string_view member)
{
    Outcome<Record> outcome;
    if (body.size() < JsonPayloadDecoder::kOffThreadBytes) {
        outcome = readNow<Record>(std::move(body), envelope, member);
    } else {
        // Keep the future in a local: GCC 12 mishandles temporaries with captures inside a co_await
        // expression.
        QFuture<Outcome<Record>> future =
            QtConcurrent::run(&RecordAnswer::readNow<Record>, std::move(body), envelope, member);
        outcome = co_await future;
    }
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if (outcome.record)
        co_return *std::move(outcome.record);
    if (!envelope)
        co_return fallback(outcome.payload);
    const QJsonValue payload = StandardResponse::unwrapEnvelope(outcome.payload, eventBus);
    co_return fallback(payload);
}

template <typename Record>
QCoro::Task<Record> RecordAnswer::read(QByteArray body, QPointer<EventBus> eventBus,
                                       Fallback<Record> fallback, std::string_view member)
{
    return readEither<Record>(std::move(body), true, std::move(eventBus), fallback, member);
}

template <typename Record>
QCoro::Task<Record> RecordAnswer::readPlain(QByteArray body, Fallback<Record> fallback,
                                            std::string_view member)
{
    return readEither<Record>(std::move(body), false, nullptr, fallback, member);
}
