/*
 * Shows one template as a framed block: a header band tinted in the template type's colour, over a
 * dark code area holding the request snippet and a copy button. The snippet is built once from the
 * template in the constructor and kept in m_snippet. The code area displays that string, and
 * copySnippet puts the same string on the clipboard and announces it. typeColor maps the type name
 * to a colour, which is used both for the tint and for the badge.
 */
#include "views/api_settings/template_api_doc.h"

#include "core/platform/clipboard.h"
#include "core/platform/platform_services.h"
#include "core/webhook_docs/webhook_snippet.h"
#include "views/api_settings/code_text.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// m_snippet is built from m_template, which works because m_template is declared before m_snippet
// and so is initialised first; swapping their declarations would build the snippet from an
// uninitialised template.
TemplateApiDoc::TemplateApiDoc(Template t, QWidget* parent)
    : QFrame(parent), m_template(std::move(t)), m_snippet(WebhookSnippet::buildSnippet(m_template))
{
    setObjectName(QStringLiteral("templateApiDoc"));
    setStyleSheet(
        Palette::sheet(QStringLiteral("#templateApiDoc { background: white; border: 1px solid @border; "
                                      "border-radius: 10px; }")));
    auto* layout = new QVBoxLayout(this);
    // A 1-unit inset keeps the header and code frames inside the 1-unit border; their 9-unit
    // corners are the outer 10 less that border.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(buildCode());
}

// The match is exact and case-sensitive, so "email" or "Sms" fall through to the grey.
QColor TemplateApiDoc::typeColor(const QString& type)
{
    if (type == QLatin1String("Email"))
        return Palette::kAccentBlue;
    if (type == QLatin1String("SMS"))
        return Palette::kAccentGreen;
    if (type == QLatin1String("WhatsApp"))
        return Palette::kWhatsAppGreen;
    return Palette::kHintGrey;
}

QWidget* TemplateApiDoc::buildHeader()
{
    const QColor color = typeColor(m_template.type);
    QColor tint = color;
    // The band uses the type colour at 10 % opacity. It is written with HexArgb below because the
    // default name() drops the alpha and would give a solid band, whereas the badge below wants
    // exactly that solid colour.
    tint.setAlphaF(0.1);
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("docHeader"));
    header->setStyleSheet(QStringLiteral("#docHeader { background: %1; border-top-left-radius: 9px; "
                                         "border-top-right-radius: 9px; }")
                              .arg(tint.name(QColor::HexArgb)));
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(10);

    auto* badge = new QLabel(m_template.type, header);
    badge->setObjectName(QStringLiteral("typeBadge"));
    badge->setTextFormat(Qt::PlainText);
    badge->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 4px; padding: 2px 8px; "
                                        "font-size: 11px; font-weight: bold;")
                             .arg(color.name()));
    layout->addWidget(badge);

    auto* name = new QLabel(m_template.name, header);
    name->setObjectName(QStringLiteral("templateName"));
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(Palette::sheet(
        QStringLiteral("font-size: 15px; font-weight: bold; color: @text; background: transparent;")));
    layout->addWidget(name);

    // The slug is optional; without one, the name is followed directly by the stretch.
    if (m_template.slug) {
        auto* slug = new QLabel(*m_template.slug, header);
        slug->setObjectName(QStringLiteral("templateSlug"));
        slug->setTextFormat(Qt::PlainText);
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(8.5);
        slug->setFont(font);
        slug->setStyleSheet(Palette::sheet(QStringLiteral("color: @hintGrey; background: transparent;")));
        layout->addWidget(slug);
    }
    layout->addStretch();
    return header;
}

QWidget* TemplateApiDoc::buildCode()
{
    auto* code = new QFrame(this);
    code->setObjectName(QStringLiteral("docCode"));
    code->setStyleSheet(Palette::sheet(
        QStringLiteral("#docCode { background: @codeBackground; border-bottom-left-radius: 9px; "
                       "border-bottom-right-radius: 9px; }")));
    auto* layout = new QGridLayout(code);
    layout->setContentsMargins(14, 12, 6, 12);
    auto* text = new CodeText(m_snippet, CodeText::Look::Dark, code);
    text->setObjectName(QStringLiteral("snippetText"));
    text->setAccessibleName(m_template.name + QStringLiteral(" request"));
    layout->addWidget(text, 0, 0);

    auto* copy = new QToolButton(code);
    copy->setObjectName(QStringLiteral("copySnippetButton"));
    copy->setIcon(Icons::icon(QStringLiteral("content_copy"), Palette::kTrackGrey));
    copy->setIconSize(QSize(18, 18));
    copy->setToolTip(QStringLiteral("Copy"));
    copy->setAccessibleName(QStringLiteral("Copy"));
    copy->setAutoRaise(true);
    copy->setStyleSheet(
        Palette::sheet(QStringLiteral("QToolButton { background: transparent; border: none; padding: 4px; }"
                                      "QToolButton:hover { background: @codeHover; border-radius: 4px; }")));
    connect(copy, &QToolButton::clicked, this, &TemplateApiDoc::copySnippet);
    // The snippet fills column 0, which takes all spare width. The button sits in column 1, pinned
    // to the top right, so it stays beside the first line however long the snippet is.
    layout->addWidget(copy, 0, 1, Qt::AlignTop | Qt::AlignRight);
    layout->setColumnStretch(0, 1);
    return code;
}

// Copies the snippet cached at construction rather than rebuilding it, so the copied text is the
// text on screen.
void TemplateApiDoc::copySnippet()
{
    PlatformServices::clipboard().setText(m_snippet);
    MessageBar::show(this, QStringLiteral("Copied ") + m_template.name + QStringLiteral(" snippet"));
}
