#pragma once

#include "blocs/api_settings/api_token_state.h"
#include "views/api_settings/settings_card.h"

class GenerateTokenButton;
class ValueField;

// The token card of the API settings screen: explanation, then a progress indicator, the offer to generate a
// token, or the token with copy, regenerate and documentation actions.
class WebhookTokenCard : public SettingsCard
{
    Q_OBJECT
public:
    explicit WebhookTokenCard(QWidget* parent = nullptr);

    void render(const ApiTokenState& state);

signals:
    void generateRequested();
    void copyRequested();
    void documentationRequested();

private:
    QWidget* buildNote();
    QWidget* buildLoadingPage();
    QWidget* buildNoTokenPage();
    QWidget* buildTokenPage();

    QWidget* m_loadingPage = nullptr;
    QWidget* m_noTokenPage = nullptr;
    QWidget* m_tokenPage = nullptr;
    ValueField* m_tokenText = nullptr;
    GenerateTokenButton* m_generateButton = nullptr;
    GenerateTokenButton* m_regenerateButton = nullptr;
};
