/*
 * Builds each next messaging state from the current one, and compares states field by field, the
 * record lists through their JSON form.
 */
#include "blocs/messaging/messaging_state.h"

#include <algorithm>

namespace {
// The records have no equality of their own; the state compares them by everything they carry.
template <typename Record> bool sameRecords(const QList<Record>& a, const QList<Record>& b)
{
    // Lists of different lengths are unequal, because the four-iterator std::equal checks both
    // ends.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Record& x, const Record& y) { return x.toJson() == y.toJson(); });
}
} // namespace

MessagingState MessagingState::copyWith(Changes changes) const
{
    MessagingState next = *this;
    if (changes.devices)
        next.devices = std::move(*changes.devices);
    if (changes.selectedDeviceId)
        next.selectedDeviceId = changes.selectedDeviceId;
    if (changes.messages)
        next.messages = std::move(*changes.messages);
    if (changes.isLoadingDevices)
        next.isLoadingDevices = *changes.isLoadingDevices;
    if (changes.isLoadingHistory)
        next.isLoadingHistory = *changes.isLoadingHistory;
    if (changes.isSending)
        next.isSending = *changes.isSending;
    if (changes.sendSuccess)
        next.sendSuccess = *changes.sendSuccess;
    // Moved without a check. Example: for a state holding error "x", copyWith({.isSending = true})
    // returns a state with no error.
    next.error = std::move(changes.error);
    return next;
}

bool MessagingState::operator==(const MessagingState& other) const
{
    // The scalar fields are compared first, so the records are turned into JSON only when
    // everything else is equal.
    return selectedDeviceId == other.selectedDeviceId && isLoadingDevices == other.isLoadingDevices &&
           isLoadingHistory == other.isLoadingHistory && isSending == other.isSending &&
           sendSuccess == other.sendSuccess && error == other.error && sameRecords(devices, other.devices) &&
           sameRecords(messages, other.messages);
}
