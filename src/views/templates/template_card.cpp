/*
 * Builds and drives one template card. The constructor assembles the header, subject row, mode
 * row, stacked content and footer, and setTemplate later refills every label, the pill's style and
 * the preview for whatever template the card now shows. The mode lives in m_showApi: setShowApi
 * changes it, cross-fades the content and emits modeChanged, while applyMode is the single place
 * that makes the chips, the Copy button, the subject row and the stacked page agree with it. The
 * snippet view is created only on first API view and rebuilt only after setTemplate marks it
 * stale. Edit, Delete and the context menu forward the current m_template through signals.
 */
#include "views/templates/template_card.h"

#include "core/platform/clipboard.h"
#include "core/platform/platform_services.h"
#include "core/webhook_docs/webhook_snippet.h"
#include "views/templates/cross_fade.h"
#include "views/templates/tab_chip.h"
#include "views/templates/template_preview.h"
#include "views/templates/template_snippet_view.h"
#include "views/templates/template_type_look.h"
#include "widgets/elided_label.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
// Corner radius of the outline that paintEvent fills and strokes.
constexpr int kRadius = 12;
// Used both for the header's fixed height and for the height of the tinted band that paintEvent
// draws, so the two must change together.
constexpr int kHeaderHeight = 52;
// Used both for the footer's fixed height and by paintEvent to place the separator line above the
// footer.
constexpr int kFooterHeight = 46;
// How long, in milliseconds, the "copied" message bar stays.
constexpr int kCopiedMs = 2000;

// Takes the font by value and changes only that copy, so the caller's font is left untouched.
QFont pixelFont(QFont font, int size, QFont::Weight weight = QFont::Normal)
{
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

// The icon is tinted with color. autoDefault is off, so the button never turns into a dialog's
// default button when focused. The object name is what the grid's shared style sheet selects on,
// for example #deleteButton.
QPushButton* cardButton(const QString& text, const QString& icon, const QColor& color, const QString& name,
                        QWidget* parent)
{
    auto* button = new QPushButton(Icons::icon(icon, color), text, parent);
    button->setObjectName(name);
    button->setIconSize(QSize(16, 16));
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The 1-pixel margins keep every child inside the 1-pixel outline that paintEvent strokes.
// buildHeader, buildModeRow and buildFooter create the members that setTemplate later writes to,
// so they must all run here.
TemplateCard::TemplateCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("templateCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());

    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 10, 14, 10);
    body->setSpacing(8);
    // The subject sits in its own row widget so that applyMode can hide the icon and text
    // together.
    m_subjectRow = new QWidget(this);
    auto* subjectLayout = new QHBoxLayout(m_subjectRow);
    subjectLayout->setContentsMargins(0, 0, 0, 0);
    subjectLayout->setSpacing(6);
    auto* subjectIcon = new QLabel(m_subjectRow);
    subjectIcon->setPixmap(Icons::pixmap(QStringLiteral("templates_subject"), Palette::kMutedText, 16));
    m_subject = new ElidedLabel(QString(), m_subjectRow);
    m_subject->setObjectName(QStringLiteral("subjectText"));
    m_subject->setFont(pixelFont(font(), 13));
    subjectLayout->addWidget(subjectIcon);
    // Stretch 1 lets the subject take the remaining width and elide, while the icon keeps its
    // size.
    subjectLayout->addWidget(m_subject, 1);
    body->addWidget(m_subjectRow);
    body->addWidget(buildModeRow());

    // The stacked layout starts with only the preview, which is therefore its current page.
    // applyMode adds the snippet view later. m_content is also the widget that CrossFade::run
    // receives.
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("cardContent"));
    m_contentLayout = new QStackedLayout(m_content);
    m_preview = new TemplatePreview(m_content);
    m_contentLayout->addWidget(m_preview);
    // Stretch 1 gives the content all the height left between the fixed-height header and footer.
    body->addWidget(m_content, 1);
    layout->addLayout(body, 1);
    layout->addWidget(buildFooter());
}

