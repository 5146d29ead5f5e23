// Answers read straight from the bytes (RecordAnswer, ListAnswer::readPlain) against the general way they
// replaced (JsonPayloadDecoder, the envelope, then the record readers on the generic value): the same
// record or the same error, the same session events; and the usual shapes never build the generic value.
#include "core/error_text.h"
#include "core/event_bus.h"
#include "core/events/user_logged_out_event.h"
#include "core/json_reader.h"
#include "core/json_records.h"
#include "models/dashboard_stats.h"
#include "models/device_message.h"
#include "models/device_model.h"
#include "repositories/json_payload_decoder.h"
#include "repositories/list_answer.h"
#include "repositories/record_answer.h"
#include "repositories/standard_response.h"
#include "support/wait.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// How often the general way was taken.
int generalReads = 0;

// The general way: each call counts one general read, then the stats are read from the decoded
// value, which must be an object.
DashboardStats statsOf(const QJsonValue& payload)
{
    ++generalReads;
    return DashboardStats::fromJson(JsonReader::requireObject(payload));
}

// The payload must be an object, and its device member must be an object too; a missing, null or
// array member fails here.
DeviceModel deviceOf(const QJsonValue& payload)
{
    ++generalReads;
    return DeviceModel::fromJson(
        JsonReader::requiredObject(JsonReader::requireObject(payload, u"data"_s), "device"_L1));
}

// A null or missing data member means no messages; anything else must be an array of messages.
QList<DeviceMessage> messagesOf(const QJsonValue& decoded)
{
    ++generalReads;
    const QJsonObject object = JsonReader::requireObject(decoded, u"messages"_s);
    const QJsonValue data = object.value("data"_L1);
    if (data.isNull() || data.isUndefined())
        return {};
    return DeviceMessage::listFromJson(JsonReader::requireArray(data, u"data"_s), u"data"_s);
}

// The record written out as compact JSON, so the two ways can be compared as text.
QString text(const DashboardStats& stats)
{
    return QString::fromUtf8(QJsonDocument(stats.toJson()).toJson(QJsonDocument::Compact));
}

QString text(const DeviceModel& device)
{
    return QString::fromUtf8(QJsonDocument(device.toJson()).toJson(QJsonDocument::Compact));
}

QString text(const QList<DeviceMessage>& messages)
{
    QString written;
    for (const DeviceMessage& m : messages)
        written += m.address + u'|' + m.body + u'|' + m.type + u'|' + m.createdAt.toIsoString() + u';';
    return written;
}

// What a reading came to: the record written out, or the error's kind and text.
template <typename Read> QString outcome(Read read)
{
    try {
        return text(read());
    } catch (const JsonTypeError& error) {
        return u"JsonTypeError "_s + error.message();
    } catch (const JsonDecodeError& error) {
        return u"JsonDecodeError "_s + error.text();
    } catch (...) {
        return u"error "_s + errorText(std::current_exception());
    }
}

// Bodies received with the parser's padding, as HttpTransfer receives them.
QByteArray received(const QByteArray& text)
{
    // The bytes are copied and padded, so the direct readers get them in the form the application
    // hands them over.
    return JsonDocument::padded(QByteArray(text.constData(), text.size()));
}
} // namespace

class TestAnswerReaders : public QObject
{
    Q_OBJECT

private slots:
    void enveloped_data();
    void enveloped();
    void enveloped_member_data();
    void enveloped_member();
    void plainList_data();
    void plainList();
};

// When direct is true, the direct reader must handle the body without ever calling statsOf. A
// counter repeated inside data still reads directly, while data repeated, a string counter or any
// refusal falls back to the general way or fails as it does.
void TestAnswerReaders::enveloped_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("direct");
    const auto row = [](const char* name, const QByteArray& body, bool direct) {
        QTest::newRow(name) << body << direct;
    };
    row("usual", R"({"status":1,"data":{"total_clients":5,"my_devices":null}})", true);
    row("data before status", R"({"data":{"total_clients":5},"status":1})", true);
    row("other keys", R"({"message":"ok","status":1,"data":{"total_clients":5},"x":[1,{"y":null}]})", true);
    row("a wrong counter", R"({"status":1,"data":{"total_clients":"5"}})", false);
    row("a repeated counter", R"({"status":1,"data":{"total_clients":5,"total_clients":6}})", true);
    row("refused with invalid token", R"({"status":0,"message":"Invalid token","data":{}})", false);
    row("refused after the data", R"({"data":{"total_clients":5},"status":0,"message":"No"})", false);
    row("status as a fraction", R"({"status":1.0,"data":{"total_clients":5}})", false);
    row("status as text", R"({"status":"1","data":{"total_clients":5}})", false);
    row("status repeated", R"({"status":1,"status":0,"message":"No","data":{}})", false);
    row("no status", R"({"total_clients":5})", false);
    row("data missing", R"({"status":1})", false);
    row("data null", R"({"status":1,"data":null})", false);
    row("data an array", R"({"status":1,"data":[]})", false);
    row("data repeated", R"({"status":1,"data":{"total_clients":1},"data":{"total_clients":2}})", false);
    row("bad literal in a counter", R"({"status":1,"data":{"total_clients":tru}})", false);
    row("bad literal in another key", R"({"status":1,"x":[nul],"data":{"total_clients":1}})", false);
    row("lone surrogate in another key", R"({"status":1,"x":"\ud800","data":{"total_clients":1}})", false);
    row("truncated", R"({"status":1,"data":{"total_clients":1})", false);
    row("garbage after", R"({"status":1,"data":{"total_clients":1}} x)", false);
    row("an array", R"([{"total_clients":1}])", false);
    row("a bare value", "5", false);
    row("empty", "", false);
}

