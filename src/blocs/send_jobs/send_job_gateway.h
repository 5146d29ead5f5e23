#pragma once

#include "models/device_message.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcorotask.h>

// What a sending job needs of the service: one send through a device, and a device's message log page by
// page (newest first) to find out whether a request without an answer was carried out. send() fails as
// GatewayRepository::sendSmsForJob does.
class SendJobGateway
{
public:
    virtual ~SendJobGateway() = default;
    virtual QCoro::Task<> send(qint64 deviceId, QString text, QStringList numbers) = 0;
    virtual QCoro::Task<QList<DeviceMessage>> messages(qint64 deviceId, int page) = 0;
};
