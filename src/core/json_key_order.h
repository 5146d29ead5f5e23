#pragma once

#include <QByteArray>
#include <QStringList>

// QJsonObject keeps its keys sorted; the service's validation messages must keep the order they were sent in.
// This reads the member names of one object of a JSON text in document order.
class JsonKeyOrder
{
public:
    // The keys of the object held by member `member` of the top-level object, in document order;
    // empty when the text is not such an object.
    static QStringList keysOfMember(const QByteArray& json, const QString& member);
};
