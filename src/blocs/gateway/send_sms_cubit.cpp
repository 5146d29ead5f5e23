/*
 * Serves the client SMS dialog. loadDevices reads the devices and keeps the enabled ones, and send
 * issues one request for one number while a sending flag blocks repeats. Each method checks a
 * guarded pointer to itself after waiting, because the holder may be destroyed mid-request.
 */
#include "blocs/gateway/send_sms_cubit.h"

#include "core/error_text.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSendSms, "tavri.gateway.sendsms", QtWarningMsg)

SendSmsCubit::SendSmsCubit(GatewayRepository repository, QObject* parent)
    : Cubit<SendSmsState>(SendSmsState{}, parent), m_repository(repository)
{
}

QCoro::Task<> SendSmsCubit::loadDevices()
{
    QPointer<SendSmsCubit> self(this);
    const GatewayRepository repository = m_repository;
    QList<DeviceModel> enabled;
    try {
        const QList<DeviceModel> devices = co_await repository.getDevices();
        if (!self)
            co_return;
        for (const DeviceModel& device : devices) {
            if (device.isActive)
                enabled.append(device);
        }
    } catch (...) {
        // On failure enabled stays empty, so the publish below ends the loading with no devices.
        if (!self)
            co_return;
        qCWarning(lcSendSms).noquote()
            << "Loading the devices failed:" << errorText(std::current_exception());
    }
    SendSmsState next = state();
    next.loadingDevices = false;
    next.devices = std::move(enabled);
    publish(next);
}

QCoro::Task<ActionResult> SendSmsCubit::send(qint64 deviceId, QString message, QString phoneNumber)
{
    if (state().sending)
        co_return ActionResult::ignored();
    QPointer<SendSmsCubit> self(this);
    const GatewayRepository repository = m_repository;
    SendSmsState busy = state();
    busy.sending = true;
    publish(busy);
    const QStringList recipients{phoneNumber};
    ActionResult result;
    try {
        co_await repository.sendSms(deviceId, message, recipients);
    } catch (...) {
        // The failure is returned rather than published, since the state only tracks whether a
        // send is running.
        result = ActionResult::failure(errorText(std::current_exception()));
        qCWarning(lcSendSms).noquote() << "Sending an SMS failed:" << result.error;
    }
    // The result still reaches the caller when the holder is gone, but no state is published.
    if (!self)
        co_return result;
    SendSmsState idle = state();
    idle.sending = false;
    publish(idle);
    co_return result;
}
