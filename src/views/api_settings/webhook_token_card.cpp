/*
 * Builds the token card: an explanation line and an info note, followed by three pages in the
 * body. These are a spinner, a "no token" page with generate and documentation buttons, and a page
 * showing the token with copy, regenerate and documentation buttons. render() shows one page at a
 * time from an ApiTokenState and passes the token text and the generating flag to the widgets. The
 * card only emits signals for the user's actions; generating, copying and opening documentation
 * are left to whoever connects to them.
 */
#include "views/api_settings/webhook_token_card.h"

#include "views/api_settings/generate_token_button.h"
#include "views/api_settings/text_action_button.h"
#include "widgets/palette.h"
#include "widgets/spinner_widget.h"
#include "widgets/value_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor kBlue = Palette::kBlue;

// Shared by the three pages: a 4-unit top margin and 12-unit spacing, so whichever page is shown
// lines up the same way.
QVBoxLayout* pageLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(12);
    return layout;
}
} // namespace

WebhookTokenCard::WebhookTokenCard(QWidget* parent)
    : SettingsCard(QStringLiteral("vpn_key"), kBlue, QStringLiteral("Webhook API Token"), parent)
{
    addLine(
        QStringLiteral("Use this token to authenticate your webhook API requests. Keep it secure and never "
                       "share it publicly."));
    bodyLayout()->addWidget(buildNote());
    m_loadingPage = buildLoadingPage();
    m_noTokenPage = buildNoTokenPage();
    m_tokenPage = buildTokenPage();
    // All three pages sit in the layout at once; render() hides all but one, and hidden widgets
    // take no space.
    for (QWidget* page : {m_loadingPage, m_noTokenPage, m_tokenPage})
        bodyLayout()->addWidget(page);
    // Must run after all the builders, because render() uses m_tokenText and both buttons, which
    // the builders create; calling it earlier would dereference null pointers. The
    // default-constructed state decides the first page shown.
    render(ApiTokenState{});
}

// The three visibility conditions are exclusive and cover every case. Loading wins over
// everything, so loading with a token still shows the spinner. Not loading with no token shows the
// offer to generate one, and not loading with a token shows the token page.
void WebhookTokenCard::render(const ApiTokenState& state)
{
    m_loadingPage->setVisible(state.loading);
    m_noTokenPage->setVisible(!state.loading && !state.token);
    m_tokenPage->setVisible(!state.loading && state.token.has_value());
    // With no token, the field is cleared rather than left holding a previous token.
    m_tokenText->setValue(state.token.value_or(QString()));
    // Both buttons get the flag, since either of their pages may be the one shown.
    m_generateButton->setGenerating(state.generating);
    m_regenerateButton->setGenerating(state.generating);
}

QWidget* WebhookTokenCard::buildNote()
{
    auto* note = new QFrame(this);
    note->setObjectName(QStringLiteral("tokenNote"));
    note->setStyleSheet(Palette::sheet(
        QStringLiteral("#tokenNote { background: @lightBlue; border: 1px solid @lightBlueBorder; "
                       "border-radius: 8px; }")));
    auto* layout = new QHBoxLayout(note);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    auto* icon = new QLabel(note);
    icon->setPixmap(Icons::pixmap(QStringLiteral("info"), kBlue, 18));
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QLabel(
        QStringLiteral("This token never expires and remains valid until you regenerate it."), note);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setStyleSheet(Palette::sheet(QStringLiteral("color: @darkBlueHover; font-size: 13px;")));
    layout->addWidget(text, 1);
    return note;
}

QWidget* WebhookTokenCard::buildLoadingPage()
{
    auto* page = new QWidget(this);
    auto* layout = pageLayout(page);
    auto* spinner = new SpinnerWidget(32, kBlue, page);
    spinner->setObjectName(QStringLiteral("tokenLoadingIndicator"));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return page;
}

