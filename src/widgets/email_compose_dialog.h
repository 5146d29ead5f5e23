#pragma once

#include "core/action_result.h"

#include <QDialog>
#include <qcorotask.h>

#include <optional>

class EmailSender;
class EmailTemplatePicker;
class ButtonSpinner;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The e-mail form shared by the client and the campaign e-mail dialogs: an orange e-mail icon, the title and
// a close button (X); what the mail goes to (one line, and optionally a small grey one under it); the e-mail
// template picker, whose "Use template" replaces the subject and the message (clientName fills its
// "client_name"); a required "Subject" and a required "Message" (8 lines); "Cancel" and "Send". "Send" checks
// both fields (each empty one shows its message under it), then sends the texts exactly as typed through the
// sender it was given (it takes the sender over). Success accepts; a failure shows "Failed to send email: "
// and the error and keeps the form. While sending, both buttons are disabled and "Send" reads "Sending..."
// with a spinner.
class EmailComposeDialog : public QDialog
{
    Q_OBJECT
public:
    // Asks "Discard changes?" first when the user changed something.
    void reject() override;
    static constexpr int kWidth = 500;
    static constexpr int kMessageLines = 8;

    EmailComposeDialog(const QString& title, const QString& target, const QString& detail,
                       EmailSender* sender, QWidget* parent,
                       std::optional<QString> clientName = std::nullopt);

    // "Subject is required" / "Message is required" for a value with no characters at all (spaces count).
    static QString subjectError(const QString& subject);
    static QString messageError(const QString& message);

    EmailTemplatePicker* templatePicker() const { return m_templates; }
    QLineEdit* subjectField() const { return m_subject; }
    QPlainTextEdit* messageField() const { return m_message; }
    QLabel* subjectErrorLabel() const { return m_subjectError; }
    QLabel* messageErrorLabel() const { return m_messageError; }
    QPushButton* sendButton() const { return m_send; }
    QPushButton* cancelButton() const { return m_cancel; }
    bool isSending() const;

    // The "Send" press.
    QCoro::Task<> handleSend();

private:
    bool validate();
    void showSending(bool sending);

    EmailSender* m_sender;
    EmailTemplatePicker* m_templates;
    QLineEdit* m_subject;
    QPlainTextEdit* m_message;
    QLabel* m_subjectError;
    QLabel* m_messageError;
    QPushButton* m_cancel;
    QPushButton* m_send;
    ButtonSpinner* m_spinner = nullptr;
};
