#include "core/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// One JSON string literal, written by the JSON writer itself (escapes included).
QByteArray stringLiteral(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2); // without the surrounding [ ]
}
} // namespace

QByteArray OrderedJson::textObject(const QList<QPair<QString, QString>>& members)
{
    QByteArray out = "{";
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i > 0)
            out += ',';
        out += stringLiteral(members[i].first);
        out += ':';
        out += stringLiteral(members[i].second);
    }
    out += '}';
    return out;
}
