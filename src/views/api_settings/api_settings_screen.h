#pragma once

#include "blocs/api_settings/api_token_state.h"

#include <QUrl>
#include <QWidget>
#include <qcorotask.h>

class ApiTokenCubit;
class WebhookTokenCard;

// The account's webhook API token: read it, copy it, generate or replace it, and open the online
// documentation. Build it under a widget that provides the AuthRepository (the screen's ApiTokenCubit is
// built around it); the token is read as soon as the screen is built.
class ApiSettingsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ApiSettingsScreen(QWidget* parent);

    const ApiTokenState& state() const;
    ApiTokenCubit* cubit() const { return m_cubit; }
    // The service's web address followed by "/webhook-api.html".
    static QUrl documentationUrl();

    QCoro::Task<> loadToken();
    QCoro::Task<> generateToken();
    void copyToken();
    // Opens the documentation in the external browser when the platform can open it; otherwise does nothing.
    void openDocumentation();

private:
    void render();

    ApiTokenCubit* m_cubit;
    WebhookTokenCard* m_tokenCard = nullptr;
};
