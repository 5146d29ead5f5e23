// The on-demand JSON layer next to the reader it replaced: the same text gives the same record, or the same
// error (JsonTypeError with the same key, expectation and finding; JsonDecodeError with the same text).
// The reference reads the text with QJsonDocument and the record with JsonReader::Table::read.
#include "core/app_error.h"
#include "core/iso_date_time.h"
#include "core/json_fields.h"
#include "core/json_records.h"

#include <QJsonDocument>
#include <QTest>

#include <optional>

namespace {
// Record read by both readers: id and name are plain members with defaults, and the others are
// optionals, so outcome() can show a key not filled as "-".
struct Probe
{
    qint64 id = 0;
    std::optional<qint64> count;
    QString name;
    std::optional<QString> note;
    std::optional<bool> flag;
    std::optional<DateTime> at;

    // One table serves both readers: the reference passes it to Table::read with a QJsonObject,
    // and fromJson passes it to JsonFields::read, so both map the same six keys to the same
    // members. As a function-local static it is built once.
    static const JsonReader::Table<Probe>& table()
    {
        using namespace Qt::StringLiterals;
        static const JsonReader::Table<Probe> fields{{
            {"id"_L1, &Probe::id},
            {"count"_L1, &Probe::count},
            {"name"_L1, &Probe::name},
            {"note"_L1, &Probe::note},
            {"flag"_L1, &Probe::flag},
            {"at"_L1, &Probe::at},
        }};
        return fields;
    }
    // "items", when a list, is read as a list of probes and dropped (the reference never reads it): rows give
    // it good elements only.
    static Probe fromJson(JsonObjectView& json)
    {
        Probe probe;
        // The hook claims a key only when it is "items" and its value really is an array;
        // otherwise it returns false and leaves the key to JsonFields::read. Reading the list
        // walks every nested element, so the rows with a cut or comma-less list exercise the
        // on-demand reader inside a nested array.
        const auto items = [](std::string_view key, JsonValueReader::Value& value) {
            simdjson::ondemand::array array;
            if (key != "items" || value.get_array().get(array) != simdjson::SUCCESS)
                return false;
            JsonRecords::readArray<Probe>(array, QStringLiteral("items"));
            return true;
        };
        // JsonFields::read fills probe from the object view through the shared table, and hands
        // the items hook keys and their values.
        JsonFields::read(table(), json, probe, items);
        return probe;
    }
    bool operator==(const Probe&) const = default;
};

// What a reading came to, comparable across the two readers.
QString outcome(const std::function<Probe()>& read)
{
    // On success, each member is printed in a fixed order, with texts as the hex of their UTF-8
    // (for example "Ann" gives 416e6e), so lone surrogates and control characters compare exactly.
    // Absent optionals print as "-".
    try {
        const Probe p = read();
        return QStringLiteral("id=%1 count=%2 name=%3 note=%4 flag=%5 at=%6")
            .arg(p.id)
            .arg(p.count ? QString::number(*p.count) : QStringLiteral("-"))
            .arg(QString::fromLatin1(p.name.toUtf8().toHex()))
            .arg(p.note ? QString::fromLatin1(p.note->toUtf8().toHex()) : QStringLiteral("-"))
            .arg(p.flag ? QString::number(*p.flag) : QStringLiteral("-"))
            .arg(p.at ? IsoDateTime::format(*p.at) : QStringLiteral("-"));
    } catch (const JsonTypeError& error) {
        // The prefix records which kind of error was thrown, so the two readers must agree on the
        // kind as well as the message.
        return QStringLiteral("JsonTypeError ") + error.message();
    } catch (const JsonDecodeError& error) {
        return QStringLiteral("JsonDecodeError ") + error.text();
    }
}

// Reference reading: QJsonDocument parses the whole text, and any parse error becomes a
// JsonDecodeError built from Qt's message and offset by JsonDocument::errorText.
Probe readByReference(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // The parse error is checked before the object is read, so malformed text never reaches
    // Table::read.
    if (error.error != QJsonParseError::NoError)
        throw JsonDecodeError(JsonDocument::errorText(error.errorString(), error.offset));
    Probe probe;
    Probe::table().read(document.object(), probe);
    return probe;
}

QByteArray nested(int depth)
{
    // Builds an object with depth nested empty arrays under "x"; for example nested(2) gives
    // {"id": 1, "name": "n", "x": [[]]}.
    return R"({"id": 1, "name": "n", "x": )" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}
} // namespace

