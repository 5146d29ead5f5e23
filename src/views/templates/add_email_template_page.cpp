/*
 * Builds the e-mail template editor page from a gradient top bar, an optional draft offer and a
 * body of form plus placeholder sidebar, and drives saving and draft keeping. The constructor
 * builds the widgets first, so m_form exists before an edited template's texts are set into it,
 * and only then installs the discard guard and starts the draft timer. keepDraft, dropDraft and
 * answerDraftOffer share m_offer, m_left and m_kept: while an offer waits, the timer neither
 * writes nor removes a draft. submit hands a TemplateDraft to the editor cubit and, on success,
 * stops the timer, marks the guard clean and removes the stored draft before popping the page.
 */
#include "views/templates/add_email_template_page.h"

#include "blocs/templates/email_draft_keeper.h"
#include "blocs/templates/template_editor_cubit.h"
#include "core/date_format.h"
#include "core/navigator.h"
#include "core/strip_html_tags.h"
#include "models/email_template_presets.h"
#include "views/templates/email_template_form.h"
#include "views/templates/html_code_editor.h"
#include "views/templates/icon_text_field.h"
#include "views/templates/placeholders_sidebar.h"
#include "views/templates/template_gallery_dialog.h"
#include "widgets/button_style.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/gradient_widget.h"
#include "widgets/icons.h"
#include "widgets/loading_button.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Shared by every page and read only when a page's constructor starts its timer, so a new interval
// applies to pages built afterwards.
int g_draftInterval = 5000;

// The HTML text a template opens with: its HTML body when that holds markup, else its plain message.
QString initialHtml(const Template& templ)
{
    // Only a '<' anywhere counts as markup: an HTML body of "Hello" falls back to the plain
    // message, while one holding "<p>Hello</p>" is used as is.
    if (templ.htmlBody && templ.htmlBody->contains(QLatin1Char('<')))
        return *templ.htmlBody;
    return templ.message;
}

// The focus rule trims 2 px of padding to make room for its 2 px border, 8-2=6 and 14-2=12, so a
// focused button keeps its size.
const QString kTopBarButtonSheet = QStringLiteral(
    "QPushButton, QToolButton { background: transparent; color: white; border: none; border-radius: 18px;"
    " padding: 8px 14px; font-size: 14px; font-weight: 600; }"
    "QPushButton:hover, QToolButton:hover { background: rgba(255, 255, 255, 40); }"
    "QPushButton:focus, QToolButton:focus { border: 2px solid rgba(255, 255, 255, 160); padding: 6px 12px; }"
    "QPushButton:disabled { color: rgba(255, 255, 255, 180); }");
} // namespace

void AddEmailTemplatePage::setDraftInterval(int milliseconds)
{
    // Clamps to at least 1 ms: 0 or -5 become 1, so the timer never gets a zero or negative
    // interval.
    g_draftInterval = std::max(1, milliseconds);
}

int AddEmailTemplatePage::draftInterval()
{
    return g_draftInterval;
}

