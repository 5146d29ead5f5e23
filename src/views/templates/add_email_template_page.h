#pragma once

#include "models/template.h"

#include <QWidget>

#include <optional>

class TemplateEditorCubit;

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

private:
    std::optional<Template> m_template;
    TemplateEditorCubit* m_editor = nullptr;
};