class TestJsonFields : public QObject
{
    Q_OBJECT

private slots:
    void sameOutcomeAsTheReference_data();
    void sameOutcomeAsTheReference();
    void aBodyWithoutPaddingIsReadFromACopy();
    void aReceivedBodyIsNotCopied();
    void aHugeTextIsReadWhole();
    void listsReadInParallelKeepOrderAndErrors();
    void aListReadsEachRecordAsAlone_data();
    void aListReadsEachRecordAsAlone();
    void repeatedTextsOfAListAreShared();
};

// Each row is a complete text read by both readers. The rows cover escapes, surrogates, UTF-8
// validity, integer bounds, number forms, malformed values in read and unread keys, wrong types,
// repeated keys, truncation, trailing data and nesting depth.
void TestJsonFields::sameOutcomeAsTheReference_data()
{
    QTest::addColumn<QByteArray>("text");
    const auto row = [](const char* name, const QByteArray& text) { QTest::newRow(name) << text; };

    row("plain", R"({"id": 7, "name": "Ann", "count": 3, "note": null, "flag": true})");
    row("keys in another order", R"({"flag": false, "name": "Ann", "id": 7})");
    row("escapes", R"({"id": 1, "name": "q\"b\\s\/n\nt\tr\rb\bf\f\u00e9\u4e2d"})");
    row("surrogate pair", R"({"id": 1, "name": "\ud83d\ude00 smile"})");
    row("lone high surrogate", R"({"id": 1, "name": "a\ud800b"})");
    row("lone low surrogate", R"({"id": 1, "name": "\udc00x"})");
    row("high surrogate then another escape", R"({"id": 1, "name": "\ud800\u0041"})");
    row("two high surrogates then a low one", R"({"id": 1, "name": "\ud800\ud800\udc00"})");
    row("bad escape", R"({"id": 1, "name": "\x"})");
    row("short unicode escape", R"({"id": 1, "name": "\u12"})");
    row("raw tab in a text", "{\"id\": 1, \"name\": \"a\tb\"}");
    row("raw control character in a text", "{\"id\": 1, \"name\": \"a\x01"
                                           "b\"}");
    row("UTF-8 text", "{\"id\": 1, \"name\": \"Zo\xc3\xab \xe4\xb8\xad \xf0\x9f\x98\x80\"}");
    row("non-UTF-8 byte", "{\"id\": 1, \"name\": \"a\xff\"}");
    row("cut UTF-8 sequence", "{\"id\": 1, \"name\": \"a\xc3\"}");
    row("escaped key", R"({"\u0069d": 5, "name": "n"})");
    // These are the qint64 bounds, 2^63 - 1 and -2^63, then one step past each, then values wider
    // than 64 bits.
    row("largest integer", R"({"id": 9223372036854775807, "name": "n"})");
    row("smallest integer", R"({"id": -9223372036854775808, "name": "n"})");
    row("just above the largest", R"({"id": 9223372036854775808, "name": "n"})");
    row("just below the smallest", R"({"id": -9223372036854775809, "name": "n"})");
    row("beyond 64 bits", R"({"id": 18446744073709551616, "name": "n"})");
    row("far beyond 64 bits", R"({"id": 123456789012345678901234567890, "name": "n"})");
    row("fraction", R"({"id": 12.7, "count": -0.5, "name": "n"})");
    row("exponent", R"({"id": 1e3, "count": 2E-1, "name": "n"})");
    row("huge exponent", R"({"id": 1e300, "name": "n"})");
    row("infinite number", R"({"id": 1e400, "name": "n"})");
    // "x" is not in the table, yet its malformed value must still give the same outcome as the
    // reference, which parses the whole text first.
    row("malformed number in an unread key", R"({"id": 1, "name": "n", "x": 01})");
    row("malformed literal in an unread key", R"({"id": 1, "name": "n", "x": [tru]})");
    row("bad literal in an array where an integer belongs", R"({"id": [tru], "name": "n"})");
    row("bad literal in an object where a text belongs", R"({"id": 1, "name": {"a": nul}})");
    row("bad literal where an integer belongs", R"({"id": tru, "name": "n"})");
    row("bad literal where a text belongs", R"({"id": 1, "name": fals})");
    row("bad null where an optional text belongs", R"({"id": 1, "name": "n", "note": nul})");
    row("bad null where a required integer belongs", R"({"id": nulll, "name": "n"})");
    row("bad number where a text belongs", R"({"id": 1, "name": 01})");
    // Only the last id is good, but an earlier id holds a bad literal, so malformed input inside a
    // value that is later overridden must still be reported.
    row("bad literal in a wrong value of a repeated key", R"({"id": 1, "name": "n", "id": [tru], "id": 2})");
    row("a text followed by a colon, then an extra brace", R"({"id": 1, "name": "n", "x": "a": 1}})");
    row("a field's text followed by a colon", R"({"id": 1, "name": "n": 1}})");
    row("a date followed by a colon", R"({"id": 1, "name": "n", "at": "2025-11-03T09:15:22Z": 1}})");
    row("integer as text", R"({"id": "12", "name": "n"})");
    row("boolean as number", R"({"id": 1, "name": "n", "flag": 1})");
    row("date", R"({"id": 1, "name": "n", "at": "2025-11-03T09:15:22.5+03:00"})");
    row("unreadable date", R"({"id": 1, "name": "n", "at": "soon"})");
    row("escaped date", R"({"id": 1, "name": "n", "at": "2025-11-03T09:15:22\u005a"})");
    row("missing required key", R"({"name": "n"})");
    row("required key null", R"({"id": null, "name": "n"})");
    // Here three values are wrong; the expected error is whichever the reference reports, which
    // the row name calls the first key in key order.
    row("two wrong values: the first key in key order", R"({"note": 5, "id": "x", "name": 3})");
    row("a wrong value and a missing key", R"({"note": 5})");
    row("duplicate key: the last counts", R"({"id": 1, "name": "a", "id": 2, "name": "b"})");
    row("duplicate key: a wrong value then a good one", R"({"id": "x", "name": "a", "id": 2})");
    row("duplicate key: a good value then a wrong one", R"({"id": 2, "name": "a", "id": "x"})");
    row("duplicate key: a value then null", R"({"id": 2, "name": "a", "note": "x", "note": null})");
    // Keys of 400 characters that end in escapes sit between the two ids, so the repeated id must
    // still be recognised past long escaped keys.
    row("duplicate key among long keys with escapes",
        R"({"id": 1, ")" + QByteArray(400, 'k') + R"(\n": [{")" + QByteArray(400, 'x') +
            R"(\t": 1}], "name": "a", "id": 2, ")" + QByteArray(400, 'y') + R"(": "b"})");
    // These rows go through Probe's items hook, which reads the nested list.
    row("a list", R"({"id": 1, "name": "a", "items": [{"id": 2, "name": "b"}, {"id": 3, "name": "c"}]})");
    row("a list cut after an element", R"({"id": 1, "name": "a", "items": [{"id": 2, "name": "b"})");
    row("a list cut after an element, after a repeated key",
        R"({"id": 1, "name": "a", "id": 2, "items": [{"id": 3, "name": "b"})");
    row("a list with a missing comma, after a repeated key",
        R"({"id": 1, "name": "a", "id": 2, "items": [{"id": 3, "name": "b"} {"id": 4, "name": "c"}]})");
    row("truncated body", R"({"id": 1, "name": "ab)");
    row("truncated after a value", R"({"id": 1, "name": "ab",)");
    row("garbage after the object", R"({"id": 1, "name": "a"} x)");
    row("a second object", R"({"id": 1, "name": "a"}{})");
    row("empty", "");
    // Only depth separates these rows; the row names give whether the reference accepts or refuses
    // each depth, and the on-demand reader must match it, up to a depth of 100000.
    row("deeply nested arrays (accepted)", nested(1000));
    row("deeply nested arrays (refused)", nested(1100));
    row("very deeply nested arrays", nested(100000));
}

