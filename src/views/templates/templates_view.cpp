/*
 * Shows the templates list and keeps it in step with a TemplatesCubit. render runs on every cubit
 * change, search edit and tab switch. It relabels the tabs with counts from the loaded list and
 * picks one of five stacked pages from the state. Card edit and delete requests and the floating
 * buttons open self-deleting dialogs or push pages through the Navigator found above the view,
 * each flow building a fresh TemplateEditorCubit over the shared TemplateRepository. The floating
 * button row sits outside the layout and is placed by hand at the bottom right on each resize.
 */
#include "views/templates/templates_view.h"

#include "blocs/templates/email_draft_keeper.h"
#include "blocs/templates/template_editor_cubit.h"
#include "blocs/templates/templates_cubit.h"
#include "core/apis.h"
#include "core/navigator.h"
#include "core/provided_objects.h"
#include "repositories/local_repository.h"
#include "repositories/template_repository.h"
#include "views/templates/add_email_template_page.h"
#include "views/templates/add_template_dialog.h"
#include "views/templates/edit_template_dialog.h"
#include "views/templates/template_filter.h"
#include "views/templates/template_grid.h"
#include "views/templates/template_type_dialog.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/screen_shortcuts.h"
#include "widgets/spinner_widget.h"

#include <QAbstractButton>
#include <QAction>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
constexpr int kFloatingMargin = 24;

// The e-mail editor's drafts of the signed-in account at this service address.
EmailDraftKeeper* draftKeeper(const QWidget* anchor, std::optional<qint64> templateId)
{
    // "-" is the account key when no user is signed in. Otherwise the key is the user's id and
    // e-mail joined by a space, for example id 7 gives "7 " followed by the address.
    QString account = QStringLiteral("-");
    if (LocalRepository* local = ProvidedObjects::maybeOf<LocalRepository>(anchor))
        if (const std::optional<User> user = local->getUser())
            account = QString::number(user->id) + QLatin1Char(' ') + user->email;
    // Drafts are kept per account, per service base URL and per template id, with nullopt standing
    // for a template not yet created.
    return new EmailDraftKeeper(account, Apis::baseUrl(), templateId);
}

QLabel* centredText(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // Plain text so an error message containing markup characters is shown literally; word wrap
    // lets long messages break across lines.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 15px; color: @iconGrey;")));
    return label;
}

QPushButton* floatingButton(const QString& text, const QString& icon, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(Icons::buttonIcon(icon, Qt::white), text, parent);
    button->setObjectName(name);
    button->setIconSize(Icons::buttonIconSize());
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    // The shadow is parented to the button, and setGraphicsEffect replaces any effect the button
    // already had.
    auto* shadow = new QGraphicsDropShadowEffect(button);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 3);
    QColor shade(Palette::kText);
    // The text colour at alpha 70 of 255 gives a soft shadow.
    shade.setAlpha(70);
    shadow->setColor(shade);
    button->setGraphicsEffect(shadow);
    return button;
}
} // namespace

TemplatesView::TemplatesView(TemplatesCubit& cubit, ApiDocsFactory apiDocs, QWidget* parent)
    : QWidget(parent), m_cubit(cubit), m_repository(ProvidedObjects::of<TemplateRepository>(parent)),
      m_apiDocsFactory(std::move(apiDocs)), m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("templatesView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildSearch());

    auto* loading = new QWidget(this);
    auto* centre = new QGridLayout(loading);
    auto* spinner = new SpinnerWidget(40, Palette::kBlue, loading);
    spinner->setObjectName(QStringLiteral("templatesProgress"));
    centre->addWidget(spinner, 0, 0, Qt::AlignCenter);
    m_error = centredText(QStringLiteral("errorText"), this);

    auto* empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("emptyView"));
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch();
    auto* emptyIcon = new QLabel(empty);
    emptyIcon->setPixmap(Icons::pixmap(QStringLiteral("description"), Palette::kTrackGrey, 80));
    emptyIcon->setAlignment(Qt::AlignCenter);
    auto* emptyText = centredText(QStringLiteral("emptyText"), empty);
    emptyText->setText(QStringLiteral("No templates yet"));
    emptyText->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 18px; color: @mutedText;")));
    emptyLayout->addWidget(emptyIcon);
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch();

    m_grid = new TemplateGrid(this);
    connect(m_grid, &TemplateGrid::editRequested, this, &TemplatesView::editTemplate);
    connect(m_grid, &TemplateGrid::deleteRequested, this, &TemplatesView::confirmDeleteTemplate);

    // Pages are inserted in the order of the Page enum, so a stack index equals its enum value.
    // currentPage and render rely on this, so the two orders must change together.
    m_pages->insertWidget(InitialPage, new QWidget(this));
    m_pages->insertWidget(LoadingPage, loading);
    m_pages->insertWidget(ErrorPage, m_error);
    m_pages->insertWidget(EmptyPage, empty);
    m_pages->insertWidget(GridPage, m_grid);
    layout->addWidget(m_pages, 1);

    // Last, so they float over the grid and come after it in the Tab order.
    m_floating = buildFloatingButtons();

    // Every state change of the cubit re-renders the whole view.
    connect(&m_cubit, &CubitBase::changed, this, &TemplatesView::render);
    // Renders once now so the view shows whatever state the cubit already holds.
    render();
}

