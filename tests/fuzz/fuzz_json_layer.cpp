// The on-demand JSON layer against the readers it replaced (reference_readers.h): the first byte picks a
// record type or a list of them, the rest is the text. Both give the same records, or both refuse with
// the same error (the same JsonTypeError key, expectation and finding, or the same decoder text). The
// decoder's generic values are compared too: the same value, or the same refusal.
#include "core/json_records.h"
#include "fuzz_target.h"
#include "reference_readers.h"
#include "repositories/json_payload_decoder.h"

#include <ctime>
#include <functional>

namespace {
using namespace Qt::StringLiterals;

// What a reading came to, comparable across the two ways.
template <typename Result> QString outcome(const std::function<Result()>& read)
{
    try {
        const Result result = read();
        if constexpr (std::is_same_v<Result, QJsonValue>)
            return QString::fromUtf8(QJsonDocument(QJsonArray{result}).toJson(QJsonDocument::Compact));
        else {
            QString written;
            for (const auto& record : result)
                written += QString::fromUtf8(QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact));
            return written;
        }
    } catch (const JsonTypeError& error) {
        return u"JsonTypeError "_s + error.message();
    } catch (const JsonDecodeError& error) {
        return u"JsonDecodeError "_s + error.text();
    }
}

template <typename Record>
void compareRecord(const QByteArray& text, Record (*referenceRead)(const QJsonObject&))
{
    const QString expected = outcome<QList<Record>>([&] {
        const QJsonDocument document = reference::decode(text);
        if (!document.isObject())
            throw JsonTypeError(u"payload"_s, u"object"_s, document.isArray() ? u"array"_s : u"?"_s);
        return QList<Record>{referenceRead(document.object())};
    });
    if (expected.endsWith(u'?'))
        return; // a bare value: the decoder's own business
    const QString actual =
        outcome<QList<Record>>([&] { return QList<Record>{JsonRecords::fromText<Record>(text)}; });
    FUZZ_REQUIRE(actual == expected);
}

template <typename Record>
void compareList(const QByteArray& text, Record (*referenceRead)(const QJsonObject&))
{
    const QString expected = outcome<QList<Record>>([&] {
        const QJsonDocument document = reference::decode(text);
        if (!document.isArray())
            throw JsonTypeError(u"payload"_s, u"array"_s, u"?"_s);
        return reference::list<Record>(document.array(), referenceRead, u"list"_s);
    });
    if (expected.endsWith(u'?'))
        return;
    const QString actual = outcome<QList<Record>>([&] {
        const QByteArray original = text;
        const auto read = [](QByteArray bytes) {
            JsonDocument document(std::move(bytes));
            simdjson::ondemand::document& root = document.root();
            simdjson::ondemand::array array;
            requireParsed(root.get_array().get(array));
            QList<Record> records =
                JsonRecords::readArrayParallel<Record>(array, document.bytes(), u"list"_s);
            if (!JsonDocument::atEnd(root))
                throw JsonSyntaxFault{simdjson::TRAILING_CONTENT};
            return records;
        };
        try {
            return read(original);
        } catch (const JsonSyntaxFault&) {
            return read(JsonDocument::normalized(original));
        }
    });
    FUZZ_REQUIRE(actual == expected);
}

void compareValue(const QByteArray& text)
{
    qsizetype first = 0;
    while (first < text.size() &&
           (text[first] == ' ' || text[first] == '\t' || text[first] == '\n' || text[first] == '\r'))
        ++first;
    if (first == text.size() || (text[first] != '{' && text[first] != '['))
        return; // bare values are read by JsonBareValue, not by either parser
    const QString expected = outcome<QJsonValue>([&] {
        const QJsonDocument document = reference::decode(text);
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    });
    FUZZ_REQUIRE(outcome<QJsonValue>([&] { return JsonPayloadDecoder::decodeNow(text); }) == expected);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("TZ", "Europe/Berlin");
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray text = fuzzBytes(data + 1, size - 1);
    switch (data[0] % 7) {
    case 0:
        compareRecord<Client>(text, &reference::client);
        break;
    case 1:
        compareRecord<User>(text, &reference::user);
        break;
    case 2:
        compareRecord<Campaign>(text, &reference::campaign);
        break;
    case 3:
        compareList<Client>(text, &reference::client);
        break;
    case 4:
        compareList<User>(text, &reference::user);
        break;
    case 5:
        compareList<Campaign>(text, &reference::campaign);
        break;
    default:
        compareValue(text);
        break;
    }
    return 0;
}
