/*
 * Sets up the shared template text dialog with the options for adding a template and turns its
 * name and message fields into a new draft.
 */
#include "views/templates/add_template_dialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>

AddTemplateDialog::AddTemplateDialog(const QString& type, TemplateEditorCubit* editor, QWidget* parent)
    : TemplateTextDialog(Options{QStringLiteral("addTemplateDialog"), QStringLiteral("Add Template"),
                                 QStringLiteral("Add"), true, true},
                         editor, parent),
      m_type(type)
{
}

// The first field left empty is the id, so the service creates a template rather than updating
// one.
TemplateDraft AddTemplateDialog::draft() const
{
    // This dialog writes SMS templates only, whatever it was opened with.
    return TemplateDraft{std::nullopt,        QStringLiteral("SMS"),
                         nameField()->text(), messageField()->toPlainText(),
                         std::nullopt,        std::nullopt};
}
