#pragma once

#include "views/api_settings/api_token_state.h"

#include <QUrl>
#include <QWidget>
#include <qcorotask.h>

class AuthRepository;
class WebhookTokenCard;

// The account's webhook API token: read it, copy it, generate or replace it, and open the online
// documentation. Build it under a widget that provides the AuthRepository; the token is read as soon as the
// screen is built.
class ApiSettingsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ApiSettingsScreen(QWidget* parent);

    const ApiTokenState& state() const { return m_state; }
    // The service's web address followed by "/webhook-api.html".
    static QUrl documentationUrl();

    QCoro::Task<> loadToken();
    QCoro::Task<> generateToken();
    void copyToken();
    // Opens the documentation in the external browser when the platform can open it; otherwise does nothing.
    void openDocumentation();

private:
    void setState(ApiTokenState next);

    AuthRepository& m_auth;
    ApiTokenState m_state;
    WebhookTokenCard* m_tokenCard = nullptr;
};
