#pragma once

#include "views/templates/template_text_dialog.h"

#include <QString>

class TemplateEditorCubit;

// A new SMS template: name, placeholder chips, formatting toolbar, message with its length counter.
// Closes with accept() once the service has created it.
class AddTemplateDialog : public TemplateTextDialog
{
    Q_OBJECT
public:
    // Takes over editor, which saves. The templates area opens it with the type "SMS".
    AddTemplateDialog(const QString& type, TemplateEditorCubit* editor, QWidget* parent);

    QString type() const { return m_type; }

protected:
    // A new template of type "SMS" with the name and message as typed.
    TemplateDraft draft() const override;

private:
    QString m_type;
};