// Creates m_icon, m_name and m_pill empty; setTemplate fills them for each template the card
// shows.
QWidget* TemplateCard::buildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("cardHeader"));
    header->setFixedHeight(kHeaderHeight);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(10);
    m_icon = new QLabel(header);
    m_icon->setObjectName(QStringLiteral("typeIcon"));
    m_name = new ElidedLabel(QString(), header);
    m_name->setObjectName(QStringLiteral("templateName"));
    m_name->setFont(pixelFont(font(), 15, QFont::Bold));
    m_pill = new QLabel(header);
    m_pill->setObjectName(QStringLiteral("typePill"));
    // Plain text, so a type string is never read as rich text.
    m_pill->setTextFormat(Qt::PlainText);
    // A fixed size policy keeps the pill at its text width, while the name, with stretch 1,
    // absorbs the rest and elides.
    m_pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_name, 1);
    row->addWidget(m_pill, 0, Qt::AlignVCenter);
    return header;
}

QWidget* TemplateCard::buildModeRow()
{
    auto* modes = new QWidget(this);
    auto* row = new QHBoxLayout(modes);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_previewChip = new TabChip(QStringLiteral("Preview"), QStringLiteral("eye"), modes);
    m_previewChip->setObjectName(QStringLiteral("previewChip"));
    m_apiChip = new TabChip(QStringLiteral("API"), QStringLiteral("templates_code"), modes);
    m_apiChip->setObjectName(QStringLiteral("apiChip"));
    // No QButtonGroup: applyMode keeps one chip selected, and an exclusive group would give the checked chip
    // back its Tab focus, making the cards of the pool (out of view ones too) stops of the window's Tab
    // chain. Toggled rather than clicked, so that assistive technology's "Toggle" works too; unchecking the
    // selected chip keeps the mode.
    connect(m_previewChip, &TabChip::toggled, this, [this](bool on) { setShowApi(on ? false : m_showApi); });
    // When a chip is unchecked, passing m_showApi makes setShowApi take its equal-mode branch,
    // whose applyMode checks the chip again. Checking API while Preview is selected passes true
    // and starts the fade.
    connect(m_apiChip, &TabChip::toggled, this, [this](bool on) { setShowApi(on ? true : m_showApi); });
    m_copy = cardButton(QStringLiteral("Copy"), QStringLiteral("content_copy"), Palette::kBlue,
                        QStringLiteral("copyButton"), modes);
    // Copy is shown only in API mode (see applyMode), but its handler does not check the mode.
    connect(m_copy, &QPushButton::clicked, this, &TemplateCard::copyApiCode);
    row->addWidget(m_previewChip);
    row->addWidget(m_apiChip);
    // The stretch pushes Copy to the right edge, away from the chips.
    row->addStretch();
    row->addWidget(m_copy);
    // All three controls leave the window's Tab chain; the grid moves focus to them itself.
    takeFocusFromGrid(m_previewChip);
    takeFocusFromGrid(m_apiChip);
    takeFocusFromGrid(m_copy);
    return modes;
}

QWidget* TemplateCard::buildFooter()
{
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("cardFooter"));
    footer->setFixedHeight(kFooterHeight);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(10, 4, 10, 6);
    row->setSpacing(6);
    m_edit = cardButton(QStringLiteral("Edit"), QStringLiteral("edit"), Palette::kBlue,
                        QStringLiteral("editButton"), footer);
    m_delete = cardButton(QStringLiteral("Delete"), QStringLiteral("delete_outline"), Palette::kRed,
                          QStringLiteral("deleteButton"), footer);
    // Both lambdas read m_template when clicked, not when connected, so a reused card always
    // reports the template it currently shows.
    connect(m_edit, &QPushButton::clicked, this, [this] { emit editRequested(m_template); });
    connect(m_delete, &QPushButton::clicked, this, [this] { emit deleteRequested(m_template); });
    row->addStretch();
    row->addWidget(m_edit);
    row->addWidget(m_delete);
    takeFocusFromGrid(m_edit);
    takeFocusFromGrid(m_delete);
    return footer;
}

