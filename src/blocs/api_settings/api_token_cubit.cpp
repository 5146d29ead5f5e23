/*
 * Holds the webhook token screen's state: loading the token and generating a new one publish a
 * busy state first and the outcome after the repository call returns.
 */
#include "blocs/api_settings/api_token_cubit.h"

#include "core/error_text.h"
#include "repositories/auth_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcApiToken, "tavri.api_settings", QtWarningMsg)

ApiTokenCubit::ApiTokenCubit(AuthRepository& auth, QObject* parent)
    : Cubit(ApiTokenState{}, parent), m_auth(auth)
{
}

QCoro::Task<> ApiTokenCubit::loadToken()
{
    // The cubit can be destroyed while the call is pending; nothing is published then.
    QPointer<ApiTokenCubit> self(this);
    ApiTokenState loading = state();
    loading.loading = true;
    publish(loading);
    std::optional<QString> token;
    QString error;
    try {
        // Reading can end with no token; the state then holds none.
        token = co_await m_auth.getWebhookToken();
    } catch (...) {
        // Reading fails silently: the screen offers to generate a token instead.
        error = errorText(std::current_exception());
        qCWarning(lcApiToken) << "reading the webhook token failed:" << error;
    }
    if (!self)
        co_return;
    ApiTokenState loaded = state();
    loaded.loading = false;
    loaded.token = std::move(token);
    loaded.error = error;
    publish(loaded);
}

QCoro::Task<ActionResult> ApiTokenCubit::generateToken()
{
    // A second request during a generation is answered as ignored, without a second service call.
    if (state().generating)
        co_return ActionResult::ignored();
    QPointer<ApiTokenCubit> self(this);
    ApiTokenState generating = state();
    generating.generating = true;
    publish(generating);
    try {
        QString token = co_await m_auth.generateWebhookToken();
        // The token has been generated on the service already, so success is still reported to the
        // caller.
        if (!self)
            co_return ActionResult::success();
        ApiTokenState generated = state();
        generated.generating = false;
        generated.token = std::move(token);
        generated.error.clear();
        publish(generated);
        co_return ActionResult::success();
    } catch (...) {
        const QString text = errorText(std::current_exception());
        qCWarning(lcApiToken) << "generating a webhook token failed:" << text;
        if (self) {
            ApiTokenState failed = state();
            failed.generating = false;
            failed.error = text;
            publish(failed);
        }
        co_return ActionResult::failure(text);
    }
}
