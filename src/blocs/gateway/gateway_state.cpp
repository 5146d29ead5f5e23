/*
 * Gives the gateway states equality and readable names. Devices count as equal when their JSON
 * forms match.
 */
#include "blocs/gateway/gateway_state.h"

#include <algorithm>

namespace {
// Devices have no equality of their own; states compare them by everything they carry.
bool sameDevice(const DeviceModel& a, const DeviceModel& b)
{
    return a.toJson() == b.toJson();
}
} // namespace

bool GatewayLoaded::operator==(const GatewayLoaded& other) const
{
    // Lists of different lengths are unequal; otherwise the devices are compared in pairs, in
    // order.
    return std::equal(devices.begin(), devices.end(), other.devices.begin(), other.devices.end(), sameDevice);
}

bool DeviceRegistered::operator==(const DeviceRegistered& other) const
{
    return sameDevice(device, other.device);
}

QString stateName(const GatewayState& state)
{
    // The array is indexed by the variant's alternative position, so its order must match
    // GatewayState's declaration.
    static const char* const names[] = {"GatewayInitial", "GatewayLoading",   "GatewayLoaded",
                                        "GatewayError",   "DeviceRegistered", "SmsSent"};
    return QString::fromLatin1(names[state.index()]);
}
