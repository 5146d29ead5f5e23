#pragma once

#include "models/client_filter.h"

#include <QJsonArray>
#include <QList>
#include <QString>

// A saved search: a name and the rule it applies to whatever list is loaded.
struct ClientSegment
{
    QString name;
    ClientFilter rule;

    QJsonObject toJson() const;
    // Entries without a name are skipped; the order is kept.
    static QList<ClientSegment> listFromJson(const QJsonArray& array);
    static QJsonArray listToJson(const QList<ClientSegment>& segments);

    bool operator==(const ClientSegment&) const = default;
};