// ClickFocus keeps Tab from visiting the control on its own, while a click, or the grid's explicit
// setFocus, still gives it focus.
void TemplateCard::takeFocusFromGrid(QWidget* control)
{
    control->setFocusPolicy(Qt::ClickFocus);
}

void TemplateCard::setTemplate(const Template& t, bool showApi)
{
    // Assigned first because typeColor and typeIcon below read m_template.type. Marking the
    // snippet stale defers building it until applyMode needs it.
    m_template = t;
    m_snippetStale = true;
    const QColor color = typeColor();
    m_icon->setPixmap(Icons::pixmap(typeIcon(), color, 22));
    m_name->setFullText(t.name); // its tooltip and description too
    m_pill->setText(t.type);
    QColor tint = color;
    // The pill's background is the type colour at 15% opacity, written in #AARRGGBB form for the
    // sheet.
    tint.setAlphaF(0.15);
    const QString pillSheet = QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; "
                                             "padding: 2px 8px; font-size: 11px; font-weight: bold; }")
                                  .arg(Palette::css(color), tint.name(QColor::HexArgb));
    if (m_pill->styleSheet() != pillSheet) // a reused card often shows the same type again
        m_pill->setStyleSheet(pillSheet);
    // A missing subject becomes an empty text. Whether the row shows at all is decided in
    // applyMode.
    const QString subject = t.subject.value_or(QString());
    m_subject->setFullText(subject);
    m_preview->setTemplate(t);
    // Many cards have an "Edit": a screen reader also hears which template it is for.
    for (QWidget* control :
         {static_cast<QWidget*>(m_previewChip), static_cast<QWidget*>(m_apiChip),
          static_cast<QWidget*>(m_copy), static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_delete)})
        control->setAccessibleDescription(t.name);
    // Assigned directly rather than through setShowApi, so reuse plays no cross-fade and emits no
    // modeChanged.
    m_showApi = showApi;
    // Runs after m_snippetStale is set, so a card reused in API mode rebuilds its snippet for the
    // new template.
    applyMode();
    // Repaints the header tint, which paintEvent takes from the new type's colour.
    update();
}

QColor TemplateCard::typeColor() const
{
    return TemplateTypeLook::color(m_template.type);
}

QString TemplateCard::typeIcon() const
{
    return TemplateTypeLook::icon(m_template.type);
}

QString TemplateCard::apiSnippet() const
{
    // Built afresh on each call, so copying from the context menu in preview mode, where the
    // snippet view may be stale, still gives the current template's code.
    return WebhookSnippet::apiSnippet(m_template);
}

void TemplateCard::setShowApi(bool showApi)
{
    if (showApi == m_showApi) {
        applyMode(); // a click on the selected chip keeps it selected
        return;
    }
    m_showApi = showApi;
    // m_showApi is already updated, so the callback that CrossFade runs applies the new mode.
    CrossFade::run(m_content, [this] { applyMode(); });
    // Carries the template id so the grid can remember the mode per template and give it back when
    // this card, or another one, shows that template again.
    emit modeChanged(m_template.id, m_showApi);
}

void TemplateCard::applyMode()
{
    {
        // Blocks toggled while the chips are set; without it, setSelected would re-enter
        // setShowApi through the chip lambdas. The blockers end with this scope.
        const QSignalBlocker previewBlocker(m_previewChip);
        const QSignalBlocker apiBlocker(m_apiChip);
        m_previewChip->setSelected(!m_showApi);
        m_apiChip->setSelected(m_showApi);
    }
    m_copy->setVisible(m_showApi);
    // The subject row shows only in preview mode, and only for a template whose subject is present
    // and non-empty.
    m_subjectRow->setVisible(!m_showApi && m_template.subject && !m_template.subject->isEmpty());
    if (m_showApi) {
        // The snippet view is created on first API view, parented to m_content and added as the
        // stack's second page. It then stays for the card's lifetime, reused across templates.
        if (!m_snippet) {
            m_snippet = new TemplateSnippetView(m_content);
            m_contentLayout->addWidget(m_snippet);
            takeFocusFromGrid(m_snippet);
        }
        // Regenerated only after setTemplate. For example, a card toggled API, Preview, API for
        // the same template builds the snippet once.
        if (m_snippetStale) {
            m_snippet->setSnippet(apiSnippet());
            m_snippetStale = false;
        }
        m_contentLayout->setCurrentWidget(m_snippet);
    } else {
        m_contentLayout->setCurrentWidget(m_preview);
    }
}

