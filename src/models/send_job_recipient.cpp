/*
 * Converts recipient states to the words the journal and report use, and back again.
 */
#include "models/send_job_recipient.h"

QString sendJobStateName(SendJobRecipientState state)
{
    switch (state) {
    case SendJobRecipientState::Queued:
        return QStringLiteral("queued");
    case SendJobRecipientState::Sending:
        return QStringLiteral("sending");
    case SendJobRecipientState::Sent:
        return QStringLiteral("sent");
    case SendJobRecipientState::Failed:
        return QStringLiteral("failed");
    case SendJobRecipientState::Unknown:
        return QStringLiteral("unknown");
    }
    // Reached only for a value outside the five enumerators, which is named like Unknown.
    return QStringLiteral("unknown");
}

SendJobRecipientState sendJobStateFromName(const QString& name)
{
    if (name == QLatin1String("queued"))
        return SendJobRecipientState::Queued;
    if (name == QLatin1String("sending"))
        return SendJobRecipientState::Sending;
    if (name == QLatin1String("sent"))
        return SendJobRecipientState::Sent;
    if (name == QLatin1String("failed"))
        return SendJobRecipientState::Failed;
    // Matching is exact and case-sensitive, so "unknown", "Sent" or an empty name all give
    // Unknown; each word from sendJobStateName maps back to its own state.
    return SendJobRecipientState::Unknown;
}
