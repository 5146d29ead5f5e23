// The decoder of answer bodies: any JSON value at the top, a bare text, number or literal included, read
// with the JSON parser's rules and values; malformed bodies fail with the parser's message and offset.
#include "core/app_error.h"
#include "repositories/json_payload_decoder.h"
#include "support/wait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QVariant>

namespace {
// The value as the JSON writer writes it, with the kind of number it holds (an integer or a double).
QString shape(const QJsonValue& value)
{
    // Wrapped in a one-element array because a QJsonDocument holds only an object or array. The
    // variant type name is appended so an integer and an equal double do not compare alike.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text) + QLatin1Char(' ') + QLatin1String(value.toVariant().typeName());
}

// Returns the decode error's text, or a marker when decoding succeeds, so a wrong success shows as
// a readable mismatch.
QString errorOf(const QByteArray& body)
{
    try {
        JsonPayloadDecoder::decodeNow(body);
        return QStringLiteral("(decoded)");
    } catch (const JsonDecodeError& error) {
        return error.text();
    }
}
} // namespace

class TestJsonPayloadDecoder : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void malformedBodies_data();
    void malformedBodies();
    void aLargeBareTextDecodesOffTheEventLoop();
};

void TestJsonPayloadDecoder::values_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QJsonValue>("expected");
    QTest::addColumn<QString>("kind"); // the variant type of the decoded value

    QTest::newRow("object") << QByteArray(R"( {"b":1,"a":[true]} )")
                            << QJsonValue(QJsonObject{{"a", QJsonArray{true}}, {"b", 1}}) << "QVariantMap";
    QTest::newRow("array") << QByteArray("\n[1,\"x\"]") << QJsonValue(QJsonArray{1, "x"}) << "QVariantList";
    QTest::newRow("text") << QByteArray(R"("hello")") << QJsonValue("hello") << "QString";
    QTest::newRow("empty text") << QByteArray(R"("")") << QJsonValue("") << "QString";
    QTest::newRow("text between white space")
        << QByteArray(" \t\r\n\"a b\" \n") << QJsonValue("a b") << "QString";
    QTest::newRow("escapes") << QByteArray(R"("q\"b\\s\/n\nt\tu\u00e9\ud83d\ude00")")
                             << QJsonValue(QString::fromUtf8("q\"b\\s/n\nt\tu\xc3\xa9\xf0\x9f\x98\x80"))
                             << "QString";
    // An unknown escape such as \x keeps the escaped character, so "\x\q" decodes to xq.
    QTest::newRow("any other escaped character stands for itself")
        << QByteArray(R"("\x\q")") << QJsonValue("xq") << "QString";
    QTest::newRow("UTF-8") << QByteArray("\"na\xc3\xafve \xe2\x80\x93 \xf0\x9f\x98\x80\"")
                           << QJsonValue(QString::fromUtf8("na\xc3\xafve \xe2\x80\x93 \xf0\x9f\x98\x80"))
                           << "QString";
    QTest::newRow("control characters are taken")
        << QByteArray("\"a\tb\x01\"") << QJsonValue(QStringLiteral("a\tb\x01")) << "QString";
    // Only a byte order mark at the start of the text's content is removed.
    QTest::newRow("byte order mark opening a text is dropped") << QByteArray("\"\xef\xbb\xbf"
                                                                             "a\"")
                                                               << QJsonValue("a") << "QString";
    QTest::newRow("integer") << QByteArray("42") << QJsonValue(42) << "qlonglong";
    QTest::newRow("negative integer") << QByteArray("-7 ") << QJsonValue(-7) << "qlonglong";
    // 2^53 + 1 cannot be held exactly by a double, so it must stay a qlonglong.
    QTest::newRow("integer beyond a double's precision")
        << QByteArray("9007199254740993") << QJsonValue(qint64(9007199254740993)) << "qlonglong";
    QTest::newRow("fraction") << QByteArray("1.5") << QJsonValue(1.5) << "double";
    // An integral value is stored as an integer even when written with a fraction or exponent:
    // 2.000 gives 2 and 1e3 gives 1000.
    QTest::newRow("zero fraction is an integer") << QByteArray("2.000") << QJsonValue(2) << "qlonglong";
    QTest::newRow("integral exponent is an integer") << QByteArray("1e3") << QJsonValue(1000) << "qlonglong";
    // Above the qint64 maximum, the value falls back to a double.
    QTest::newRow("beyond 64 bits is a double")
        << QByteArray("12345678901234567890") << QJsonValue(12345678901234567890.0) << "double";
    QTest::newRow("true") << QByteArray("true") << QJsonValue(true) << "bool";
    QTest::newRow("false") << QByteArray("false") << QJsonValue(false) << "bool";
    // A decoded null reports its variant type as std::nullptr_t.
    QTest::newRow("null") << QByteArray(" null ") << QJsonValue(QJsonValue::Null) << "std::nullptr_t";
}

