#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// A request body: a JSON value whose objects keep their members in the order they were inserted, so that
// every body leaves with its keys in the order the service documents (QJsonObject sorts its keys). Holds
// texts, numbers, booleans, null, arrays and nested objects; written compact, as UTF-8.
class JsonBody
{
public:
    using Member = std::pair<QString, JsonBody>;

    // null
    JsonBody() = default;
    JsonBody(std::nullptr_t) {}
    JsonBody(bool value) : m_scalar(value) {}
    JsonBody(int value) : m_scalar(value) {}
    JsonBody(qint64 value) : m_scalar(value) {}
    JsonBody(double value) : m_scalar(value) {}
    JsonBody(const QString& text) : m_scalar(text) {}
    // A pointer would silently turn into a boolean: texts are given as QString.
    template <typename T> JsonBody(T*) = delete;

    // An object with these members, in this order.
    static JsonBody object(std::initializer_list<Member> members = {});
    // An array of these elements, in this order.
    static JsonBody array(std::initializer_list<JsonBody> elements = {});
    static JsonBody array(const QList<qint64>& numbers);
    static JsonBody array(const QStringList& texts);

    // Adds a member at the end of an object (a key given twice is written twice: give each key once).
    JsonBody& insert(const QString& key, JsonBody value);
    // Adds the member only when the value is given: a key that is not given is left out of the body.
    template <typename T> JsonBody& insertIfGiven(const QString& key, const std::optional<T>& value)
    {
        if (value)
            insert(key, JsonBody(*value));
        return *this;
    }
    // Adds an element at the end of an array.
    JsonBody& append(JsonBody value);

    bool isObject() const { return m_kind == Kind::Object; }
    bool isArray() const { return m_kind == Kind::Array; }

    // The compact JSON text, members in insertion order.
    QByteArray toJson() const;

private:
    enum class Kind
    {
        Scalar,
        Array,
        Object
    };

    void write(QByteArray& out) const;

    Kind m_kind = Kind::Scalar;
    QJsonValue m_scalar = QJsonValue(QJsonValue::Null);
    // Arrays: the elements with empty keys; objects: the members.
    std::vector<Member> m_children;
};
