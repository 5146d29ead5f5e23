#pragma once

#include <QDateTime>
#include <QString>

// How long ago a device was last seen, in whole units: "Just now" under a minute (or for a time in the
// future), then "5m ago" up to 59 minutes, "23h ago" up to 23 hours, and "2d ago" from 24 hours on.
// now is the local clock unless a caller (a test) gives another instant.
QString formatLastSeen(const QDateTime& lastSeen, const QDateTime& now = QDateTime::currentDateTime());
