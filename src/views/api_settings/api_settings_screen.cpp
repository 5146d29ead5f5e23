#include "views/api_settings/api_settings_screen.h"

#include "core/error_text.h"
#include "core/platform/clipboard.h"
#include "core/platform/platform_services.h"
#include "core/platform/url_opener.h"
#include "core/provided_objects.h"
#include "repositories/apis.h"
#include "repositories/auth_repository.h"
#include "views/api_settings/quick_start_card.h"
#include "views/api_settings/webhook_token_card.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcApiSettings, "tavri.api_settings", QtWarningMsg)

ApiSettingsScreen::ApiSettingsScreen(QWidget* parent)
    : QWidget(parent), m_auth(ProvidedObjects::of<AuthRepository>(this))
{
    setObjectName(QStringLiteral("apiSettingsScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("apiSettingsContent"));
    content->setStyleSheet(
        Palette::sheet(QStringLiteral("#apiSettingsContent { background: @headerGrey; }")));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* title = new QLabel(QStringLiteral("API Settings"), content);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 26px; font-weight: bold; color: @text;")));
    layout->addWidget(title);
    auto* subtitle = new QLabel(
        QStringLiteral("Manage your webhook API token for programmatic SMS and email sending"), content);
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setWordWrap(true);
    subtitle->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 14px; color: @iconGrey;")));
    layout->addWidget(subtitle);
    layout->addSpacing(8);

    m_tokenCard = new WebhookTokenCard(content);
    connect(m_tokenCard, &WebhookTokenCard::generateRequested, this, [this] { generateToken(); });
    connect(m_tokenCard, &WebhookTokenCard::copyRequested, this, &ApiSettingsScreen::copyToken);
    connect(m_tokenCard, &WebhookTokenCard::documentationRequested, this,
            &ApiSettingsScreen::openDocumentation);
    layout->addWidget(m_tokenCard);

    auto* quickStart = new QuickStartCard(content);
    connect(quickStart, &QuickStartCard::documentationRequested, this, &ApiSettingsScreen::openDocumentation);
    layout->addWidget(quickStart);
    layout->addStretch();
    scroll->setWidget(content);

    loadToken();
}

QUrl ApiSettingsScreen::documentationUrl()
{
    return QUrl(Apis::webAddress() + QStringLiteral("/webhook-api.html"));
}

void ApiSettingsScreen::setState(ApiTokenState next)
{
    if (next == m_state)
        return;
    m_state = std::move(next);
    m_tokenCard->render(m_state);
}

QCoro::Task<> ApiSettingsScreen::loadToken()
{
    QPointer<ApiSettingsScreen> self(this);
    ApiTokenState loading = m_state;
    loading.loading = true;
    setState(loading);
    std::optional<QString> token;
    try {
        token = co_await m_auth.getWebhookToken();
    } catch (...) {
        // Reading fails silently: the screen offers to generate a token instead.
        qCWarning(lcApiSettings) << "reading the webhook token failed:"
                                 << errorText(std::current_exception());
    }
    if (!self)
        co_return;
    ApiTokenState loaded = m_state;
    loaded.loading = false;
    loaded.token = std::move(token);
    setState(loaded);
}

QCoro::Task<> ApiSettingsScreen::generateToken()
{
    if (m_state.generating)
        co_return;
    QPointer<ApiSettingsScreen> self(this);
    ApiTokenState generating = m_state;
    generating.generating = true;
    setState(generating);
    try {
        QString token = co_await m_auth.generateWebhookToken();
        if (!self)
            co_return;
        ApiTokenState generated = m_state;
        generated.generating = false;
        generated.token = std::move(token);
        setState(generated);
        MessageBar::show(this, QStringLiteral("API token generated successfully"));
    } catch (...) {
        if (!self)
            co_return;
        const QString text = errorText(std::current_exception());
        qCWarning(lcApiSettings) << "generating a webhook token failed:" << text;
        ApiTokenState failed = m_state;
        failed.generating = false;
        setState(failed);
        MessageBar::showError(this, QStringLiteral("Failed to generate token: ") + text);
    }
}

void ApiSettingsScreen::copyToken()
{
    if (!m_state.token)
        return;
    PlatformServices::clipboard().setText(*m_state.token);
    MessageBar::show(this, QStringLiteral("Token copied to clipboard"));
}

void ApiSettingsScreen::openDocumentation()
{
    const QUrl url = documentationUrl();
    UrlOpener& opener = PlatformServices::urlOpener();
    if (opener.canOpen(url))
        opener.open(url);
}
