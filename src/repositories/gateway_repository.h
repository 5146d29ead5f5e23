#pragma once

#include "models/device_message.h"
#include "models/device_model.h"
#include "models/sms_model.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <qcorotask.h>

class ServiceClient;

// The service's gateway device endpoints: list, register, enable or disable and delete devices, read a
// device's message log page by page, and send an SMS through a device. Holds only the session's service
// client, so screens and dialogs make their own copies freely.
class GatewayRepository
{
public:
    // Messages are read in pages of this many.
    static constexpr int kMessagesPerPage = 20;

    explicit GatewayRepository(ServiceClient& service) : m_service(&service) {}

    // GET "v1/gateway/devices"; the raw body must be a JSON array of device objects.
    QCoro::Task<QList<DeviceModel>> getDevices() const;
    // The new device, with its API key.
    QCoro::Task<DeviceModel> registerDevice(QString name) const;
    QCoro::Task<> updateDeviceStatus(qint64 deviceId, bool isActive) const;
    QCoro::Task<> deleteDevice(qint64 deviceId) const;
    // One page (from 1) of the device's log: the raw body must be a JSON object; its "data" array (null or
    // missing: none) is read as messages, in the service's order.
    QCoro::Task<QList<DeviceMessage>> getDeviceMessages(qint64 deviceId, int page) const;
    // The same page read as SMS records for the messaging history: here "data" must be an array (a missing
    // or null one fails), and each element is read as an SmsModel.
    QCoro::Task<QList<SmsModel>> getSmsHistory(qint64 deviceId, int page) const;
    // One request for all recipients, in the order given.
    QCoro::Task<> sendSms(qint64 deviceId, QString message, QStringList recipients) const;
    // The same request for a sending job, which must know what became of it: an answer with an error
    // status fails as SendRefusal (its status and the usual message); no complete answer (time-out,
    // connection lost) fails as TimeoutError or PlainError, a success with a broken body as
    // JsonDecodeError. No time-out event is fired.
    QCoro::Task<> sendSmsForJob(qint64 deviceId, QString message, QStringList recipients) const;

private:
    ServiceClient* m_service;
};