// Both outcomes are plain strings, so a mismatch prints both records, or both errors, side by
// side.
void TestJsonFields::sameOutcomeAsTheReference()
{
    QFETCH(QByteArray, text);
    const QString expected = outcome([&] { return readByReference(text); });
    const QString actual = outcome([&] { return JsonRecords::fromText<Probe>(text); });
    QCOMPARE(actual, expected);
}

void TestJsonFields::aBodyWithoutPaddingIsReadFromACopy()
{
    // Raw data may end at the end of a page: the parser must not read past it.
    static const char text[] = R"({"id": 3, "name": "raw"})";
    // sizeof counts the terminating NUL; subtracting one makes the bytes end exactly at the
    // closing brace, with nothing after them.
    const QByteArray raw = QByteArray::fromRawData(text, qsizetype(sizeof text - 1));
    QVERIFY(!JsonDocument::hasPadding(raw));
    const QByteArray padded = JsonDocument::padded(raw);
    QVERIFY(JsonDocument::hasPadding(padded));
    // padded() must return a separate buffer, because the raw bytes point into a static array that
    // cannot be extended.
    QVERIFY(padded.constData() != raw.constData());
    QCOMPARE(JsonRecords::fromText<Probe>(raw).name, QStringLiteral("raw"));
}

void TestJsonFields::aReceivedBodyIsNotCopied()
{
    QByteArray body;
    // The text is well under 64 bytes, so this capacity leaves room for kPadding after it.
    // JsonDocument can then use the buffer as it is, which the pointer check below confirms.
    body.reserve(64 + JsonDocument::kPadding);
    body.append(R"({"id": 3, "name": "kept"})");
    const char* const where = body.constData();
    // Moving the buffer in keeps it unshared, so the document holds the very bytes whose address
    // was saved.
    JsonDocument document(std::move(body));
    QCOMPARE(document.bytes().constData(), where);
}

