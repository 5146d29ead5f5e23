/*
 * Writes compact JSON objects member by member, keeping keys in the given order, while each key
 * and value text comes from Qt's JSON writer so its escaping is Qt's. Duplicate keys are written
 * as given.
 */
#include "core/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// One JSON value, written by the JSON writer itself (escapes included).
QByteArray literal(const QJsonValue& value)
{
    // A bare value cannot form a QJsonDocument, so it is wrapped in a one-element array: the text
    // a"b becomes ["a\"b"], and mid strips the brackets.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2); // without the surrounding [ ]
}

QByteArray stringLiteral(const QString& text)
{
    return literal(QJsonValue(text));
}
} // namespace

QByteArray OrderedJson::textObject(const QList<QPair<QString, QString>>& members)
{
    QByteArray out = "{";
    for (qsizetype i = 0; i < members.size(); ++i) {
        // A comma goes before every member but the first; an empty list gives {}.
        if (i > 0)
            out += ',';
        out += stringLiteral(members[i].first);
        out += ':';
        out += stringLiteral(members[i].second);
    }
    out += '}';
    return out;
}

QByteArray OrderedJson::object(const QList<QPair<QString, QJsonValue>>& members)
{
    QByteArray out = "{";
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i > 0)
            out += ',';
        out += stringLiteral(members[i].first);
        out += ':';
        out += literal(members[i].second);
    }
    out += '}';
    return out;
}
