/*
 * Builds the API settings screen in a scroll page: a title, the WebhookTokenCard and a
 * QuickStartCard, driven by an ApiTokenCubit built around the provided AuthRepository. The cubit's
 * changed signal re-renders the token card from its state, and the constructor starts loading the
 * token straight away. The card's requests lead to generating a token with a result message,
 * copying the current token, or opening the online documentation.
 */
#include "views/api_settings/api_settings_screen.h"

#include "blocs/api_settings/api_token_cubit.h"
#include "core/apis.h"
#include "core/error_text.h"
#include "core/platform/clipboard.h"
#include "core/platform/platform_services.h"
#include "core/platform/url_opener.h"
#include "core/provided_objects.h"
#include "repositories/auth_repository.h"
#include "views/api_settings/quick_start_card.h"
#include "views/api_settings/webhook_token_card.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/scroll_page.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

ApiSettingsScreen::ApiSettingsScreen(QWidget* parent)
    : QWidget(parent), m_cubit(new ApiTokenCubit(ProvidedObjects::of<AuthRepository>(this), this))
{
    setObjectName(QStringLiteral("apiSettingsScreen"));
    QWidget* content =
        ScrollPage::create(this, QStringLiteral("apiSettingsContent"), QStringLiteral("headerGrey"));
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
    // The lambda discards the task that generateToken returns, which the signal has no way to pass
    // on.
    connect(m_tokenCard, &WebhookTokenCard::generateRequested, this, [this] { generateToken(); });
    connect(m_tokenCard, &WebhookTokenCard::copyRequested, this, &ApiSettingsScreen::copyToken);
    connect(m_tokenCard, &WebhookTokenCard::documentationRequested, this,
            &ApiSettingsScreen::openDocumentation);
    layout->addWidget(m_tokenCard);

    auto* quickStart = new QuickStartCard(content);
    connect(quickStart, &QuickStartCard::documentationRequested, this, &ApiSettingsScreen::openDocumentation);
    layout->addWidget(quickStart);
    layout->addStretch();

    connect(m_cubit, &CubitBase::changed, this, &ApiSettingsScreen::render);
    // The task is not awaited; the card updates when the cubit emits changed.
    loadToken();
}

QUrl ApiSettingsScreen::documentationUrl()
{
    return QUrl(Apis::webAddress() + QStringLiteral("/webhook-api.html"));
}

const ApiTokenState& ApiSettingsScreen::state() const
{
    return m_cubit->state();
}

void ApiSettingsScreen::render()
{
    m_tokenCard->render(m_cubit->state());
}

QCoro::Task<> ApiSettingsScreen::loadToken()
{
    return m_cubit->loadToken();
}

QCoro::Task<> ApiSettingsScreen::generateToken()
{
    // The screen can be destroyed while the request runs; the QPointer is then null, and the
    // coroutine returns without touching this.
    QPointer<ApiSettingsScreen> self(this);
    const ActionResult result = co_await m_cubit->generateToken();
    if (!self)
        co_return;
    // Success and failure are tested separately, so a result that is neither shows no message.
    if (result.succeeded())
        MessageBar::show(this, QStringLiteral("API token generated successfully"), MessageBar::Kind::Success);
    else if (result.failed())
        MessageBar::showError(this, QStringLiteral("Failed to generate token: ") + result.error);
}

void ApiSettingsScreen::copyToken()
{
    const std::optional<QString>& token = m_cubit->state().token;
    // With no token loaded or generated yet, copying does nothing.
    if (!token)
        return;
    PlatformServices::clipboard().setSecret(*token);
    MessageBar::show(this, QStringLiteral("Token copied to clipboard"));
}

void ApiSettingsScreen::openDocumentation()
{
    const QUrl url = documentationUrl();
    UrlOpener& opener = PlatformServices::urlOpener();
    if (opener.canOpen(url))
        opener.open(url);
}
