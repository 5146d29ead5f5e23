/*
 * Drives MessagingState through the gateway repository. Each coroutine publishes a busy flag,
 * waits for the repository, then publishes the result or the error text, which is also logged.
 * Every publish goes through copyWith, so each step also clears any pending error it does not set
 * itself. After each wait a QPointer to the cubit is checked, and nothing is published once the
 * cubit is gone.
 */
#include "blocs/messaging/messaging_cubit.h"

#include "core/error_text.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcMessaging, "tavri.messaging", QtWarningMsg)

MessagingCubit::MessagingCubit(GatewayRepository repository, QObject* parent)
    : Cubit<MessagingState>(MessagingState{}, parent), m_repository(repository)
{
}

QCoro::Task<> MessagingCubit::loadDevices()
{
    QPointer<MessagingCubit> self(this);
    // A local copy, so the coroutine holds its own repository instead of reaching into the cubit
    // across the wait.
    const GatewayRepository repository = m_repository;
    publish(state().copyWith({.isLoadingDevices = true}));
    try {
        QList<DeviceModel> devices = co_await repository.getDevices();
        if (!self)
            co_return;
        MessagingState::Changes changes;
        // An empty list leaves the selection as it was, because an absent selectedDeviceId keeps
        // the current one. Otherwise the first device replaces any earlier choice.
        if (!devices.isEmpty())
            changes.selectedDeviceId = devices.first().id;
        changes.devices = std::move(devices);
        changes.isLoadingDevices = false;
        publish(state().copyWith(std::move(changes)));
    } catch (...) {
        if (!self)
            co_return;
        const QString text = errorText(std::current_exception());
        qCWarning(lcMessaging).noquote() << "Loading the devices failed:" << text;
        MessagingState::Changes changes;
        changes.isLoadingDevices = false;
        changes.error = text;
        publish(state().copyWith(std::move(changes)));
    }
}

void MessagingCubit::selectDevice(qint64 deviceId)
{
    publish(state().copyWith({.selectedDeviceId = deviceId}));
}

QCoro::Task<> MessagingCubit::sendSms(QString message, QStringList recipients)
{
    if (state().isSending)
        co_return; // the button is busy; a second press sends nothing
    const std::optional<qint64> deviceId = state().selectedDeviceId;
    if (!deviceId) {
        // Without a device the error is published but isSending is never set, so a later send is
        // not blocked.
        qCWarning(lcMessaging).noquote() << "Sending refused:" << kNoDeviceError;
        MessagingState::Changes changes;
        changes.error = kNoDeviceError;
        publish(state().copyWith(std::move(changes)));
        co_return;
    }
    QPointer<MessagingCubit> self(this);
    const GatewayRepository repository = m_repository;
    // isSending is raised before the wait, which makes a second press during the request return
    // early.
    publish(state().copyWith({.isSending = true, .sendSuccess = false}));
    try {
        co_await repository.sendSms(*deviceId, message, recipients);
        if (!self)
            co_return;
    } catch (...) {
        if (!self)
            co_return;
        const QString text = errorText(std::current_exception());
        qCWarning(lcMessaging).noquote() << "Sending an SMS failed:" << text;
        MessagingState::Changes changes;
        changes.isSending = false;
        changes.sendSuccess = false;
        changes.error = text;
        publish(state().copyWith(std::move(changes)));
        co_return;
    }
    publish(state().copyWith({.isSending = false, .sendSuccess = true}));
    // The history reload leaves sendSuccess set, since its changes do not name it.
    co_await loadMessageHistory();
}

QCoro::Task<> MessagingCubit::loadMessageHistory()
{
    // The device is read once here, and the history published belongs to it even if another device
    // is selected during the wait.
    const std::optional<qint64> deviceId = state().selectedDeviceId;
    if (!deviceId)
        co_return;
    QPointer<MessagingCubit> self(this);
    const GatewayRepository repository = m_repository;
    publish(state().copyWith({.isLoadingHistory = true}));
    try {
        QList<SmsModel> messages = co_await repository.getSmsHistory(*deviceId, kHistoryPage);
        if (!self)
            co_return;
        MessagingState::Changes changes;
        changes.messages = std::move(messages);
        changes.isLoadingHistory = false;
        publish(state().copyWith(std::move(changes)));
    } catch (...) {
        if (!self)
            co_return;
        const QString text = errorText(std::current_exception());
        qCWarning(lcMessaging).noquote() << "Loading the history failed:" << text;
        MessagingState::Changes changes;
        changes.isLoadingHistory = false;
        changes.error = text;
        publish(state().copyWith(std::move(changes)));
    }
}

void MessagingCubit::clearError()
{
    // With no changes, every field keeps its value and only error becomes absent.
    publish(state().copyWith({}));
}

void MessagingCubit::clearSuccess()
{
    publish(state().copyWith({.sendSuccess = false}));
}
