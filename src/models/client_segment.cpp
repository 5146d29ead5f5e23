/*
 * Converts lists of saved segments to and from JSON arrays, one object per segment holding its
 * name and its rule.
 */
#include "models/client_segment.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

QJsonObject ClientSegment::toJson() const
{
    return QJsonObject{{"name"_L1, name}, {"rule"_L1, rule.toJson()}};
}

QList<ClientSegment> ClientSegment::listFromJson(const QJsonArray& array)
{
    QList<ClientSegment> segments;
    for (const QJsonValue& entry : array) {
        const QJsonObject json = entry.toObject();
        // The name is trimmed, so "  " counts as no name and the entry is dropped. A non-object
        // entry reads as an empty object and is dropped as well.
        const QString name = json.value("name"_L1).toString().trimmed();
        if (name.isEmpty())
            continue;
        segments.append({name, ClientFilter::fromJson(json.value("rule"_L1).toObject())});
    }
    return segments;
}

QJsonArray ClientSegment::listToJson(const QList<ClientSegment>& segments)
{
    QJsonArray array;
    for (const ClientSegment& segment : segments)
        array.append(segment.toJson());
    return array;
}
