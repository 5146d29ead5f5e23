#pragma once

#include "blocs/auth/password_reset_state.h"
#include "core/action_result.h"
#include "core/cubit.h"

#include <qcorotask.h>

#include <functional>

class AuthRepository;

// A forgotten password in two steps: have a code e-mailed for an address, then send the code with a new
// password. Each step checks its fields first (in order, stopping at the first fault) and keeps the
// failure's text in the state; there is no way back to step 1 and no resending.
class PasswordResetCubit : public Cubit<PasswordResetState>
{
    Q_OBJECT
public:
    static constexpr int kMinPasswordLength = 6;

    explicit PasswordResetCubit(AuthRepository& auth, QObject* parent = nullptr);

    // Step 1: asks the service to e-mail a code; success moves to step 2. Ignored while busy.
    QCoro::Task<ActionResult> sendCode(QString email);
    // Step 2: resets the password of the step-1 address with the code (sent as typed; the service
    // judges it). Ignored while busy.
    QCoro::Task<ActionResult> resetPassword(QString code, QString newPassword);

private:
    // Marks the state busy, then sends the request (made by `send`) and records its outcome.
    QCoro::Task<ActionResult> run(std::function<QCoro::Task<>()> send, int stepAfterSuccess);
    ActionResult refuse(const QString& message);

    AuthRepository& m_auth;
    QString m_email; // the address of step 1
};