void TestJsonPayloadDecoder::values()
{
    QFETCH(QByteArray, body);
    QFETCH(QJsonValue, expected);
    QFETCH(QString, kind);
    const QJsonValue decoded = JsonPayloadDecoder::decodeNow(body);
    QCOMPARE(decoded, expected);
    QCOMPARE(shape(decoded), shape(expected));
    QCOMPARE(QLatin1String(decoded.toVariant().typeName()), kind);
}

// The texts are the parser's own, with its offsets; for a bare value they count from one before the body.
void TestJsonPayloadDecoder::malformedBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty") << QByteArray() << "Unexpected end of input at offset 0";
    QTest::newRow("white space only") << QByteArray("   ") << "Unexpected end of input at offset 0";
    QTest::newRow("HTML") << QByteArray("<html>") << "illegal number at offset 1";
    QTest::newRow("cut literal") << QByteArray("tru") << "illegal value at offset 2";
    QTest::newRow("unterminated text") << QByteArray("\"abc") << "unterminated string at offset 7";
    QTest::newRow("two values") << QByteArray("1 2") << "missing value separator at offset 4";
    // Offsets for bare values follow the rule stated above; rows for objects and arrays use the
    // parser's own offsets.
    QTest::newRow("a list of values") << QByteArray("1,2") << "Unexpected end of input at offset 0";
    QTest::newRow("closing bracket after a value")
        << QByteArray("1]") << "garbage at the end of the document at offset 3";
    QTest::newRow("lone minus") << QByteArray("-") << "illegal number at offset 2";
    QTest::newRow("plus sign") << QByteArray("+1") << "illegal number at offset 1";
    QTest::newRow("leading zero") << QByteArray("01") << "missing value separator at offset 3";
    QTest::newRow("number out of range") << QByteArray("1e999") << "illegal number at offset 6";
    QTest::newRow("short unicode escape") << QByteArray(R"("\u12")") << "invalid escape sequence at offset 6";
    QTest::newRow("cut UTF-8") << QByteArray("\"\xc3\"") << "invalid UTF8 string at offset 2";
    QTest::newRow("text and garbage") << QByteArray("\"a\" x") << "missing value separator at offset 6";
    // A form feed and a byte order mark are not accepted as leading white space; the message
    // differs between a bare value and an object.
    QTest::newRow("form feed before a value") << QByteArray("\f1") << "illegal number at offset 1";
    QTest::newRow("byte order mark before an object")
        << QByteArray("\xef\xbb\xbf{}") << "illegal number at offset 1";
    QTest::newRow("form feed before an object") << QByteArray("\f{}") << "illegal value at offset 1";
    QTest::newRow("value then unterminated object") << QByteArray("1,{") << "unterminated object at offset 5";
    QTest::newRow("missing member value")
        << QByteArray(R"({"a":})") << "object is missing after a comma at offset 6";
    QTest::newRow("trailing comma") << QByteArray("[1,]") << "object is missing after a comma at offset 4";
    QTest::newRow("garbage after an object")
        << QByteArray("{} x") << "garbage at the end of the document at offset 3";
    QTest::newRow("missing colon") << QByteArray(R"({"a" 1})") << "missing name separator at offset 6";
    QTest::newRow("cut array") << QByteArray("[1") << "invalid termination by number at offset 2";
}

void TestJsonPayloadDecoder::malformedBodies()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    // Each message is prefixed with "FormatException: ", the same prefix the provider's failure
    // rows match.
    QCOMPARE(errorOf(body), QStringLiteral("FormatException: ") + error);
}

void TestJsonPayloadDecoder::aLargeBareTextDecodesOffTheEventLoop()
{
    // Ten bytes more than kOffThreadBytes, so the body crosses that threshold; it is decoded
    // through the awaited decode() rather than decodeNow().
    const QString text(JsonPayloadDecoder::kOffThreadBytes + 10, QLatin1Char('x'));
    const QByteArray body = "\"" + text.toUtf8() + "\"";
    QCOMPARE(awaitTask(JsonPayloadDecoder::decode(body)), QJsonValue(text));
    // A trailing byte makes the body malformed, and the JsonDecodeError must still reach the
    // caller through the awaited task.
    QVERIFY_THROWS_EXCEPTION(JsonDecodeError, awaitTask(JsonPayloadDecoder::decode(body + "x")));
}

QTEST_GUILESS_MAIN(TestJsonPayloadDecoder)
#include "tst_json_payload_decoder.moc"
