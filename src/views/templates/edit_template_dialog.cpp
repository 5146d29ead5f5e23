#include "views/templates/edit_template_dialog.h"

#include "blocs/templates/template_editor_cubit.h"

EditTemplateDialog::EditTemplateDialog(const Template& templ, TemplateEditorCubit* editor, QWidget* parent)
    : QDialog(parent), m_template(templ), m_editor(editor)
{
    m_editor->setParent(this);
    setWindowTitle(QStringLiteral("Edit Template"));
}