AddEmailTemplatePage::AddEmailTemplatePage(std::optional<Template> templ, TemplateEditorCubit* editor,
                                           QWidget* parent, EmailDraftKeeper* drafts)
    : QWidget(parent), m_template(std::move(templ)), m_editor(editor), m_drafts(drafts)
{
    // The page becomes the cubit's QObject parent, so the cubit is deleted with the page.
    m_editor->setParent(this);
    setObjectName(QStringLiteral("addEmailTemplatePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBar());
    // The offer sits between top bar and body and is built only when the keeper reports a draft
    // left behind; m_left holds it for Restore.
    if (m_drafts) {
        m_drafts->setParent(this);
        m_left = m_drafts->left();
        if (m_left)
            layout->addWidget(m_offer = buildDraftOffer(*m_left));
    }
    layout->addWidget(buildBody(), 1);

    // Must follow buildBody, which creates m_form; a template without a subject gets an empty one.
    if (m_template)
        m_form->setTexts(m_template->name, m_template->subject.value_or(QString()), initialHtml(*m_template));
    // The Save button's spinner follows the cubit's saving flag on every state change.
    connect(m_editor, &TemplateEditorCubit::changed, this, &AddEmailTemplatePage::renderSaving);
    // leave, keepDraft and submit all call m_guard, so it exists before the timer's first tick.
    m_guard = DiscardChangesGuard::install(this);
    // Changes dropped from elsewhere (the window's close) are not kept either; the app may quit next, so
    // the removal is waited for.
    connect(m_guard, &DiscardChangesGuard::discarded, this, [this] {
        dropDraft();
        if (m_drafts)
            m_drafts->waitForWrites();
    });
    // Without a keeper no timer runs, so keepDraft is never called on the timer for a page that
    // cannot store drafts.
    if (m_drafts) {
        m_draftTimer = new QTimer(this);
        m_draftTimer->setInterval(g_draftInterval);
        connect(m_draftTimer, &QTimer::timeout, this, &AddEmailTemplatePage::keepDraft);
        m_draftTimer->start();
    }
}

QWidget* AddEmailTemplatePage::buildDraftOffer(const EmailDraft& draft)
{
    auto* offer = new QFrame(this);
    offer->setObjectName(QStringLiteral("draftOffer"));
    offer->setStyleSheet(Palette::sheet(
        QStringLiteral("#draftOffer { background: @orangeLight; border-bottom: 1px solid @orange; }"
                       "#draftOffer QLabel { color: @text; font-size: 14px; background: transparent; }")));
    // The pattern gives abbreviated month, day, year and 12-hour time with AM/PM, in local time.
    const QString when = DateFormat(u"MMM d, y h:mm a").format(draft.savedAt.toLocalTime());
    auto* text = new QLabel(
        QStringLiteral("Unsaved changes to this template were kept as a draft on %1.").arg(when), offer);
    text->setObjectName(QStringLiteral("draftOfferText"));
    // Plain text, so the formatted date is never read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    auto* restore = new QPushButton(QStringLiteral("Restore draft"), offer);
    restore->setObjectName(QStringLiteral("restoreDraftButton"));
    restore->setAutoDefault(false);
    ButtonStyle::makeDark(restore);
    // Each button carries the offer's sentence as its description, so a screen reader that reaches
    // only the button still hears which draft it acts on.
    restore->setAccessibleDescription(text->text());
    auto* discard = new QPushButton(QStringLiteral("Discard draft"), offer);
    discard->setObjectName(QStringLiteral("discardDraftButton"));
    discard->setAutoDefault(false);
    ButtonStyle::makeText(discard);
    discard->setAccessibleDescription(text->text());
    connect(restore, &QPushButton::clicked, this, [this] { answerDraftOffer(true); });
    connect(discard, &QPushButton::clicked, this, [this] { answerDraftOffer(false); });
    auto* row = new QHBoxLayout(offer);
    row->setContentsMargins(24, 10, 24, 10);
    row->setSpacing(12);
    row->addWidget(text, 1);
    row->addWidget(restore);
    row->addWidget(discard);
    return offer;
}

void AddEmailTemplatePage::answerDraftOffer(bool restore)
{
    // A second click after the offer is gone finds m_offer null and does nothing.
    if (!m_offer)
        return;
    // Restore writes the kept texts into the form; Discard, or Restore with no draft held, removes
    // the stored one. A restored draft stays stored until a later keep overwrites it or a save or
    // leave removes it.
    if (restore && m_left)
        m_form->setTexts(m_left->name, m_left->subject, m_left->html);
    else if (m_drafts)
        m_drafts->remove();
    m_left.reset();
    // Hidden at once but deleted later, because this runs from a click on a button inside the
    // offer whose signal is still being delivered.
    m_offer->hide();
    m_offer->deleteLater();
    m_offer = nullptr;
    if (restore)
        m_form->nameField()->field()->setFocus();
}

// Runs on the timer: the GUI thread only takes the texts; the keeper writes them on its worker.
void AddEmailTemplatePage::keepDraft()
{
    // Also stops here while the offer is open, so the draft shown in the offer is not overwritten
    // before the user picks Restore or Discard.
    if (!m_drafts || m_offer)
        return; // the draft left behind stays as it is until the user answers for it
    // No unsaved changes: if this page wrote a draft earlier (m_kept not empty) the edits were
    // undone, so that draft is removed.
    if (!m_guard->hasChanges()) {
        if (!m_kept.isEmpty())
            dropDraft();
        return;
    }
    const QStringList texts{m_form->name(), m_form->subject(), m_form->html()};
    // Nothing changed since the last write, so no new write is queued; a page left idle with
    // changes writes once, not on every tick.
    if (texts == m_kept)
        return;
    m_drafts->keep(texts[0], texts[1], texts[2]);
    m_kept = texts;
}

void AddEmailTemplatePage::dropDraft()
{
    // With m_kept cleared the next change is written afresh. While an offer waits, the stored
    // draft still belongs to the editor that left it and is not removed.
    m_kept.clear();
    if (m_drafts && !m_offer)
        m_drafts->remove();
}

void AddEmailTemplatePage::leave()
{
    // Stops here when the user chooses to keep editing.
    if (!m_guard->confirmClose())
        return;
    // Whether there were no changes or they were discarded, the stored draft is removed.
    dropDraft();
    // Pops only when this page is the navigator's top, so a page not on a navigator, or no longer
    // on top, is not popped.
    if (Navigator* navigator = Navigator::of(this); navigator && navigator->top() == this)
        navigator->pop();
}

void AddEmailTemplatePage::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Escape leaves; Escape with any modifier goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* AddEmailTemplatePage::buildTopBar()
{
    auto* bar = new GradientWidget(this);
    bar->setObjectName(QStringLiteral("emailTopBar"));
    bar->setFixedHeight(60);
    bar->setStyleSheet(kTopBarButtonSheet);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(Icons::icon(QStringLiteral("arrow_back"), Qt::white));
    back->setIconSize(QSize(22, 22));
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(QStringLiteral("Back"));
    connect(back, &QToolButton::clicked, this, &AddEmailTemplatePage::leave);
    auto* title = new QLabel(
        isEdit() ? QStringLiteral("Edit Email Template") : QStringLiteral("Create Email Template"), bar);
    title->setObjectName(QStringLiteral("pageTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(
        QStringLiteral("color: white; font-size: 20px; font-weight: 600; background: transparent;"));

    auto* browse = new QPushButton(Icons::buttonIcon(QStringLiteral("dashboard"), Qt::white),
                                   QStringLiteral("Browse Templates"), bar);
    browse->setObjectName(QStringLiteral("browseTemplatesButton"));
    browse->setIconSize(Icons::buttonIconSize());
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &AddEmailTemplatePage::openGallery);

    // The label depends on isEdit, like the title above.
    m_save = new LoadingButton(isEdit() ? QStringLiteral("Update") : QStringLiteral("Save"), bar);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setProperty("primary", false);
    m_save->setAutoDefault(false);
    m_save->setMinimumWidth(90);
    // The lambda drops the returned task; the click does not wait for the save to end.
    connect(m_save, &QPushButton::clicked, this, [this] { submit(); });

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 0, 16, 0);
    layout->setSpacing(8);
    layout->addWidget(back);
    layout->addSpacing(8);
    layout->addWidget(title, 1);
    layout->addWidget(browse);
    layout->addWidget(m_save);
    return bar;
}

QWidget* AddEmailTemplatePage::buildBody()
{
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("emailBody"));
    body->setStyleSheet(Palette::sheet(QStringLiteral("#emailBody { background: @pageBackground; }")));
    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no unnamed Tab stop: the controls inside take the focus
    // With widgetResizable set and no horizontal bar, the form's width follows the viewport.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_form = new EmailTemplateForm(scroll);
    m_form->setStyleSheet(
        Palette::sheet(QStringLiteral("#emailTemplateForm { background: @pageBackground; }")));
    scroll->setWidget(m_form);
    // The sidebar lists the preset placeholders; a chosen one goes straight into the form's HTML.
    m_sidebar = new PlaceholdersSidebar(EmailTemplatePresets::placeholders(), body);
    connect(m_sidebar, &PlaceholdersSidebar::insertRequested, m_form, &EmailTemplateForm::insertPlaceholder);

    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_sidebar);
    return body;
}

