#include "blocs/gateway/send_sms_state.h"

#include <algorithm>

bool SendSmsState::operator==(const SendSmsState& other) const
{
    // Devices have no equality of their own; compared by everything they carry.
    return loadingDevices == other.loadingDevices && sending == other.sending &&
           std::equal(devices.begin(), devices.end(), other.devices.begin(), other.devices.end(),
                      [](const DeviceModel& a, const DeviceModel& b) { return a.toJson() == b.toJson(); });
}
