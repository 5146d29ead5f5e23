#pragma once

#include "core/platform/settings_preferences_store.h"
#include "models/client_segment.h"

#include <QList>
#include <QString>

class SessionScope;

// The saved client segments of one account of one service, in a file of their own beside the session's
// preferences (owner-only, written whole and read back; see SettingsPreferencesStore), so signing out,
// which clears the session's preferences, keeps them for the next sign-in.
class SegmentStore
{
public:
    explicit SegmentStore(const QString& fileName);
    // The file of an account's segments: …/Tavri/<the scope's preferences name>-segments-<account>.conf.
    static QString fileFor(const SessionScope& scope, qint64 accountId);

    // The segments in their saved order; an unreadable entry is skipped.
    QList<ClientSegment> load() const;
    // False when the list could not be written (it stays in memory for this run).
    bool save(const QList<ClientSegment>& segments);

private:
    SettingsPreferencesStore m_file;
};
