#pragma once

#include "models/email_draft.h"
#include "models/email_template_preset.h"
#include "models/template.h"

#include <QStringList>
#include <QWidget>
#include <qcorotask.h>

#include <optional>

class DiscardChangesGuard;
class EmailDraftKeeper;
class EmailTemplateForm;
class LoadingButton;
class QTimer;
class PlaceholdersSidebar;
class TemplateEditorCubit;
class TemplateGalleryDialog;

// The e-mail template editor, a full page pushed on the navigator: name, subject and HTML body (code or
// preview), the placeholder sidebar and the preset gallery. Creates a template when given none, else edits
// it. After a successful save it pops itself and shows "Email template created/updated successfully" on
// the screen below. Leaving it after a change (Back, Escape, the window's close) asks "Discard changes?".
// With a draft keeper, unsaved changes are kept on this machine every few seconds while they last, and a
// draft left by an editor that did not end is offered back ("Restore draft" / "Discard draft").
class AddEmailTemplatePage : public QWidget
{
    Q_OBJECT
public:
    // How often the draft is kept while there are unsaved changes, in milliseconds (5 s by default).
    static void setDraftInterval(int milliseconds);
    static int draftInterval();

    // Takes over editor, which saves, and drafts (may be null: no drafts are kept).
    AddEmailTemplatePage(std::optional<Template> templ, TemplateEditorCubit* editor, QWidget* parent,
                         EmailDraftKeeper* drafts = nullptr);

    bool isEdit() const { return m_template.has_value(); }

    // Checks the form and saves; a press while saving is ignored.
    QCoro::Task<> submit();
    // Replaces name, subject and HTML with the preset's (also when editing) and says so.
    void loadPreset(const EmailTemplatePreset& preset);
    // "Browse Templates".
    TemplateGalleryDialog* openGallery();

    EmailTemplateForm* form() const { return m_form; }
    PlaceholdersSidebar* sidebar() const { return m_sidebar; }
    LoadingButton* saveButton() const { return m_save; }
    DiscardChangesGuard* changesGuard() const { return m_guard; }
    EmailDraftKeeper* drafts() const { return m_drafts; }
    // The offer of a draft left behind, while it waits for an answer (else null).
    QWidget* draftOffer() const { return m_offer; }

    // Back and Escape: pops the page unless the user keeps editing the changes.
    void leave();

signals:
    // The template was saved; the page is leaving.
    void saved();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildDraftOffer(const EmailDraft& draft);
    void answerDraftOffer(bool restore);
    void keepDraft();
    void dropDraft();
    QWidget* buildBody();
    void renderSaving();

    std::optional<Template> m_template;
    TemplateEditorCubit* m_editor = nullptr;
    EmailTemplateForm* m_form = nullptr;
    PlaceholdersSidebar* m_sidebar = nullptr;
    LoadingButton* m_save = nullptr;
    DiscardChangesGuard* m_guard = nullptr;
    EmailDraftKeeper* m_drafts = nullptr;
    QTimer* m_draftTimer = nullptr;
    QWidget* m_offer = nullptr;
    std::optional<EmailDraft> m_left; // the draft offered back
    QStringList m_kept;               // the texts of the draft kept last
};