QWidget* WebhookTokenCard::buildNoTokenPage()
{
    auto* page = new QWidget(this);
    auto* layout = pageLayout(page);
    auto* empty = new QLabel(QStringLiteral("No API token generated yet"), page);
    empty->setObjectName(QStringLiteral("noTokenText"));
    empty->setTextFormat(Qt::PlainText);
    empty->setStyleSheet(Palette::sheet(QStringLiteral("color: @mutedText; font-size: 14px;")));
    layout->addWidget(empty);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    // Kept in a member because render() drives its generating state.
    m_generateButton = new GenerateTokenButton(QStringLiteral("Generate Token"), QStringLiteral("add"),
                                               GenerateTokenButton::Look::Brand, page);
    m_generateButton->setObjectName(QStringLiteral("generateTokenButton"));
    connect(m_generateButton, &QPushButton::clicked, this, &WebhookTokenCard::generateRequested);
    actions->addWidget(m_generateButton);
    auto* docs = new TextActionButton(QStringLiteral("View API Documentation"), QStringLiteral("book"), page);
    docs->setObjectName(QStringLiteral("viewApiDocumentationButton"));
    connect(docs, &QPushButton::clicked, this, &WebhookTokenCard::documentationRequested);
    actions->addWidget(docs);
    actions->addStretch();
    layout->addLayout(actions);
    return page;
}

QWidget* WebhookTokenCard::buildTokenPage()
{
    auto* page = new QWidget(this);
    auto* layout = pageLayout(page);

    auto* box = new QFrame(page);
    box->setObjectName(QStringLiteral("tokenBox"));
    box->setStyleSheet(
        Palette::sheet(QStringLiteral("#tokenBox { background: @headerGrey; border: 1px solid @border; "
                                      "border-radius: 8px; }")));
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(14, 8, 8, 8);
    // A member so render() can set its value; it starts empty.
    m_tokenText = new ValueField(QStringLiteral("Webhook API token"), QString(), box);
    m_tokenText->setObjectName(QStringLiteral("tokenText"));
    m_tokenText->setPixelSize(14);
    boxLayout->addWidget(m_tokenText, 1);
    auto* copy = new QToolButton(box);
    copy->setObjectName(QStringLiteral("copyTokenButton"));
    copy->setIcon(Icons::icon(QStringLiteral("content_copy"), Palette::kIconGrey));
    copy->setIconSize(QSize(20, 20));
    copy->setToolTip(QStringLiteral("Copy token"));
    copy->setAccessibleName(QStringLiteral("Copy token"));
    copy->setAutoRaise(true);
    // The copy button only emits copyRequested; the card itself does not touch the clipboard.
    connect(copy, &QToolButton::clicked, this, &WebhookTokenCard::copyRequested);
    boxLayout->addWidget(copy, 0, Qt::AlignVCenter);
    layout->addWidget(box);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    m_regenerateButton =
        new GenerateTokenButton(QStringLiteral("Regenerate Token"), QStringLiteral("refresh"),
                                GenerateTokenButton::Look::Warning, page);
    m_regenerateButton->setObjectName(QStringLiteral("regenerateTokenButton"));
    // Generate and Regenerate both emit generateRequested, so the receiver cannot tell them apart.
    connect(m_regenerateButton, &QPushButton::clicked, this, &WebhookTokenCard::generateRequested);
    actions->addWidget(m_regenerateButton);
    // Emits the same signal as the no-token page's documentation button; only the caption differs.
    auto* docs = new TextActionButton(QStringLiteral("View Documentation"), QStringLiteral("book"), page);
    docs->setObjectName(QStringLiteral("viewDocumentationButton"));
    connect(docs, &QPushButton::clicked, this, &WebhookTokenCard::documentationRequested);
    actions->addWidget(docs);
    actions->addStretch();
    layout->addLayout(actions);

    auto* warning =
        new QLabel(QStringLiteral("⚠️ Regenerating will invalidate the old token immediately"), page);
    warning->setObjectName(QStringLiteral("tokenWarning"));
    warning->setTextFormat(Qt::PlainText);
    warning->setWordWrap(true);
    warning->setStyleSheet(Palette::sheet(QStringLiteral("color: @warning; font-size: 13px;")));
    layout->addWidget(warning);
    return page;
}
