#pragma once

#include "models/template.h"
#include "views/templates/template_text_dialog.h"

class TemplateEditorCubit;

// Edits a template of any type but "Email": name and message, with the formatting toolbar for "WhatsApp".
// Closes with accept() once the service has saved it.
class EditTemplateDialog : public TemplateTextDialog
{
    Q_OBJECT
public:
    // Takes over editor, which saves.
    EditTemplateDialog(const Template& templ, TemplateEditorCubit* editor, QWidget* parent);

    const Template& editedTemplate() const { return m_template; }

protected:
    // The template's id and type unchanged, the name and message as typed.
    TemplateDraft draft() const override;

private:
    Template m_template;
};
