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

// A record as text; records the client never writes are spelled out here.
template <typename Record> QString recordText(const Record& record)
{
    // Compact JSON of the record's own serialisation, so that two readings compare as plain text.
    return QString::fromUtf8(QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact));
}

QString recordText(const DeviceMessage& message)
{
    // The four fields are written by hand, with the date in its ISO form.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"address"_L1, message.address},
                                                       {"body"_L1, message.body},
                                                       {"type"_L1, message.type},
                                                       {"created_at"_L1, message.createdAt.toIsoString()}})
                                 .toJson(QJsonDocument::Compact));
}

QString recordText(const EmailPage& page)
{
    QJsonArray emails;
    for (const ReceivedEmail& email : page.emails)
        emails.append(email.toJson());
    // The e-mails are written as an array, together with the page numbers and the total.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"data"_L1, emails},
                                                       {"current_page"_L1, page.currentPage},
                                                       {"last_page"_L1, page.lastPage},
                                                       {"total"_L1, page.total}})
                                 .toJson(QJsonDocument::Compact));
}

QString recordText(const Plan& plan)
{
    // Writes the price with 17 significant digits, so two doubles that differ in any bit print
    // differently. The ';' after each plan keeps the entries of a list from running together.
    return QString::number(plan.id) + u' ' + plan.planType + u' ' + QString::number(plan.price, 'g', 17) +
           u' ' + QString::number(plan.smsLimit) + u' ' + QString::number(plan.emailLimit) + u' ' +
           QString::number(plan.campaignLimit) + u' ' + QString::number(plan.deviceLimit) + u' ' +
           QString::number(plan.shortUrlLimit) + u';';
}

// What a reading came to, comparable across the two ways.
template <typename Result> QString outcome(const std::function<Result()>& read)
{
    // Runs the reading and turns either its result or one of the two error kinds into a single
    // string. Any other exception leaves the function.
    try {
        const Result result = read();
        // The value is wrapped in an array because a QJsonDocument holds only an object or an
        // array, not a bare value.
        if constexpr (std::is_same_v<Result, QJsonValue>)
            return QString::fromUtf8(QJsonDocument(QJsonArray{result}).toJson(QJsonDocument::Compact));
        else {
            QString written;
            for (const auto& record : result)
                written += recordText(record);
            return written;
        }
    } catch (const JsonTypeError& error) {
        // The prefixes keep a type error and a decode error with the same text from comparing
        // equal.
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
    // A reference refusal with the finding "?" means a bare value.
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
        // Parses on demand and reads the elements with readArrayParallel, then requires that
        // nothing follows the array.
        const auto read = [](QByteArray bytes) {
            JsonDocument document(std::move(bytes));
            simdjson::ondemand::document& root = document.root();
            simdjson::ondemand::array array;
            requireParsed(root.get_array().get(array));
            QList<Record> records;
            try {
                records = JsonRecords::readArrayParallel<Record>(array, document.bytes(), u"list"_s);
            } catch (const JsonTypeError&) {
                // As a list answer is read: a text with more after the list is refused as malformed first.
                if (!JsonDocument::atEnd(root))
                    throw JsonSyntaxFault{simdjson::TRAILING_CONTENT};
                throw;
            }
            if (!JsonDocument::atEnd(root))
                throw JsonSyntaxFault{simdjson::TRAILING_CONTENT};
            return records;
        };
        // After a syntax fault, the normalized bytes are read once more.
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
    // Skips the four JSON whitespace characters: space, tab, LF and CR.
    while (first < text.size() &&
           (text[first] == ' ' || text[first] == '\t' || text[first] == '\n' || text[first] == '\r'))
        ++first;
    if (first == text.size() || (text[first] != '{' && text[first] != '['))
        return; // bare values are read by JsonBareValue, not by either parser
    const QString expected = outcome<QJsonValue>([&] {
        const QJsonDocument document = reference::decode(text);
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    });
    // The decoder must give the same value, or the same refusal, as the reference.
    FUZZ_REQUIRE(outcome<QJsonValue>([&] { return JsonPayloadDecoder::decodeNow(text); }) == expected);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A zone with summer time, set before any date in a record is read. tzset makes the C library
    // pick it up.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The text is everything after the selector byte, which may leave it empty.
    const QByteArray text = fuzzBytes(data + 1, size - 1);
    // From 128 on, the first byte picks one of the records read the direct way later.
    if (data[0] >= 128) {
        // There are seventeen choices. For example, a first byte of 200 gives 72 % 17 = 4, which
        // compares one ShortUrl record. A remainder of 16 reaches the default case.
        switch ((data[0] - 128) % 17) {
        case 0:
            compareRecord<DeviceMessage>(text, &reference::deviceMessage);
            break;
        case 1:
            compareList<DeviceMessage>(text, &reference::deviceMessage);
            break;
        case 2:
            compareRecord<Template>(text, &reference::messageTemplate);
            break;
        case 3:
            compareList<Template>(text, &reference::messageTemplate);
            break;
        case 4:
            compareRecord<ShortUrl>(text, &reference::shortUrl);
            break;
        case 5:
            compareList<ShortUrl>(text, &reference::shortUrl);
            break;
        case 6:
            compareRecord<ReceivedEmail>(text, &reference::receivedEmail);
            break;
        case 7:
            compareList<ReceivedEmail>(text, &reference::receivedEmail);
            break;
        case 8:
            compareRecord<EmailPage>(text, &reference::emailPage);
            break;
        case 9:
            compareRecord<DeviceModel>(text, &reference::deviceModel);
            break;
        case 10:
            compareList<DeviceModel>(text, &reference::deviceModel);
            break;
        case 11:
            compareRecord<SmsModel>(text, &reference::sms);
            break;
        case 12:
            compareList<SmsModel>(text, &reference::sms);
            break;
        case 13:
            compareRecord<Plan>(text, &reference::plan);
            break;
        case 14:
            compareList<Plan>(text, &reference::plan);
            break;
        case 15:
            compareRecord<DashboardStats>(text, &reference::dashboardStats);
            break;
        default:
            compareRecord<AuthResponse>(text, &reference::authResponse);
            break;
        }
        return 0;
    }
    // For example, 10 % 7 = 3 compares a list of clients, and 6 % 7 = 6 falls to compareValue.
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
