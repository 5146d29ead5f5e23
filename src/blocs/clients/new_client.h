#pragma once

#include "blocs/clients/client_details.h"

#include <QList>

// What the add-client dialog returns: the details and the campaigns to put the new client into, in the
// order they were chosen (possibly none).
struct NewClient
{
    ClientDetails details;
    QList<qint64> campaignIds;

    bool operator==(const NewClient&) const = default;
};
