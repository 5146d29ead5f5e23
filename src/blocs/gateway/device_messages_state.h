#pragma once

#include "models/device_message.h"

#include <QList>
#include <QString>

// A device's message log as far as it has been read.
struct DeviceMessagesState
{
    QList<DeviceMessage> messages; // every page read so far, in arrival order
    int nextPage = 1;              // the page the next load asks for
    bool loading = false;          // a page is being read
    bool hasMore = true;           // the last page was full, so there may be more
    QString error;                 // the last failed page's error text; empty after a success

    bool operator==(const DeviceMessagesState&) const = default;
};
