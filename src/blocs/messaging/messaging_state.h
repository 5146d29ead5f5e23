#pragma once

#include "models/device_model.h"
#include "models/sms_model.h"

#include <QList>
#include <QString>

#include <optional>

// What the messaging screen shows: the account's devices, the one chosen for sending and for the history,
// the history's first page, and the sending flags. One struct for every moment; copyWith makes the next.
struct MessagingState
{
    // The fields a copy changes; a field left out keeps its value, except error (see copyWith).
    struct Changes
    {
        std::optional<QList<DeviceModel>> devices = std::nullopt;
        std::optional<qint64> selectedDeviceId = std::nullopt;
        std::optional<QList<SmsModel>> messages = std::nullopt;
        std::optional<bool> isLoadingDevices = std::nullopt;
        std::optional<bool> isLoadingHistory = std::nullopt;
        std::optional<bool> isSending = std::nullopt;
        std::optional<bool> sendSuccess = std::nullopt;
        std::optional<QString> error = std::nullopt;
    };

    QList<DeviceModel> devices;             // every device of the account, in the service's order
    std::optional<qint64> selectedDeviceId; // none until the devices arrive; never unset afterwards
    QList<SmsModel> messages;               // the selected device's history (first page)
    bool isLoadingDevices = false;
    bool isLoadingHistory = false;
    bool isSending = false;
    bool sendSuccess = false;     // the last send succeeded and nobody acknowledged it yet
    std::optional<QString> error; // an error not shown yet

    // A copy with the given changes. error takes the given value or becomes absent: any change clears a
    // pending error unless it sets one. An absent selectedDeviceId keeps the current one.
    MessagingState copyWith(Changes changes) const;

    // All eight fields equal (devices and messages by everything they carry).
    bool operator==(const MessagingState& other) const;
};