void TemplateCard::copyApiCode()
{
    PlatformServices::clipboard().setText(apiSnippet());
    // The leading icon is set only when show returns a bar.
    if (MessageBar* bar = MessageBar::show(this, QStringLiteral("API code copied to clipboard"),
                                           MessageBar::Kind::Success, kCopiedMs))
        bar->setLeadingIcon(Icons::pixmap(QStringLiteral("check_circle"), Qt::white, 20));
}

QList<QWidget*> TemplateCard::focusableControls() const
{
    // Follows the on-screen order. Copy and the snippet view are included only in API mode, where
    // they show. The list is never empty: the chips, Edit and Delete are always in it, which the
    // grid's first() and last() calls rely on.
    QList<QWidget*> controls{m_previewChip, m_apiChip};
    if (m_showApi) {
        controls << m_copy;
        if (m_snippet)
            controls << m_snippet;
    }
    controls << m_edit << m_delete;
    return controls;
}

void TemplateCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel stroke on whole pixels inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(outline, Qt::white);
    QColor tint = typeColor();
    tint.setAlphaF(0.08);
    painter.save();
    // Clipping to the outline makes the header band follow the rounded top corners.
    painter.setClipPath(outline);
    // kHeaderHeight + 1 also covers the layout's 1-pixel top margin, so the tint reaches the
    // header's bottom edge.
    painter.fillRect(QRectF(0, 0, width(), kHeaderHeight + 1), tint);
    painter.setPen(QPen(Palette::kLightBorder, 1));
    // The half-pixel offset puts the 1-pixel line on a single pixel row, at the top of the footer
    // area.
    painter.drawLine(QPointF(1, height() - kFooterHeight - 0.5),
                     QPointF(width() - 1, height() - kFooterHeight - 0.5));
    painter.restore();
    // The outline is stroked last, so the border stays on top of the tint and the separator.
    painter.setPen(QPen(Palette::kBorder, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

void TemplateCard::contextMenuEvent(QContextMenuEvent* event)
{
    // Parentless: the card may be reused for another template while the menu is open.
    QMenu menu;
    QAction* preview =
        menu.addAction(Icons::icon(QStringLiteral("eye"), Palette::kIconGrey), QStringLiteral("Preview"));
    QAction* api = menu.addAction(Icons::icon(QStringLiteral("templates_code"), Palette::kIconGrey),
                                  QStringLiteral("API"));
    QAction* copy = menu.addAction(Icons::icon(QStringLiteral("content_copy"), Palette::kIconGrey),
                                   QStringLiteral("Copy API code"));
    menu.addSeparator();
    QAction* edit =
        menu.addAction(Icons::icon(QStringLiteral("edit"), Palette::kIconGrey), QStringLiteral("Edit"));
    QAction* remove = menu.addAction(Icons::icon(QStringLiteral("delete_outline"), Palette::kRed),
                                     QStringLiteral("Delete"));
    // exec runs a nested event loop, during which the card may be deleted or reused. The id and
    // the QPointer are taken first, so nothing is done if the card is gone, the menu was dismissed
    // or the card now shows another template.
    const qint64 id = m_template.id;
    QPointer<TemplateCard> self(this);
    const QAction* chosen = menu.exec(event->globalPos());
    if (!self || !chosen || m_template.id != id)
        return;
    if (chosen == preview)
        setShowApi(false);
    else if (chosen == api)
        setShowApi(true);
    else if (chosen == copy)
        copyApiCode();
    else if (chosen == edit)
        emit editRequested(m_template);
    else if (chosen == remove)
        emit deleteRequested(m_template);
}
