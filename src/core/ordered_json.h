#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

// QJsonObject sorts its keys; a request body whose keys must go out in a given order is written here.
class OrderedJson
{
public:
    // A compact JSON object of text values, the keys in the order given.
    static QByteArray textObject(const QList<QPair<QString, QString>>& members);
    // A compact JSON object of any values (null included), the keys in the order given.
    static QByteArray object(const QList<QPair<QString, QJsonValue>>& members);
};
