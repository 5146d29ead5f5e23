/*
 * Builds the API documentation for a list of templates. The top bar is a gradient strip with a
 * back button, a title and a copy-all button. Below it sits either a "No templates yet" label or a
 * scrolling column with the base address, the token header and one TemplateApiDoc per template.
 * Each show sets the back button's visibility from the Navigator's stack depth. copyAll builds the
 * whole document from the same templates.
 */
#include "views/api_settings/api_docs_page.h"

#include "core/apis.h"
#include "core/navigator.h"
#include "core/platform/clipboard.h"
#include "core/platform/platform_services.h"
#include "core/webhook_docs/api_full_doc.h"
#include "views/api_settings/api_doc_section.h"
#include "views/api_settings/template_api_doc.h"
#include "widgets/gradient_widget.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Shared look of the top bar's icon buttons: a white icon, no background and a round translucent
// highlight on hover. The tooltip doubles as the accessible name, so these icon-only buttons still
// have a spoken label.
QToolButton* topBarButton(const QString& icon, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(Icons::icon(icon, Qt::white));
    button->setIconSize(QSize(22, 22));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setStyleSheet(
        QStringLiteral("QToolButton { background: transparent; border: none; padding: 6px; }"
                       "QToolButton:hover { background: rgba(255, 255, 255, 40); "
                       "border-radius: 18px; }"));
    return button;
}
} // namespace

ApiDocsPage::ApiDocsPage(QList<Template> templates, QWidget* parent)
    : QWidget(parent), m_templates(std::move(templates))
{
    setObjectName(QStringLiteral("apiDocsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBar());
    layout->addWidget(buildBody(), 1);
}

QWidget* ApiDocsPage::buildTopBar()
{
    auto* bar = new GradientWidget(this);
    bar->setFixedHeight(56);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 0, 12, 0);
    layout->setSpacing(8);
    // Starts hidden; showEvent decides whether it appears.
    auto* back = topBarButton(QStringLiteral("arrow_back"), QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->hide();
    connect(back, &QToolButton::clicked, this, [this] {
        // Navigator::of can return null when the page is not inside a navigator, and the click
        // then does nothing.
        if (auto* navigator = Navigator::of(this))
            navigator->pop();
    });
    layout->addWidget(back);
    m_backButton = back;
    layout->addSpacing(8);
    auto* title = new QLabel(QStringLiteral("API Documentation"), bar);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(
        QStringLiteral("color: white; font-size: 20px; font-weight: 600; background: transparent;"));
    layout->addWidget(title, 1);
    auto* copyAllButton = topBarButton(QStringLiteral("content_copy"), QStringLiteral("Copy all"), bar);
    copyAllButton->setObjectName(QStringLiteral("copyAllButton"));
    connect(copyAllButton, &QToolButton::clicked, this, &ApiDocsPage::copyAll);
    layout->addWidget(copyAllButton);
    return bar;
}

QWidget* ApiDocsPage::buildBody()
{
    // With no templates, the body is only this label, and no scroll area or sections are built.
    if (m_templates.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("No templates yet"), this);
        empty->setObjectName(QStringLiteral("noTemplatesText"));
        empty->setTextFormat(Qt::PlainText);
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(
            Palette::sheet(QStringLiteral("color: @mutedText; font-size: 16px; background: @offWhite;")));
        return empty;
    }
    auto* scroll = new QScrollArea(this);
    // A resizable scroll widget lets the content follow the viewport's width, so the sections span
    // it and wrap.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("apiDocsContent"));
    content->setStyleSheet(Palette::sheet(QStringLiteral("#apiDocsContent { background: @offWhite; }")));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    layout->addWidget(new ApiDocSection(QStringLiteral("Base URL"), Apis::webAddress(), content));
    layout->addWidget(new ApiDocSection(QStringLiteral("Authentication"),
                                        QStringLiteral("Pass your token via the X-Webhook-Token header."),
                                        content));
    for (const Template& t : std::as_const(m_templates))
        layout->addWidget(new TemplateApiDoc(t, content));
    layout->addStretch();
    scroll->setWidget(content);
    return scroll;
}

void ApiDocsPage::showEvent(QShowEvent* event)
{
    const Navigator* navigator = Navigator::of(this);
    // As the stack's only route the depth is 1 and the button hides; pushed over another page the
    // depth is 2 and it shows.
    m_backButton->setVisible(navigator && navigator->depth() > 1);
    QWidget::showEvent(event);
}

void ApiDocsPage::copyAll()
{
    // The text is rebuilt from m_templates on each click, so it matches the sections shown.
    PlatformServices::clipboard().setText(ApiFullDoc::buildFullDoc(m_templates));
    MessageBar::show(this, QStringLiteral("Full API docs copied"));
}
