#pragma once

#include "models/device_model.h"

#include <QList>
#include <QString>

#include <variant>

// Created; nothing requested yet.
struct GatewayInitial
{
    bool operator==(const GatewayInitial&) const = default;
};

// An operation is in progress.
struct GatewayLoading
{
    bool operator==(const GatewayLoading&) const = default;
};

// The device list is known, in the service's order.
struct GatewayLoaded
{
    QList<DeviceModel> devices;
    bool operator==(const GatewayLoaded& other) const;
};

// The last operation failed; message is the error's text form.
struct GatewayError
{
    QString message;
    bool operator==(const GatewayError&) const = default;
};

// A registration succeeded; the new device carries its API key. Followed at once by the reload.
struct DeviceRegistered
{
    DeviceModel device;
    bool operator==(const DeviceRegistered& other) const;
};

// A send through the state holder succeeded. Followed at once by the reload.
struct SmsSent
{
    bool operator==(const SmsSent&) const = default;
};

using GatewayState =
    std::variant<GatewayInitial, GatewayLoading, GatewayLoaded, GatewayError, DeviceRegistered, SmsSent>;

// The state's type name, for diagnostics and tests ("GatewayLoaded").
QString stateName(const GatewayState& state);
