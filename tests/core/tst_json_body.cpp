// Request bodies as written: members in the order they were inserted at every depth, each kind of value as
// the JSON writer writes it, valid JSON.
#include "core/json_body.h"

#include <QJsonDocument>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

using Build = std::function<JsonBody()>;
// Registering Build as a metatype lets a std::function that builds a body be a QTest data column.
Q_DECLARE_METATYPE(Build)

class TestJsonBody : public QObject
{
    Q_OBJECT

private slots:
    void written_data();
    void written();
};

void TestJsonBody::written_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QByteArray>("json");

    // Each row pairs a builder with the exact bytes toJson must produce; written() also re-parses
    // them.
    const auto row = [](const char* name, Build build, const QByteArray& json) {
        QTest::newRow(name) << build << json;
    };
    row(
        "empty object", [] { return JsonBody::object(); }, "{}");
    row(
        "empty array", [] { return JsonBody::array(); }, "[]");
    row(
        "keys in insertion order, not sorted",
        [] {
            // "z" is inserted before "a" and "m", so sorted output would start with "a"; the
            // expected text keeps z, a, m.
            JsonBody body = JsonBody::object({{u"z"_s, 1}});
            body.insert(u"a"_s, 2).insert(u"m"_s, 3);
            return body;
        },
        R"({"z":1,"a":2,"m":3})");
    row(
        "every kind of value",
        [] {
            // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so the exact
            // digits show the integer is written without passing through a double. 5.0 is written
            // as 5, and a default JsonBody is written as null.
            return JsonBody::object({{u"text"_s, u"t"_s},
                                     {u"int"_s, -3},
                                     {u"int64"_s, qint64(9007199254740993)},
                                     {u"fraction"_s, 7.5},
                                     {u"whole double"_s, 5.0},
                                     {u"true"_s, true},
                                     {u"false"_s, false},
                                     {u"null"_s, nullptr},
                                     {u"default"_s, JsonBody()}});
        },
        R"({"text":"t","int":-3,"int64":9007199254740993,"fraction":7.5,"whole double":5,"true":true,)"
        R"("false":false,"null":null,"default":null})");
    row(
        "nested objects keep their order",
        [] {
            // inner appears twice, as a member and as an array element, and keeps the same y, b
            // and k, c order in both places.
            JsonBody inner =
                JsonBody::object({{u"y"_s, 1}, {u"b"_s, JsonBody::object({{u"k"_s, 2}, {u"c"_s, 3}})}});
            return JsonBody::object({{u"outer"_s, inner}, {u"after"_s, JsonBody::array({inner, 4})}});
        },
        R"({"outer":{"y":1,"b":{"k":2,"c":3}},"after":[{"y":1,"b":{"k":2,"c":3}},4]})");
    row(
        "arrays of numbers and texts",
        [] {
            return JsonBody::object({{u"ids"_s, JsonBody::array(QList<qint64>{3, 1, 2})},
                                     {u"to"_s, JsonBody::array(QStringList{u"b"_s, u"a"_s})}});
        },
        R"({"ids":[3,1,2],"to":["b","a"]})");
    row(
        "a key not given is left out",
        [] {
            JsonBody body = JsonBody::object();
            // An optional holding an empty text counts as given and is written as ""; an empty
            // optional leaves its key out entirely.
            body.insertIfGiven(u"given"_s, std::optional<QString>(u""_s));
            body.insertIfGiven(u"absent"_s, std::optional<QString>());
            return body;
        },
        R"({"given":""})");
    row(
        "keys and texts escaped",
        [] {
            return JsonBody::object({{u"k\"ey"_s, u"a\\b\n\x01</script>"_s}, {u"é"_s, u"😀"_s}});
        },
        "{\"k\\\"ey\":\"a\\\\b\\n\\u0001</script>\",\"\xc3\xa9\":\"\xf0\x9f\x98\x80\"}");
}

void TestJsonBody::written()
{
    QFETCH(Build, build);
    QFETCH(QByteArray, json);
    const JsonBody body = build();
    // The exact bytes are compared first; parsing them again with QJsonDocument then confirms they
    // are valid JSON.
    QCOMPARE(body.toJson(), json);
    QJsonParseError error{};
    QJsonDocument::fromJson(body.toJson(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
}

QTEST_GUILESS_MAIN(TestJsonBody)
#include "tst_json_body.moc"