void AddEmailTemplatePage::renderSaving()
{
    // The button shows its busy look exactly while the cubit reports saving.
    m_save->setLoading(m_editor->state().saving);
}

QCoro::Task<> AddEmailTemplatePage::submit()
{
    if (m_editor->state().saving)
        co_return;
    // The form's validate covers only name and subject, so the HTML body is checked separately
    // below.
    if (!m_form->validate())
        co_return;
    // Trimmed: a body of only spaces becomes empty and is refused, and the saved HTML carries no
    // surrounding white space.
    const QString html = m_form->html().trimmed();
    if (html.isEmpty()) {
        MessageBar::show(this, QStringLiteral("Please enter email HTML content"));
        co_return;
    }
    TemplateDraft draft;
    // Only an edited template passes its id; a new one has none.
    if (m_template)
        draft.id = m_template->id;
    draft.type = QStringLiteral("Email");
    draft.name = m_form->name();
    // The message holds the same content with tags stripped.
    draft.message = stripHtmlTags(html);
    draft.subject = m_form->subject();
    draft.htmlBody = html;
    // Read before the await, for the success text.
    const bool editing = isEdit();

    // The page may be deleted while the save is awaited; after the await, no member is touched
    // unless the pointer is still set.
    QPointer<AddEmailTemplatePage> self(this);
    const ActionResult result = co_await m_editor->save(std::move(draft));
    if (!self)
        co_return;
    if (result.failed()) {
        MessageBar::showError(this, QStringLiteral("Error: ") + result.error);
        co_return;
    }
    // A result that has neither failed nor succeeded ends with no message and no cleanup.
    if (!result.succeeded())
        co_return;
    // Stopped before leaving, so no later tick can write the saved texts back as a draft.
    if (m_draftTimer)
        m_draftTimer->stop();
    m_guard->markClean();
    m_kept.clear();
    if (m_drafts)
        m_drafts->remove();
    emit saved();
    const QString text = QStringLiteral("Email template %1 successfully")
                             .arg(editing ? QStringLiteral("updated") : QStringLiteral("created"));
    // After the pop this page is off screen, so the success message goes on the navigator;
    // otherwise it is shown on the page.
    QPointer<Navigator> navigator(Navigator::of(this));
    if (navigator && navigator->top() == this) {
        navigator->pop();
        MessageBar::show(navigator, text, MessageBar::Kind::Success);
    } else {
        MessageBar::show(this, text, MessageBar::Kind::Success);
    }
}

void AddEmailTemplatePage::loadPreset(const EmailTemplatePreset& preset)
{
    // The preset's title becomes the template name.
    m_form->setTexts(preset.title, preset.subject, preset.html);
    MessageBar::show(this, QStringLiteral("Loaded template: ") + preset.title);
}

TemplateGalleryDialog* AddEmailTemplatePage::openGallery()
{
    // Returns a gallery already open instead of opening a second; one found but hidden is passed
    // over and a new one is made.
    if (auto* open = findChild<TemplateGalleryDialog*>(); open && open->isVisible())
        return open;
    auto* gallery = new TemplateGalleryDialog(this);
    // Deleted when closed, so each Browse builds a fresh gallery.
    gallery->setAttribute(Qt::WA_DeleteOnClose);
    connect(gallery, &TemplateGalleryDialog::presetChosen, this, &AddEmailTemplatePage::loadPreset);
    gallery->open();
    return gallery;
}
