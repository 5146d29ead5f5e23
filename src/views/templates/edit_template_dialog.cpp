#include "views/templates/edit_template_dialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

EditTemplateDialog::EditTemplateDialog(const Template& templ, TemplateEditorCubit* editor, QWidget* parent)
    : TemplateTextDialog(Options{QStringLiteral("editTemplateDialog"), QStringLiteral("Edit Template"),
                                 QStringLiteral("Save"), templ.type == QLatin1String("WhatsApp"), false},
                         editor, parent),
      m_template(templ)
{
    nameField()->setText(m_template.name);
    messageField()->setPlainText(m_template.message);
    // Until the user places the cursor, a chip or marker goes at the end of the message.
    messageField()->moveCursor(QTextCursor::End);
}

TemplateDraft EditTemplateDialog::draft() const
{
    return TemplateDraft{m_template.id, m_template.type, nameField()->text(), messageField()->toPlainText(),
                         std::nullopt,  std::nullopt};
}
