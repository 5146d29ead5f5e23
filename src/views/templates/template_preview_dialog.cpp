/*
 * Builds the window that previews a preset. From top to bottom it holds a header with an icon, the
 * title, the description and a close button, then a divider, then the subject in a grey box. Below
 * that is the body in an HtmlView, with sample values in place of its placeholders, and the "Use
 * This Template" button. The close button rejects. The use button accepts and then emits
 * useRequested with a copy of the preset. The title, description and subject labels are plain
 * text, so nothing in them is read as markup.
 */
#include "views/templates/template_preview_dialog.h"

#include "core/placeholder_samples.h"
#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/html_view.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TemplatePreviewDialog::TemplatePreviewDialog(EmailTemplatePreset preset, QWidget* parent)
    : QDialog(parent), m_preset(std::move(preset))
{
    setObjectName(QStringLiteral("templatePreviewDialog"));
    setWindowTitle(m_preset.title);
    resize(700, 600);
    setStyleSheet(QStringLiteral("#templatePreviewDialog { background: white; }"));

    m_body = new HtmlView(this);
    m_body->setObjectName(QStringLiteral("previewBody"));
    m_body->setAccessibleName(QStringLiteral("Email preview"));
    m_body->setDocumentMargin(16);
    m_body->setStyleSheet(Palette::sheet(QStringLiteral("#previewBody { border: 1px solid @border; }")));
    // Only the body gets sample values; buildSubject shows the subject with its placeholders as
    // stored.
    m_body->setHtml(PlaceholderSamples::replacePlaceholders(m_preset.html));

    m_use = new QPushButton(Icons::buttonIcon(QStringLiteral("tplemail_check"), Qt::white),
                            QStringLiteral("Use This Template"), this);
    m_use->setObjectName(QStringLiteral("useTemplateButton"));
    m_use->setIconSize(Icons::buttonIconSize());
    DialogKeys::install(this, m_use);
    ButtonStyle::makeDark(m_use);
    connect(m_use, &QPushButton::clicked, this, [this] {
        // The preset is copied before accept(), so the emitted value does not depend on the
        // dialog's member after the accepted and finished handlers have run.
        const EmailTemplatePreset preset = m_preset;
        accept();
        // The signal comes after accept(), so the preview is already hidden when listeners act on
        // the preset.
        emit useRequested(preset);
    });

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(Palette::sheet(QStringLiteral("color: @border;")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(buildHeader());
    layout->addWidget(divider);
    layout->addWidget(buildSubject());
    layout->addWidget(m_body, 1);
    layout->addWidget(m_use);
    // Focus starts on the use button rather than on the body view.
    m_use->setFocus();
}

QWidget* TemplatePreviewDialog::buildHeader()
{
    auto* header = new QWidget(this);
    auto* icon = new QLabel(header);
    icon->setPixmap(Icons::pixmap(QStringLiteral("eye"), Palette::kBlue, 28));
    auto* title = new QLabel(m_preset.title, header);
    title->setObjectName(QStringLiteral("previewTitle"));
    // As plain text, a title holding '<' or '&' is shown exactly as written.
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 20px; font-weight: bold; color: @text;")));
    auto* description = new QLabel(m_preset.description, header);
    description->setObjectName(QStringLiteral("previewDescription"));
    description->setTextFormat(Qt::PlainText);
    description->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 13px; color: @mutedText;")));
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("previewCloseButton"));
    close->setIcon(Icons::icon(QStringLiteral("close"), Palette::kIconGrey));
    close->setIconSize(QSize(20, 20));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    // The header's close button rejects, unlike the use button, which accepts.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(description);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Top alignment keeps the icon and the close button level with the title when the text column
    // is taller than they are.
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    layout->addWidget(close, 0, Qt::AlignTop);
    return header;
}

QWidget* TemplatePreviewDialog::buildSubject()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("subjectBox"));
    // WA_StyledBackground makes a plain QWidget paint the style sheet's background and rounded
    // corners.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        Palette::sheet(QStringLiteral("#subjectBox { background: @headerGrey; border-radius: 8px; }")));
    auto* icon = new QLabel(box);
    icon->setPixmap(Icons::pixmap(QStringLiteral("tplemail_subject"), Palette::kIconGrey, 20));
    auto* subject = new QLabel(m_preset.subject, box);
    subject->setObjectName(QStringLiteral("previewSubject"));
    subject->setTextFormat(Qt::PlainText);
    // The subject can be selected and copied with the mouse, placeholders included.
    subject->setTextInteractionFlags(Qt::TextSelectableByMouse);
    subject->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 14px; font-weight: 600; color: @text;")));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(10);
    layout->addWidget(icon);
    // The subject takes all the width left beside the icon.
    layout->addWidget(subject, 1);
    return box;
}
