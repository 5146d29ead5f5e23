#pragma once

#include <QList>

// How a sending job paces itself: at most `batchSize` recipients, then `pauseMs` of rest; a recipient
// whose request got no definite answer is tried again after retryBaseMs, doubling with each try, up to
// maxTries requests in all.
struct SendJobPacing
{
    int batchSize = 50;
    int pauseMs = 0;
    int retryBaseMs = 5000;
    int maxRetryMs = 5 * 60 * 1000;
    int maxTries = 4;

    int retryDelayMs(int tries) const
    {
        qint64 delay = retryBaseMs;
        for (int i = 1; i < tries && delay < maxRetryMs; ++i)
            delay *= 2;
        return int(qMin<qint64>(delay, maxRetryMs));
    }
};
