/*
 * Lays out the name and subject fields, a heading row with the Code/Preview switch, and a stacked
 * body holding the HTML editor and a fixed-height preview box. The editor's plain text is the only
 * store of the HTML; html() reads it, and the preview is redrawn from it only while preview mode
 * is on, in setTexts and insertPlaceholder, or on switching to it. showMode, connected to the
 * switch, picks which stacked page shows.
 */
#include "views/templates/email_template_form.h"

#include "views/templates/code_preview_switch.h"
#include "views/templates/html_code_editor.h"
#include "views/templates/html_preview.h"
#include "views/templates/icon_text_field.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Height of the preview box in pixels; the code editor's height is left to the layout.
constexpr int kPreviewHeight = 500;
}

// Members are built in declaration order, which creates m_body before the editor and preview box
// parented to it, and m_previewBox before the preview inside it.
EmailTemplateForm::EmailTemplateForm(QWidget* parent)
    : QWidget(parent),
      m_name(new IconTextField(QStringLiteral("Template Name"), QStringLiteral("tplemail_label"), this)),
      m_subject(new IconTextField(QStringLiteral("Email Subject"), QStringLiteral("tplemail_subject"), this)),
      m_switch(new CodePreviewSwitch(this)), m_body(new QStackedWidget(this)),
      m_editor(new HtmlCodeEditor(m_body)), m_previewBox(new QWidget(m_body)),
      m_preview(new HtmlPreview(QString(), m_previewBox))
{
    setObjectName(QStringLiteral("emailTemplateForm"));
    m_name->setObjectName(QStringLiteral("nameField"));
    m_name->field()->setObjectName(QStringLiteral("nameEdit"));
    m_subject->setObjectName(QStringLiteral("subjectField"));
    m_subject->field()->setObjectName(QStringLiteral("subjectEdit"));

    auto* heading = new QLabel(QStringLiteral("Email Content (HTML)"), this);
    heading->setTextFormat(Qt::PlainText);
    heading->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 16px; font-weight: bold; color: @text;")));
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(heading, 1);
    headingRow->addWidget(m_switch);

    m_previewBox->setObjectName(QStringLiteral("previewBox"));
    // Without this attribute a plain QWidget would not paint the style sheet's background and
    // border.
    m_previewBox->setAttribute(Qt::WA_StyledBackground);
    m_previewBox->setStyleSheet(Palette::sheet(
        QStringLiteral("#previewBox { background: white; border: 1px solid @border; border-radius: 6px; }")));
    m_previewBox->setFixedHeight(kPreviewHeight);
    auto* boxLayout = new QVBoxLayout(m_previewBox);
    // The 1 px margins keep the preview inside the box's 1 px border.
    boxLayout->setContentsMargins(1, 1, 1, 1);
    boxLayout->addWidget(m_preview);
    // The editor goes in first, so the stack starts on it, matching Code checked in the switch.
    m_body->addWidget(m_editor);
    m_body->addWidget(m_previewBox);

    auto* hint = new QLabel(
        QStringLiteral(
            "Write HTML directly or load a preset template. Use {{placeholders}} for dynamic content."),
        this);
    hint->setObjectName(QStringLiteral("contentHint"));
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 12px; color: @mutedText;")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(m_name);
    layout->addWidget(m_subject);
    layout->addLayout(headingRow);
    layout->addWidget(m_body, 1);
    layout->addWidget(hint);

    connect(m_switch, &CodePreviewSwitch::previewChanged, this, &EmailTemplateForm::showMode);
}

void EmailTemplateForm::setTexts(const QString& name, const QString& subject, const QString& html)
{
    m_name->setText(name);
    m_subject->setText(subject);
    m_editor->setCode(html);
    // In code mode the preview is left stale; showMode redraws it when it is shown.
    if (isPreview())
        m_preview->setHtml(html);
}

QString EmailTemplateForm::name() const
{
    return m_name->text();
}

QString EmailTemplateForm::subject() const
{
    return m_subject->text();
}

QString EmailTemplateForm::html() const
{
    return m_editor->toPlainText();
}

bool EmailTemplateForm::validate()
{
    // Both fields are validated before combining, so each shows its message; a direct && of the
    // calls would skip the subject once the name fails.
    const bool nameValid = m_name->validate();
    const bool subjectValid = m_subject->validate();
    return nameValid && subjectValid;
}

void EmailTemplateForm::insertPlaceholder(const QString& placeholder)
{
    m_editor->insertText(placeholder);
    if (isPreview())
        m_preview->setHtml(html());
}

bool EmailTemplateForm::isPreview() const
{
    return m_switch->isPreview();
}

void EmailTemplateForm::setPreview(bool preview)
{
    m_switch->setPreview(preview);
}

void EmailTemplateForm::showMode()
{
    const bool preview = isPreview();
    // The preview is drawn from the text of the moment it is shown.
    if (preview)
        m_preview->setHtml(html());
    // The stack follows the switch: the preview box in preview mode, else the code editor.
    m_body->setCurrentWidget(preview ? m_previewBox : m_editor);
}