void TestJsonFields::aHugeTextIsReadWhole()
{
    const QByteArray huge(8 * 1024 * 1024, 'x');
    // The 8 MiB run of 'x' is followed by an escaped character, so the escape falls at the far end
    // of a very long text.
    const QByteArray text = R"({"id": 1, "name": ")" + huge + "\\u00e9\"}";
    const QString expected = outcome([&] { return readByReference(text); });
    QCOMPARE(outcome([&] { return JsonRecords::fromText<Probe>(text); }), expected);
    QCOMPARE(JsonRecords::fromText<Probe>(text).name.size(), huge.size() + 1);
}

void TestJsonFields::listsReadInParallelKeepOrderAndErrors()
{
    // The count is more than three times kParallelRecords, plus 7, so it is not a whole multiple
    // of it.
    const int count = int(JsonRecords::kParallelRecords) * 3 + 7;
    QByteArray text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + QStringLiteral(R"({"id": %1, "name": "n%1"})").arg(i).toUtf8();
    text += "]";
    // Each call parses a fresh JsonDocument from its own copy of the bytes and hands
    // readArrayParallel both the root array and the document's bytes, naming errors under "list".
    const auto readAll = [](QByteArray bytes) {
        JsonDocument document(std::move(bytes));
        simdjson::ondemand::array array;
        requireParsed(document.root().get_array().get(array));
        return JsonRecords::readArrayParallel<Probe>(array, document.bytes(), QStringLiteral("list"));
    };
    const QList<Probe> probes = readAll(text);
    QCOMPARE(probes.size(), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(probes[i].name, QStringLiteral("n%1").arg(i));

    // Two bad elements far apart: the error is the first one's, as in order.
    QByteArray bad = text;
    // The trailing comma and quote in the search text keep it from matching ids that merely start
    // with the same digits, such as 50001.
    bad.replace(QByteArray(R"({"id": 5000, "name")"), QByteArray(R"({"id": "5000", "name")"));
    // Element 100 becomes {"id": 100, "name": 1, "x": "n100"}, so its name is a number where a
    // text belongs.
    bad.replace(QByteArray(R"({"id": 100, "name")"), QByteArray(R"({"id": 100, "name": 1, "x")"));
    try {
        readAll(bad);
        QFAIL("a bad list was read");
    } catch (const JsonTypeError& error) {
        // Element 100 comes before element 5000 in the list, so its error must win even if the
        // parallel reader reaches the other one first.
        QCOMPARE(error.key(), QStringLiteral("list[100].name"));
    }
}

void TestJsonFields::aListReadsEachRecordAsAlone_data()
{
    // A list learns from its first records (the keys' order, texts that repeat): records unlike those
    // must still read as they read alone. Each row's pattern repeats until the list is long enough for
    // what it learns to be used, then `odd` comes at `at`.
    QTest::addColumn<QByteArrayList>("pattern");
    QTest::addColumn<QByteArray>("odd");
    QTest::addColumn<int>("at");
    const QByteArrayList usual{
        R"({"id": 1, "name": "Ann", "note": "VIP", "flag": true, "at": "2025-11-03T09:15:22Z"})",
        R"({"id": 2, "name": "Bo", "note": "VIP", "flag": false, "at": "2025-11-04T09:15:22Z"})",
        R"({"id": 3, "name": "Cy", "note": "Newsletter", "at": null})",
    };
    // By default the odd record sits at index 700, well after the list has seen many records of
    // the pattern.
    const auto row = [&](const char* name, const QByteArray& odd, int at = 700) {
        QTest::newRow(name) << usual << odd << at;
    };
    row("keys in another order", R"({"at": "2025-11-03T09:15:22Z", "note": "VIP", "name": "Di", "id": 4})");
    row("fewer keys", R"({"name": "Di", "id": 4})");
    row("an unknown key first", R"({"x": [1, {"y": 2}], "id": 4, "name": "Di", "note": "VIP"})");
    row("a key twice", R"({"id": 4, "name": "Di", "note": "VIP", "note": "Other", "id": 5})");
    row("a pooled text escaped", R"({"id": 4, "name": "Di", "note": "VIP"})");
    row("a pooled text in another case", R"({"id": 4, "name": "Di", "note": "vip"})");
    row("a pooled text longer", R"({"id": 4, "name": "Di", "note": "VIP "})");
    row("an empty text", R"({"id": 4, "name": "", "note": ""})");
    row("a text beyond ASCII", "{\"id\": 4, \"name\": \"Zo\xc3\xab\", \"note\": \"V\xc3\x8dP\"}");
    // These odd records come at 300 instead, and "a wrong value early" comes at 1, before much can
    // be learned.
    row("a wrong value after the order is learned", R"({"id": 4, "name": "Di", "note": 5})", 300);
    row("a missing required key after the order is learned", R"({"note": "VIP", "flag": true})", 300);
    row("a wrong value early", R"({"id": "4", "name": "Di"})", 1);

    const QByteArrayList shuffled{
        R"({"name": "Ann", "id": 1, "note": "VIP"})",
        R"({"note": "VIP", "id": 2, "name": "Bo"})",
        R"({"id": 3, "flag": true, "name": "Cy", "note": "Newsletter"})",
    };
    // Here the pattern records themselves disagree on key order, so no single order holds for the
    // list.
    QTest::newRow("every record in its own order")
        << shuffled << QByteArray(R"({"id": 4, "note": "VIP", "name": "Di"})") << 400;
}

void TestJsonFields::aListReadsEachRecordAsAlone()
{
    QFETCH(QByteArrayList, pattern);
    QFETCH(QByteArray, odd);
    QFETCH(int, at);
    QByteArrayList elements;
    // For example, with at = 700 and three pattern records, index 700 is the odd one and index 701
    // is pattern[701 % 3], the third record.
    for (int i = 0; i < 900; ++i)
        elements.append(i == at ? odd : pattern[i % pattern.size()]);
    // Another kParallelRecords + 100 records follow, so the list is long enough for the parallel
    // reader to have work to split.
    for (qsizetype i = 0; i < JsonRecords::kParallelRecords + 100; ++i)
        elements.append(pattern[i % pattern.size()]);
    const QByteArray text = '[' + elements.join(',') + ']';

    // Alone: each element's outcome, the first bad one's error named as the list names it.
    QStringList expected;
    QString expectedError;
    // Each element is read alone until the first that throws. That error is renamed with its list
    // position, for example "list[700].", and the loop stops, because the list read is expected to
    // fail with exactly that message.
    for (qsizetype i = 0; i < elements.size(); ++i) {
        try {
            JsonRecords::fromText<Probe>(elements[i]);
        } catch (const JsonTypeError& error) {
            expectedError = error.nested(QStringLiteral("list[%1].").arg(i)).message();
            break;
        }
        // A good element is read a second time through outcome() to get its comparable string.
        expected.append(outcome([&] { return JsonRecords::fromText<Probe>(elements[i]); }));
    }
    // Each check parses its own document, because reading a simdjson on-demand array consumes it,
    // so the serial and parallel readers cannot share one.
    const auto check = [&](bool parallel) {
        JsonDocument document(text);
        simdjson::ondemand::array array;
        requireParsed(document.root().get_array().get(array));
        try {
            const QList<Probe> probes =
                parallel
                    ? JsonRecords::readArrayParallel<Probe>(array, document.bytes(), QStringLiteral("list"))
                    : JsonRecords::readArray<Probe>(array, QStringLiteral("list"));
            // Reaching this line means the list read succeeded, which is only right if no element
            // failed alone; otherwise the expected error is printed.
            QVERIFY2(expectedError.isEmpty(), qPrintable(expectedError));
            QCOMPARE(probes.size(), expected.size());
            for (qsizetype i = 0; i < probes.size(); ++i)
                QCOMPARE(outcome([&] { return probes[i]; }), expected[i]);
        } catch (const JsonTypeError& error) {
            QCOMPARE(error.message(), expectedError);
        }
    };
    // The serial reader runs first and then the parallel one, against the same expectations.
    check(false);
    check(true);
}

void TestJsonFields::repeatedTextsOfAListAreShared()
{
    // A hundred thousand clients name a handful of cities: each city is kept once, not once per client.
    static const char* const notes[] = {"Nairobi", "Mombasa", "Dar es Salaam", "Kampala", "Kigali"};
    // With 1000 records and five notes, each note occurs 200 times.
    const int count = 1000;
    QByteArray text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + QStringLiteral(R"({"id": %1, "name": "n%1", "note": "%2"})")
                                     .arg(i)
                                     .arg(QLatin1StringView(notes[i % 5]))
                                     .toUtf8();
    text += "]";
    JsonDocument document(text);
    simdjson::ondemand::array array;
    requireParsed(document.root().get_array().get(array));
    const QList<Probe> probes = JsonRecords::readArray<Probe>(array);
    QCOMPARE(probes.size(), count);
    for (int i = 5; i < count; ++i) {
        QCOMPARE(*probes[i].note, QLatin1StringView(notes[i % 5]));
        // Records 0 to 4 hold the first instance of each note, so every later record's note must
        // point at the same character data as the record i % 5.
        QCOMPARE(probes[i].note->constData(), probes[i % 5].note->constData());
        QCOMPARE(probes[i].name, QStringLiteral("n%1").arg(i));
    }
    // Names that never repeat are each their own.
    QVERIFY(probes[7].name.constData() != probes[8].name.constData());
}

QTEST_GUILESS_MAIN(TestJsonFields)
#include "tst_json_fields.moc"
