#pragma once

#include "views/mailbox/reply_data.h"

#include <QDialog>
#include <qcorotask.h>

#include <optional>

class MailboxCubit;
class ButtonSpinner;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Writing a new e-mail or a reply: "To Email", "To Name (Optional)", "Subject" and "Message", each required
// one showing "Required" under it when left empty; "Cancel" and "Send". A reply (with an address) starts
// with the address, the name and "Re: " before the subject. "Send" sends through the mailbox state holder it
// was handed; success closes the dialog and says "Email sent successfully" over the opener, a failure shows
// "Failed to send: " and the error and keeps what was typed.
class ComposeEmailDialog : public QDialog
{
    Q_OBJECT
public:
    // Asks "Discard changes?" first when the user changed something.
    void reject() override;
    static constexpr int kWidth = 700;
    static constexpr int kMessageLines = 10;

    ComposeEmailDialog(MailboxCubit& cubit, const std::optional<ReplyData>& reply, QWidget* parent);

    // "Re: " followed by the subject, even when it already starts with "Re: ".
    static QString replySubject(const QString& subject);

    QLineEdit* toEmailField() const { return m_toEmail; }
    QLineEdit* toNameField() const { return m_toName; }
    QLineEdit* subjectField() const { return m_subject; }
    QPlainTextEdit* messageField() const { return m_message; }
    QPushButton* sendButton() const { return m_send; }
    QPushButton* cancelButton() const { return m_cancel; }

    // The "Send" press.
    QCoro::Task<> sendEmail();

private:
    bool validate();
    void showSending(bool sending);

    MailboxCubit& m_cubit;
    QLineEdit* m_toEmail;
    QLineEdit* m_toName;
    QLineEdit* m_subject;
    QPlainTextEdit* m_message;
    QLabel* m_toEmailError;
    QLabel* m_subjectError;
    QLabel* m_messageError;
    QPushButton* m_cancel;
    QPushButton* m_send;
    ButtonSpinner* m_spinner = nullptr;
    bool m_sending = false;
};