// The general way runs first to set the expected outcome and sign-out count; events are processed
// after each run so queued sign-outs are counted. The counters are reset, the same body runs
// through RecordAnswer, and both results must match.
void TestAnswerReaders::enveloped()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, direct);
    EventBus bus;
    int signedOut = 0;
    bus.on<UserLoggedOutEvent>(this, [&](const UserLoggedOutEvent&) { ++signedOut; });
    const QString expected = outcome(
        [&] { return statsOf(StandardResponse::unwrapEnvelope(JsonPayloadDecoder::decodeNow(body), &bus)); });
    QCoreApplication::processEvents();
    const int expectedSignedOut = signedOut;
    signedOut = 0;
    generalReads = 0;
    const QString actual = outcome(
        [&] { return awaitTask(RecordAnswer::read<DashboardStats>(received(body), &bus, &statsOf)); });
    QCoreApplication::processEvents();
    QCOMPARE(actual, expected);
    QCOMPARE(signedOut, expectedSignedOut);
    if (direct)
        QCOMPARE(generalReads, 0);
}

// A complete device record, placed alone or among other keys, reads directly; a missing, null,
// array or repeated device, or one without a name, must fail as the general way does.
void TestAnswerReaders::enveloped_member_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("direct");
    const QByteArray device =
        R"({"id":4,"name":"Shop","apiKey":"k","is_active":true,"created_at":"2025-01-02T03:04:05Z"})";
    QTest::newRow("usual") << R"({"status":1,"data":{"device":)" + device + "}}" << true;
    QTest::newRow("other keys") << R"({"status":1,"data":{"a":1,"device":)" + device + R"(,"b":[]}})" << true;
    QTest::newRow("device missing") << QByteArray(R"({"status":1,"data":{"a":1}})") << false;
    QTest::newRow("device null") << QByteArray(R"({"status":1,"data":{"device":null}})") << false;
    QTest::newRow("device an array") << QByteArray(R"({"status":1,"data":{"device":[]}})") << false;
    QTest::newRow("device repeated") << R"({"status":1,"data":{"device":{"id":1},"device":)" + device + "}}"
                                     << false;
    QTest::newRow("device without a name")
        << QByteArray(R"({"status":1,"data":{"device":{"id":1,"is_active":true,"created_at":"x"}}})")
        << false;
}

// With no bus given, no sign-out can be counted, so only the outcomes are compared.
void TestAnswerReaders::enveloped_member()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, direct);
    const QString expected = outcome([&] {
        return deviceOf(StandardResponse::unwrapEnvelope(JsonPayloadDecoder::decodeNow(body), nullptr));
    });
    generalReads = 0;
    const QString actual = outcome([&] {
        return awaitTask(RecordAnswer::read<DeviceModel>(received(body), nullptr, &deviceOf, "device"));
    });
    QCOMPARE(actual, expected);
    if (direct)
        QCOMPARE(generalReads, 0);
}

// readPlain takes data from the top level, so an envelope whose data member is itself an object is
// not unwrapped and fails; a null or missing data member gives an empty list, as in messagesOf.
void TestAnswerReaders::plainList_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("direct");
    const auto row = [](const char* name, const QByteArray& body, bool direct) {
        QTest::newRow(name) << body << direct;
    };
    const QByteArray one = R"({"address":"+1","body":"b","created_at":"2025-01-02T03:04:05Z"})";
    row("usual", R"({"current_page":1,"data":[)" + one + "," + one + "]}", true);
    row("empty page", R"({"data":[]})", true);
    row("data null: none", R"({"data":null})", false);
    row("data missing: none", R"({"total":0})", false);
    row("data an object", R"({"data":{}})", false);
    row("data repeated", R"({"data":[1],"data":[)" + one + "]}", false);
    row("an element without its date", R"({"data":[)" + one + R"(,{"body":"x"}]})", false);
    row("an element not an object", R"({"data":[)" + one + R"(,7]})", false);
    row("an envelope is not unwrapped", R"({"status":1,"data":{"data":[]}})", false);
    row("an error answer", R"({"message":"Unauthenticated."})", false);
    row("an array", "[]", false);
    row("malformed", R"({"data":[tru]})", false);
}

// The general way decodes the whole body and reads it with messagesOf; the direct way must give
// the same text or the same error.
void TestAnswerReaders::plainList()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, direct);
    const QString expected = outcome([&] { return messagesOf(JsonPayloadDecoder::decodeNow(body)); });
    generalReads = 0;
    const QString actual = outcome(
        [&] { return awaitTask(ListAnswer::readPlain<DeviceMessage>(received(body), &messagesOf, "data")); });
    QCOMPARE(actual, expected);
    if (direct)
        QCOMPARE(generalReads, 0);
}

// No widgets are used, so the test runs without a GUI application; the core application is still
// enough for processEvents.
QTEST_GUILESS_MAIN(TestAnswerReaders)
#include "tst_answer_readers.moc"
