#pragma once

#include "models/campaign.h"

#include <QList>
#include <QString>

// The shown clients on their way into a campaign.
struct AudienceState
{
    QList<Campaign> campaigns; // the campaigns to add to, once read
    bool busy = false;         // a request is out
    QString progress;          // what is being done, while busy
    QString summary;           // what the last operation did, once it succeeded
    QString error;             // why the last operation failed
    bool operator==(const AudienceState&) const = default;
};
