#pragma once

#include "blocs/templates/template_draft.h"

#include <QDialog>
#include <qcorotask.h>

class FormatToolbar;
class LoadingButton;
class PlaceholderChips;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class SmsLengthCounter;
class TemplateEditorCubit;

// What the add and edit dialogs of SMS and WhatsApp templates share: a scrollable form with "Template Name",
// the placeholder chips, the optional formatting toolbar, "Message", the optional length counter and the
// hint; "Cancel" and the primary button, both disabled while saving. Submitting checks both fields
// ("Required" under an empty one), saves the draft through the editor and closes with accept() on success;
// a failure shows "Error: " and the error's text, and the dialog keeps its input.
class TemplateTextDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 800;

    QLineEdit* nameField() const { return m_name; }
    QPlainTextEdit* messageField() const { return m_message; }
    PlaceholderChips* placeholderChips() const { return m_chips; }
    FormatToolbar* formatToolbar() const { return m_toolbar; }    // nullptr when not shown
    SmsLengthCounter* lengthCounter() const { return m_counter; } // nullptr when not shown
    QPushButton* cancelButton() const;
    QPushButton* submitButton() const;
    QScrollArea* scrollArea() const { return m_scroll; }
    bool isSaving() const;
    // The check messages shown under the fields now ("Required" or empty).
    QString nameError() const;
    QString messageError() const;

    // Checks the fields, then saves; ignored while saving.
    QCoro::Task<> submit();

    // Refused while saving: the request finishes first (Escape and the window's close button too).
    void reject() override;

protected:
    struct Options
    {
        QString objectName;
        QString title;
        QString submitLabel;
        bool formatting = false;
        bool lengthCounter = false;
    };

    // Takes over editor, which saves.
    TemplateTextDialog(const Options& options, TemplateEditorCubit* editor, QWidget* parent);

    // What submit() saves: the name and message as typed.
    virtual TemplateDraft draft() const = 0;

private:
    QWidget* buildForm(const Options& options);
    QLabel* addCheckLabel(QWidget* parent);
    bool validate();
    void renderSaving();

    TemplateEditorCubit* m_editor;
    QScrollArea* m_scroll = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_nameError = nullptr;
    PlaceholderChips* m_chips = nullptr;
    FormatToolbar* m_toolbar = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QLabel* m_messageError = nullptr;
    SmsLengthCounter* m_counter = nullptr;
    QPushButton* m_cancel = nullptr;
    LoadingButton* m_submit = nullptr;
};
