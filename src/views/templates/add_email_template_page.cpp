#include "views/templates/add_email_template_page.h"

#include "blocs/templates/template_editor_cubit.h"

AddEmailTemplatePage::AddEmailTemplatePage(std::optional<Template> templ, TemplateEditorCubit* editor,
                                           QWidget* parent)
    : QWidget(parent), m_template(std::move(templ)), m_editor(editor)
{
    m_editor->setParent(this);
}
