#include "views/templates/add_template_dialog.h"

#include "blocs/templates/template_editor_cubit.h"

AddTemplateDialog::AddTemplateDialog(const QString& type, TemplateEditorCubit* editor, QWidget* parent)
    : QDialog(parent), m_type(type), m_editor(editor)
{
    m_editor->setParent(this);
    setWindowTitle(QStringLiteral("Add Template"));
}
