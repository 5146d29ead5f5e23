/*
 * Builds the preset gallery dialog. The constructor makes one scrollable tab page per preset
 * category, each holding a PresetGrid of PresetCards, under a header with a close button. Pressing
 * a card goes straight to choose, while its preview request opens a TemplatePreviewDialog whose
 * useRequested also reaches choose. choose copies the preset, accepts the dialog and only then
 * emits presetChosen.
 */
#include "views/templates/template_gallery_dialog.h"

#include "models/email_template_presets.h"
#include "views/templates/preset_card.h"
#include "views/templates/preset_grid.h"
#include "views/templates/template_preview_dialog.h"
#include "widgets/dialog_keys.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TemplateGalleryDialog::TemplateGalleryDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("templateGalleryDialog"));
    setWindowTitle(QStringLiteral("Choose a Template"));
    resize(800, 600);
    setStyleSheet(QStringLiteral("#templateGalleryDialog { background: white; }"));

    auto* intro = new QLabel(QStringLiteral("Select a pre-built template to customize"), this);
    intro->setTextFormat(Qt::PlainText);
    intro->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 14px; color: @mutedText;")));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("categoryTabs"));
    m_tabs->setDocumentMode(true);
    // Tabs keep their text width and scroll when the categories do not fit, instead of stretching
    // across the bar.
    m_tabs->tabBar()->setUsesScrollButtons(true);
    m_tabs->tabBar()->setExpanding(false);
    m_tabs->tabBar()->setAccessibleName(QStringLiteral("Categories"));
    m_tabs->setStyleSheet(Palette::sheet(QStringLiteral(
        "QTabWidget::pane { border: none; border-top: 1px solid @border; }"
        "QTabBar::tab { background: transparent; color: @mutedText; border: none;"
        " border-bottom: 3px solid transparent; padding: 8px 16px; font-size: 14px; }"
        "QTabBar::tab:selected { color: @blue; border-bottom: 3px solid @blue; font-weight: 600; }"
        "QTabBar::tab:hover:!selected { color: @text; background: @offWhite; }"
        "QTabBar::tab:focus { background: @lightBlue; }")));
    // Tabs follow the order of EmailTemplatePresets::categories().
    for (const QString& category : EmailTemplatePresets::categories())
        m_tabs->addTab(buildCategoryPage(category), category);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(buildHeader());
    layout->addWidget(intro);
    layout->addWidget(m_tabs, 1);
    DialogKeys::install(this, nullptr); // choosing is done on the cards; Escape closes
}

QWidget* TemplateGalleryDialog::buildHeader()
{
    auto* header = new QWidget(this);
    auto* icon = new QLabel(header);
    icon->setPixmap(Icons::pixmap(QStringLiteral("dashboard"), Palette::kBlue, 28));
    auto* title = new QLabel(QStringLiteral("Choose a Template"), header);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 22px; font-weight: bold; color: @text;")));
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("galleryCloseButton"));
    close->setIcon(Icons::icon(QStringLiteral("close"), Palette::kIconGrey));
    close->setIconSize(QSize(20, 20));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    // Closing from the header rejects the dialog, so presetChosen is not emitted.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(icon);
    layout->addWidget(title, 1);
    layout->addWidget(close);
    return header;
}

QWidget* TemplateGalleryDialog::buildCategoryPage(const QString& category)
{
    // Created without a parent; addTab reparents the page to the tab widget.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("categoryPage"));
    // The content follows the viewport's width, and with no horizontal scroll bar the cards only
    // ever scroll vertically.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no unnamed Tab stop: the controls inside take the focus
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("categoryContent"));
    content->setStyleSheet(QStringLiteral("#categoryContent { background: white; }"));
    auto* grid = new PresetGrid(content);
    for (const EmailTemplatePreset& preset : EmailTemplatePresets::getByCategory(category)) {
        auto* card = new PresetCard(preset, grid);
        // Each lambda captures its own copy of the preset, so every card reports the preset it was
        // built from.
        connect(card, &PresetCard::clicked, this, [this, preset] { choose(preset); });
        connect(card, &PresetCard::previewRequested, this, [this, preset] { openPreview(preset); });
        grid->addCard(card);
    }
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 16, 2, 2);
    layout->addWidget(grid);
    // The stretch keeps the grid at the top of a page that has few cards.
    layout->addStretch();
    scroll->setWidget(content);
    return scroll;
}

void TemplateGalleryDialog::openPreview(const EmailTemplatePreset& preset)
{
    // Parented to the gallery and deleted when closed. open() shows it window-modal over the
    // gallery.
    auto* preview = new TemplatePreviewDialog(preset, this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // "Use This Template" in the preview goes through the same choose as a card press.
    connect(preview, &TemplatePreviewDialog::useRequested, this, &TemplateGalleryDialog::choose);
    preview->open();
}

void TemplateGalleryDialog::choose(const EmailTemplatePreset& preset)
{
    // preset refers to a value held by the caller, a lambda's capture or the preview's signal
    // argument, so a local copy is taken before accept closes the dialog.
    const EmailTemplatePreset chosen = preset;
    accept();
    // Emitted after accept, so a receiver acts with the gallery already closed.
    emit presetChosen(chosen);
}
