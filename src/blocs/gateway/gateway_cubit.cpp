/*
 * Drives the gateway device list through a single published state. Each operation publishes
 * GatewayLoading and calls the repository. On success it publishes a result state and reloads the
 * list; any exception is logged and published as GatewayError through fail. Every method checks a
 * guarded pointer to itself after each wait, since the holder can be destroyed while a request is
 * in flight.
 */
#include "blocs/gateway/gateway_cubit.h"

#include "core/error_text.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcGateway, "tavri.gateway", QtWarningMsg)

GatewayCubit::GatewayCubit(GatewayRepository repository, QObject* parent)
    : Cubit<GatewayState>(GatewayInitial{}, parent), m_repository(repository)
{
}

// operation names the step in the log, and the published error carries only the text.
void GatewayCubit::fail(const QString& operation, std::exception_ptr error)
{
    const QString text = errorText(error);
    qCWarning(lcGateway).noquote() << operation << "failed:" << text;
    publish(GatewayError{text});
}

QCoro::Task<> GatewayCubit::loadDevices()
{
    QPointer<GatewayCubit> self(this);
    // The repository is copied into the coroutine, so the request does not use a member of a
    // holder destroyed during the wait.
    const GatewayRepository repository = m_repository;
    // Unlike the other changes, a load is not refused while an operation is in progress.
    publish(GatewayLoading{});
    try {
        QList<DeviceModel> devices = co_await repository.getDevices();
        if (!self)
            co_return;
        publish(GatewayLoaded{std::move(devices)});
    } catch (...) {
        if (self)
            fail(QStringLiteral("Loading the devices"), std::current_exception());
    }
}

QCoro::Task<> GatewayCubit::registerDevice(QString name)
{
    QPointer<GatewayCubit> self(this);
    const GatewayRepository repository = m_repository;
    publish(GatewayLoading{});
    try {
        DeviceModel device = co_await repository.registerDevice(name);
        if (!self)
            co_return;
        publish(DeviceRegistered{std::move(device)});
    } catch (...) {
        if (self)
            fail(QStringLiteral("Registering a device"), std::current_exception());
        co_return;
    }
    // The reload publishes GatewayLoading and then the new list, so DeviceRegistered stays current
    // only until the reload begins.
    co_await loadDevices();
}

QCoro::Task<> GatewayCubit::updateDeviceStatus(qint64 deviceId, bool isActive)
{
    if (isLoading())
        co_return;
    QPointer<GatewayCubit> self(this);
    const GatewayRepository repository = m_repository;
    publish(GatewayLoading{});
    try {
        co_await repository.updateDeviceStatus(deviceId, isActive);
    } catch (...) {
        if (self)
            fail(QStringLiteral("Changing a device's status"), std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    co_await loadDevices();
}

QCoro::Task<> GatewayCubit::deleteDevice(qint64 deviceId)
{
    if (isLoading())
        co_return;
    QPointer<GatewayCubit> self(this);
    const GatewayRepository repository = m_repository;
    publish(GatewayLoading{});
    try {
        co_await repository.deleteDevice(deviceId);
    } catch (...) {
        if (self)
            fail(QStringLiteral("Deleting a device"), std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    co_await loadDevices();
}

QCoro::Task<> GatewayCubit::sendSms(qint64 deviceId, QString message, QStringList recipients)
{
    if (isLoading())
        co_return;
    QPointer<GatewayCubit> self(this);
    const GatewayRepository repository = m_repository;
    publish(GatewayLoading{});
    try {
        co_await repository.sendSms(deviceId, message, recipients);
    } catch (...) {
        if (self)
            fail(QStringLiteral("Sending an SMS"), std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    // SmsSent is published before the reload starts, so listeners see it just ahead of the
    // reload's GatewayLoading.
    publish(SmsSent{});
    // Not waited for: the sender learns of the success at once, the list follows.
    loadDevices();
}

QCoro::Task<QList<DeviceMessage>> GatewayCubit::getDeviceMessages(qint64 deviceId, int page)
{
    const GatewayRepository repository = m_repository;
    // No self check is needed here, because nothing is published and a failed request reaches the
    // caller as an exception.
    co_return co_await repository.getDeviceMessages(deviceId, page);
}
