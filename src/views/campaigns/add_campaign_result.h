#pragma once

#include <QList>
#include <QString>

// What an add-campaign dialog returns: the name as typed and the chosen member ids in selection order
// (clients for a business; for an administrator the chosen customers, which the service also takes as
// "client_ids").
struct AddCampaignResult
{
    QString name;
    QList<qint64> memberIds;

    bool operator==(const AddCampaignResult&) const = default;
};
