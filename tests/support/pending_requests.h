#pragma once

#include "repositories/http_transfer.h"

#include <QCoreApplication>

// Ends the requests still waiting for an answer and lets whoever waits on them finish, so that no coroutine
// is left suspended (and its frame unreachable) when a test's objects go away.
inline void endPendingRequests()
{
    for (int round = 0; round < 20; ++round) {
        const int aborted = HttpTransfer::abortAll();
        QCoreApplication::processEvents();
        if (aborted == 0)
            return;
    }
}
