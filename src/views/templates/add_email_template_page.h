#pragma once

#include "models/email_template_preset.h"
#include "models/template.h"

#include <QWidget>
#include <qcorotask.h>

#include <optional>

class EmailTemplateForm;
class LoadingButton;
class PlaceholdersSidebar;
class TemplateEditorCubit;
class TemplateGalleryDialog;

// The e-mail template editor, a full page pushed on the navigator: name, subject and HTML body (code or
// preview), the placeholder sidebar and the preset gallery. Creates a template when given none, else edits
// it. After a successful save it pops itself and shows "Email template created/updated successfully" on
// the screen below.
class AddEmailTemplatePage : public QWidget
{
    Q_OBJECT
public:
    // Takes over editor, which saves.
    AddEmailTemplatePage(std::optional<Template> templ, TemplateEditorCubit* editor, QWidget* parent);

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

signals:
    // The template was saved; the page is leaving.
    void saved();

private:
    QWidget* buildTopBar();
    QWidget* buildBody();
    void renderSaving();

    std::optional<Template> m_template;
    TemplateEditorCubit* m_editor = nullptr;
    EmailTemplateForm* m_form = nullptr;
    PlaceholdersSidebar* m_sidebar = nullptr;
    LoadingButton* m_save = nullptr;
};