QWidget* TemplatesView::buildSearch()
{
    auto* bar = new QWidget(this);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(24, 20, 24, 0);
    column->setSpacing(12);

    m_search = new QLineEdit(bar);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(QStringLiteral("Search templates..."));
    m_search->setAccessibleName(QStringLiteral("Search templates"));
    ScreenShortcuts::markSearch(m_search, QStringLiteral("Search templates"));
    QAction* searchIcon = m_search->addAction(Icons::icon(QStringLiteral("search"), Palette::kMutedText),
                                              QLineEdit::LeadingPosition);
    searchIcon->setText(QStringLiteral("Search templates"));
    // Clicking the magnifier moves focus into the field.
    connect(searchIcon, &QAction::triggered, m_search, [this] { m_search->setFocus(); });
    // The field draws the icon as a small button of its own, which is named after nothing.
    for (QAbstractButton* button : m_search->findChildren<QAbstractButton*>())
        button->setAccessibleName(searchIcon->text());
    // On focus the border grows from 1 to 2 px and the padding shrinks by 1 px, so the text does
    // not move: 1 + 9 = 2 + 8.
    m_search->setStyleSheet(Palette::sheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid @border; border-radius: 10px; "
                       "padding: 9px 10px; font-size: 14px; color: @text; }"
                       "QLineEdit:focus { border: 2px solid @blue; padding: 8px 9px; }")));
    // Searching only re-filters the loaded list locally; it never asks the cubit to reload.
    connect(m_search, &QLineEdit::textChanged, this, &TemplatesView::render);
    column->addWidget(m_search);

    m_tabs = new QTabBar(bar);
    m_tabs->setObjectName(QStringLiteral("templateTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    // Every tab starts with a count of 0; render replaces the labels with real counts.
    for (int tab = 0; tab < TemplateFilter::tabNames().size(); ++tab)
        m_tabs->addTab(TemplateFilter::tabLabel(tab, 0));
    m_tabs->setStyleSheet(Palette::sheet(
        QStringLiteral("QTabBar::tab { background: transparent; color: @mutedText; padding: 8px 18px; "
                       "border: none; border-bottom: 2px solid transparent; font-size: 14px; }"
                       "QTabBar::tab:selected { color: @blue; border-bottom: 2px solid @blue; "
                       "font-weight: bold; }"
                       "QTabBar::tab:hover:!selected { color: @text; }"
                       "QTabBar:focus { outline: none; }")));
    // Switching tabs re-filters the same way searching does.
    connect(m_tabs, &QTabBar::currentChanged, this, &TemplatesView::render);
    column->addWidget(m_tabs);
    return bar;
}

QWidget* TemplatesView::buildFloatingButtons()
{
    auto* floating = new QWidget(this);
    floating->setObjectName(QStringLiteral("floatingButtons"));
    auto* row = new QHBoxLayout(floating);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);
    m_apiDocs = floatingButton(QStringLiteral("API Docs"), QStringLiteral("description"),
                               QStringLiteral("apiDocsButton"), floating);
    m_add = floatingButton(QStringLiteral("Add Template"), QStringLiteral("add"),
                           QStringLiteral("addTemplateButton"), floating);
    floating->setStyleSheet(Palette::sheet(
        QStringLiteral("QPushButton { color: white; border: none; border-radius: 22px; padding: 0 20px; "
                       "min-height: 44px; font-size: 14px; font-weight: bold; }"
                       "QPushButton:focus { border: 2px solid @focusRing; }"
                       "#apiDocsButton { background: @brandPurple; }"
                       "#apiDocsButton:hover { background: @purpleDark; }"
                       "#addTemplateButton { background: @blue; }"
                       "#addTemplateButton:hover { background: @blueHover; }")));
    connect(m_apiDocs, &QPushButton::clicked, this, &TemplatesView::openApiDocs);
    connect(m_add, &QPushButton::clicked, this, &TemplatesView::showTemplateTypeDialog);
    ScreenShortcuts::markAdd(m_add, QStringLiteral("Add Template"));
    row->addWidget(m_apiDocs);
    row->addWidget(m_add);
    // Sizes the row now so its first placement uses its real size.
    floating->adjustSize();
    return floating;
}

void TemplatesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first, so placement uses the new width and height.
    placeFloatingButtons();
}

void TemplatesView::placeFloatingButtons()
{
    m_floating->adjustSize();
    // The row's own 8 px contents margins are added back, so the buttons sit 24 px from the edges.
    // In an 800×600 view a 300×60 row moves to (484, 524).
    m_floating->move(width() - m_floating->width() - kFloatingMargin + 8,
                     height() - m_floating->height() - kFloatingMargin + 8);
    // Keeps the row above the page stack, which would otherwise cover it.
    m_floating->raise();
}

