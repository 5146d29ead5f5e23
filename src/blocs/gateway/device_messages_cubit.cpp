/*
 * Loads a device's message log one page at a time. loadNextPage marks the state as loading and
 * asks the gateway's state holder for the page numbered nextPage. On success it appends the page
 * and advances the page number; on failure it records the error text.
 */
#include "blocs/gateway/device_messages_cubit.h"

#include "blocs/gateway/gateway_cubit.h"
#include "core/error_text.h"
#include "repositories/gateway_repository.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMessages, "tavri.gateway.messages", QtWarningMsg)

DeviceMessagesCubit::DeviceMessagesCubit(GatewayCubit& gateway, qint64 deviceId, QObject* parent)
    : Cubit(DeviceMessagesState{}, parent), m_gateway(&gateway), m_deviceId(deviceId)
{
}

QCoro::Task<ActionResult> DeviceMessagesCubit::loadNextPage()
{
    // A second call during a load, or a call after the gateway holder is destroyed, returns
    // ignored without sending a request.
    if (state().loading || !m_gateway)
        co_return ActionResult::ignored();
    QPointer<DeviceMessagesCubit> self(this);
    QPointer<GatewayCubit> gateway = m_gateway;
    DeviceMessagesState loading = state();
    loading.loading = true;
    publish(loading);
    try {
        QList<DeviceMessage> page = co_await gateway->getDeviceMessages(m_deviceId, state().nextPage);
        // The holder was destroyed while waiting, so nothing is published.
        if (!self)
            co_return ActionResult::success();
        DeviceMessagesState loaded = state();
        // A full page (kMessagesPerPage rows or more) means more may follow, and a shorter one
        // ends the log.
        loaded.hasMore = page.size() >= GatewayRepository::kMessagesPerPage;
        loaded.messages.append(std::move(page));
        ++loaded.nextPage;
        loaded.loading = false;
        loaded.error.clear();
        publish(std::move(loaded));
        co_return ActionResult::success();
    } catch (...) {
        const QString text = errorText(std::current_exception());
        qCWarning(lcMessages).noquote() << "Error loading messages:" << text;
        if (self) {
            DeviceMessagesState failed = state();
            failed.loading = false;
            failed.error = text;
            publish(std::move(failed));
        }
        co_return ActionResult::failure(text);
    }
}
