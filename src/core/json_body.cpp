/*
 * Builds request bodies as a tree of JsonBody nodes and writes them out as compact JSON. Objects
 * and arrays keep their children in one vector of key/value pairs, in insertion order. write()
 * walks the tree recursively, and every scalar and every object key goes through writeScalar, so
 * Qt's JSON writer does all the escaping.
 */
#include "core/json_body.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// One text, number, boolean or null, written by the JSON writer itself (escapes included).
void writeScalar(QByteArray& out, const QJsonValue& value)
{
    // QJsonDocument writes only arrays and objects, so the value is wrapped in a one-element
    // array; compact output has no spaces, so the first and last bytes are the brackets, e.g. the
    // text a"b gives ["a\"b"] and leaves "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    out.append(array.constData() + 1, array.size() - 2); // without the surrounding [ ]
}
} // namespace

JsonBody JsonBody::object(std::initializer_list<Member> members)
{
    JsonBody body;
    body.m_kind = Kind::Object;
    body.m_children.assign(members.begin(), members.end());
    return body;
}

JsonBody JsonBody::array(std::initializer_list<JsonBody> elements)
{
    JsonBody body;
    body.m_kind = Kind::Array;
    for (const JsonBody& element : elements)
        body.append(element);
    return body;
}

JsonBody JsonBody::array(const QList<qint64>& numbers)
{
    // Starts from an empty array node so that append's assertion on the kind holds.
    JsonBody body = array();
    for (const qint64 number : numbers)
        body.append(number);
    return body;
}

JsonBody JsonBody::array(const QStringList& texts)
{
    JsonBody body = array();
    for (const QString& text : texts)
        body.append(text);
    return body;
}

JsonBody& JsonBody::insert(const QString& key, JsonBody value)
{
    Q_ASSERT(m_kind == Kind::Object);
    m_children.emplace_back(key, std::move(value));
    return *this;
}

JsonBody& JsonBody::append(JsonBody value)
{
    Q_ASSERT(m_kind == Kind::Array);
    m_children.emplace_back(QString(), std::move(value));
    return *this;
}

QByteArray JsonBody::toJson() const
{
    QByteArray out;
    write(out);
    return out;
}

void JsonBody::write(QByteArray& out) const
{
    switch (m_kind) {
    case Kind::Scalar:
        writeScalar(out, m_scalar);
        return;
    case Kind::Array:
    case Kind::Object: {
        const bool object = m_kind == Kind::Object;
        out += object ? '{' : '[';
        // Children are separated by commas, and object keys are written as JSON strings, e.g.
        // members a=1 and b=[] give {"a":1,"b":[]}.
        for (std::size_t i = 0; i < m_children.size(); ++i) {
            if (i > 0)
                out += ',';
            if (object) {
                writeScalar(out, QJsonValue(m_children[i].first));
                out += ':';
            }
            m_children[i].second.write(out);
        }
        out += object ? '}' : ']';
        return;
    }
    }
}
