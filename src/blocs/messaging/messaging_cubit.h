#pragma once

#include "blocs/messaging/messaging_state.h"
#include "core/cubit.h"
#include "repositories/gateway_repository.h"

#include <QString>
#include <QStringList>
#include <qcorotask.h>

// The state holder shared by the messaging screen's three tabs: the devices, the device chosen for the
// whole screen, its recent history and the sending flags. Never throws: failures become the state's error,
// which the visible sending tab shows once and acknowledges with clearError.
class MessagingCubit : public Cubit<MessagingState>
{
    Q_OBJECT
public:
    // The message text when nothing can be sent because no device is chosen.
    static inline const QString kNoDeviceError = QStringLiteral("Please select a device");
    // The history shows this page only.
    static constexpr int kHistoryPage = 1;

    explicit MessagingCubit(GatewayRepository repository, QObject* parent = nullptr);

    // Every device of the account; the first becomes the chosen one (none chosen when there are none).
    QCoro::Task<> loadDevices();
    // The device for sending and for the history; the history is not reloaded here.
    void selectDevice(qint64 deviceId);
    // One request for all recipients through the chosen device, then the history is reloaded. Ignored while
    // a send is in flight.
    QCoro::Task<> sendSms(QString message, QStringList recipients);
    // The first page of the chosen device's log; nothing without a chosen device.
    QCoro::Task<> loadMessageHistory();
    void clearError();
    void clearSuccess();

private:
    GatewayRepository m_repository;
};
