#pragma once

#include <QDialog>
#include <QString>

class TemplateEditorCubit;

// A new SMS template: name, placeholder chips, formatting toolbar, message with its length counter.
// Closes with accept() once the service has created it.
class AddTemplateDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 800;

    // Takes over editor, which saves.
    AddTemplateDialog(const QString& type, TemplateEditorCubit* editor, QWidget* parent);

private:
    QString m_type;
    TemplateEditorCubit* m_editor = nullptr;
};