TemplatesView::Page TemplatesView::currentPage() const
{
    return Page(m_pages->currentIndex());
}

QList<Template> TemplatesView::loadedTemplates() const
{
    // Only the loaded state carries templates; every other state yields an empty list, so tabs
    // show zero counts while loading or after an error.
    if (const auto* loaded = std::get_if<TemplatesLoaded>(&m_cubit.state()))
        return loaded->templates;
    return {};
}

void TemplatesView::render()
{
    const QList<Template> templates = loadedTemplates();
    // Counts come from the whole loaded list, not from the search-filtered one.
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        m_tabs->setTabText(tab, TemplateFilter::tabLabel(tab, TemplateFilter::count(templates, tab)));

    const TemplatesState& state = m_cubit.state();
    if (std::holds_alternative<TemplatesInitial>(state)) {
        m_pages->setCurrentIndex(InitialPage);
    } else if (std::holds_alternative<TemplatesLoading>(state)) {
        m_pages->setCurrentIndex(LoadingPage);
    } else if (const auto* error = std::get_if<TemplatesError>(&state)) {
        m_error->setText(QStringLiteral("Error: ") + error->message);
        m_pages->setCurrentIndex(ErrorPage);
    } else {
        // Only the loaded state reaches here. It filters by the current tab index and the search
        // text.
        QList<Template> shown = TemplateFilter::apply(templates, m_tabs->currentIndex(), m_search->text());
        if (shown.isEmpty()) {
            // The grid is emptied so the hidden page keeps no stale cards.
            m_grid->setTemplates({});
            m_pages->setCurrentIndex(EmptyPage);
        } else {
            m_grid->setTemplates(std::move(shown));
            m_pages->setCurrentIndex(GridPage);
        }
    }
}

void TemplatesView::editTemplate(const Template& t)
{
    // Each edit gets a new editor cubit. The page or dialog it is handed to receives the pointer;
    // if no page is pushed, it is deleted here.
    auto* editor = new TemplateEditorCubit(m_repository);
    // Only an exact "Email" opens the e-mail page; SMS, WhatsApp and any other type use the
    // dialog.
    if (t.type == QLatin1String("Email")) {
        Navigator* navigator = Navigator::of(this);
        if (!navigator) {
            delete editor;
            return;
        }
        navigator->push(new AddEmailTemplatePage(t, editor, navigator, draftKeeper(this, t.id)));
        return;
    }
    auto* dialog = new EditTemplateDialog(t, editor, this);
    // The dialog deletes itself once closed, and only an accepted edit shows the success message.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        MessageBar::show(this, QStringLiteral("Template updated successfully"), MessageBar::Kind::Success);
    });
    dialog->open();
}

void TemplatesView::confirmDeleteTemplate(const Template& t)
{
    auto* dialog =
        new ConfirmDeleteDialog(QStringLiteral("Delete Template"), QStringLiteral("Are you sure?"), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The id is captured by value rather than keeping t, which may no longer exist when the dialog
    // is accepted.
    connect(dialog, &QDialog::accepted, this, [this, id = t.id] { m_cubit.deleteTemplate(id); });
    dialog->open();
}

void TemplatesView::showTemplateTypeDialog()
{
    auto* dialog = new TemplateTypeDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // chosen arrives after the type dialog has accepted, so the next dialog or page opens once it
    // has closed.
    connect(dialog, &TemplateTypeDialog::chosen, this, [this](TemplateTypeDialog::Choice choice) {
        auto* editor = new TemplateEditorCubit(m_repository);
        if (choice == TemplateTypeDialog::Choice::Sms) {
            // SMS is created in a self-deleting dialog; Email is created on a pushed page.
            auto* add = new AddTemplateDialog(QStringLiteral("SMS"), editor, this);
            add->setAttribute(Qt::WA_DeleteOnClose);
            connect(add, &QDialog::accepted, this, [this] {
                MessageBar::show(this, QStringLiteral("SMS template created successfully"),
                                 MessageBar::Kind::Success);
            });
            add->open();
            return;
        }
        Navigator* navigator = Navigator::of(this);
        if (!navigator) {
            delete editor;
            return;
        }
        navigator->push(
            new AddEmailTemplatePage(std::nullopt, editor, navigator, draftKeeper(this, std::nullopt)));
    });
    dialog->open();
}

void TemplatesView::openApiDocs()
{
    Navigator* navigator = Navigator::of(this);
    // Does nothing when there is no Navigator above the view or when the screen was built without
    // a factory.
    if (!navigator || !m_apiDocsFactory)
        return;
    // The page receives a copy of the loaded templates, which is empty unless the state is loaded.
    navigator->push(m_apiDocsFactory(loadedTemplates(), navigator));
}
