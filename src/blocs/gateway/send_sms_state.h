#pragma once

#include "models/device_model.h"

#include <QList>

// The client SMS dialog's devices and its send. Starts loading; a failed load ends with no devices.
struct SendSmsState
{
    bool loadingDevices = true;
    QList<DeviceModel> devices; // the enabled devices, in the service's order
    bool sending = false;
    bool operator==(const SendSmsState& other) const;
};
