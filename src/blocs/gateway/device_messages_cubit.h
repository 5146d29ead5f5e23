#pragma once

#include "blocs/gateway/device_messages_state.h"
#include "core/action_result.h"
#include "core/cubit.h"

#include <QPointer>
#include <qcorotask.h>

class GatewayCubit;

// The state holder of a device's message log: reads it page by page through the gateway screen's state
// holder. A failed page leaves the page number and the more-pages flag as they were, so it is asked for
// again by the next load.
class DeviceMessagesCubit : public Cubit<DeviceMessagesState>
{
    Q_OBJECT
public:
    DeviceMessagesCubit(GatewayCubit& gateway, qint64 deviceId, QObject* parent = nullptr);

    // Reads the next page and appends it; ignored while a page is being read (or when the gateway's state
    // holder is gone).
    QCoro::Task<ActionResult> loadNextPage();

private:
    QPointer<GatewayCubit> m_gateway;
    qint64 m_deviceId;
};
