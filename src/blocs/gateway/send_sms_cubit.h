#pragma once

#include "blocs/gateway/send_sms_state.h"
#include "core/action_result.h"
#include "core/cubit.h"
#include "repositories/gateway_repository.h"

#include <QString>
#include <qcorotask.h>

// The state holder of the client SMS dialog: the enabled devices to send through, and one send to one
// phone number. Owned by the dialog; nothing is kept between openings.
class SendSmsCubit : public Cubit<SendSmsState>
{
    Q_OBJECT
public:
    explicit SendSmsCubit(GatewayRepository repository, QObject* parent = nullptr);

    // Keeps the devices whose enabled flag is set; a failure only ends the loading (no devices).
    QCoro::Task<> loadDevices();
    // One request for one recipient. Ignored while a send is in flight.
    QCoro::Task<ActionResult> send(qint64 deviceId, QString message, QString phoneNumber);

private:
    GatewayRepository m_repository;
};
