#pragma once

#include "blocs/gateway/gateway_state.h"
#include "core/cubit.h"
#include "repositories/gateway_repository.h"

#include <QJsonObject>
#include <QStringList>
#include <qcorotask.h>

// The state holder of the gateway screens: the device list and the changes to it. Every change is
// followed by a reload of the whole list. Status changes, deletions and sends are ignored while an
// operation is in progress (a second click does nothing).
class GatewayCubit : public Cubit<GatewayState>
{
    Q_OBJECT
public:
    explicit GatewayCubit(GatewayRepository repository, QObject* parent = nullptr);

    QCoro::Task<> loadDevices();
    // GatewayLoading, DeviceRegistered with the new device, then the reload.
    QCoro::Task<> registerDevice(QString name);
    QCoro::Task<> updateDeviceStatus(qint64 deviceId, bool isActive);
    QCoro::Task<> deleteDevice(qint64 deviceId);
    // GatewayLoading, SmsSent, then a reload that is not waited for.
    QCoro::Task<> sendSms(qint64 deviceId, QString message, QStringList recipients);
    // One page of the device's log; leaves the state alone and lets failures pass to the caller.
    QCoro::Task<QList<DeviceMessage>> getDeviceMessages(qint64 deviceId, int page);

    bool isLoading() const { return std::holds_alternative<GatewayLoading>(state()); }

private:
    void fail(const QString& operation, std::exception_ptr error);

    GatewayRepository m_repository;
};
