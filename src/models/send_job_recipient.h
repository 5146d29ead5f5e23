#pragma once

#include <QDateTime>
#include <QString>

// What became of one recipient of a sending job. "Sending" is written before the request goes out; a
// job found with it after the app ended cannot know the outcome: the recipient becomes "unknown" and is
// never sent again unless the user asks for it.
enum class SendJobRecipientState
{
    Queued,
    Sending,
    Sent,
    Failed,
    Unknown,
};

// One recipient of a sending job: the number, the exact text it gets and the device that sends it.
struct SendJobRecipient
{
    QString number;
    QString text;
    qint64 deviceId = 0;
    SendJobRecipientState state = SendJobRecipientState::Queued;
    QString reason;            // why it failed (the service's words), or why it waits
    int tries = 0;             // requests that did not give a definite answer
    QDateTime requestedAt;     // the last request's start (UTC)
    bool missingValue = false; // a placeholder had no value and got the fallback
    QDateTime notBefore;       // a retry waits until then (not kept in the journal)
};

// "queued", "sending", "sent", "failed", "unknown": the journal's words and the report's.
QString sendJobStateName(SendJobRecipientState state);
SendJobRecipientState sendJobStateFromName(const QString& name);
