#pragma once

#include "models/template.h"

#include <QDialog>

class TemplateEditorCubit;

// Edits a template of any type but "Email": name and message, with the formatting toolbar for "WhatsApp".
// Closes with accept() once the service has saved it.
class EditTemplateDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 800;

    // Takes over editor, which saves.
    EditTemplateDialog(const Template& templ, TemplateEditorCubit* editor, QWidget* parent);

private:
    Template m_template;
    TemplateEditorCubit* m_editor = nullptr;
};
