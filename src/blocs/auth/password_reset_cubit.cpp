/*
 * Runs the two-step password reset. Step 1 sends a code to the given email; after its success the
 * state moves to step 2, where the code and new password are sent with the email remembered from
 * step 1. Both share run, which publishes busy, then the outcome.
 */
#include "blocs/auth/password_reset_cubit.h"

#include "core/error_text.h"
#include "repositories/auth_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcPasswordReset, "tavri.auth.reset", QtWarningMsg)

PasswordResetCubit::PasswordResetCubit(AuthRepository& auth, QObject* parent)
    : Cubit(PasswordResetState{}, parent), m_auth(auth)
{
}

ActionResult PasswordResetCubit::refuse(const QString& message)
{
    PasswordResetState next = state();
    next.error = message;
    publish(next);
    return ActionResult::failure(message);
}

QCoro::Task<ActionResult> PasswordResetCubit::sendCode(QString email)
{
    // A call while busy or on the wrong step is ignored without a service call.
    if (state().busy || state().step != 1)
        co_return ActionResult::ignored();
    if (email.isEmpty())
        co_return refuse(QStringLiteral("Please enter email"));
    // Kept for resetPassword, which takes no email of its own.
    m_email = email;
    std::function<QCoro::Task<>()> send = [this, email] { return m_auth.forgotPassword(email); };
    co_return co_await run(std::move(send), 2);
}

QCoro::Task<ActionResult> PasswordResetCubit::resetPassword(QString code, QString newPassword)
{
    if (state().busy || state().step != 2)
        co_return ActionResult::ignored();
    if (code.isEmpty())
        co_return refuse(QStringLiteral("Please enter OTP"));
    if (newPassword.isEmpty())
        co_return refuse(QStringLiteral("Please enter new password"));
    if (newPassword.size() < kMinPasswordLength)
        co_return refuse(QStringLiteral("Password must be at least 6 characters"));
    // The values are captured by copy, so the call uses them even after the caller's strings are
    // gone.
    std::function<QCoro::Task<>()> send = [this, email = m_email, code, newPassword] {
        return m_auth.resetPassword(email, code, newPassword);
    };
    co_return co_await run(std::move(send), 2);
}

QCoro::Task<ActionResult> PasswordResetCubit::run(std::function<QCoro::Task<>()> send, int stepAfterSuccess)
{
    QPointer<PasswordResetCubit> self(this);
    PasswordResetState busy = state();
    busy.busy = true;
    // A new attempt clears the previous failure's text.
    busy.error.clear();
    publish(busy);
    try {
        co_await send();
        // When the cubit is gone, success is still returned but nothing is published.
        if (self) {
            PasswordResetState done = state();
            done.busy = false;
            done.step = stepAfterSuccess;
            publish(done);
        }
        co_return ActionResult::success();
    } catch (...) {
        // The service's words; no field values are logged.
        const QString text = errorText(std::current_exception());
        qCWarning(lcPasswordReset) << "password reset request failed:" << text;
        if (self) {
            PasswordResetState failed = state();
            failed.busy = false;
            failed.error = text;
            publish(failed);
        }
        co_return ActionResult::failure(text);
    }
}
