#pragma once

#include "models/received_email.h"

#include <QDateTime>
#include <QDialog>

class QPlainTextEdit;
class QToolButton;

// One e-mail in full: the subject with "Reply" and "Delete" (received e-mails only) and a close button; the
// sender (or, for a sent e-mail, "To: " and the recipient) beside a letter avatar, with the moment; the body
// as plain text ("body_text", else "body_html" with its tags, else "No content"). "Reply" and a confirmed
// "Delete" close the dialog and ask the opener through their signals.
class EmailDetailDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    EmailDetailDialog(const ReceivedEmail& email, bool sent, QWidget* parent);

    // The avatar's letter: the first character, upper-cased, of the first present value among "from_name"
    // and "from_email" (sent: "to_name", "to_email"); "U" when none is present or that value is empty.
    static QString avatarLetter(const ReceivedEmail& email, bool sent);
    // The bold name line and the small address line of the people row.
    static QString nameLine(const ReceivedEmail& email, bool sent);
    static QString addressLine(const ReceivedEmail& email, bool sent);
    // "MMM dd, yyyy HH:mm" of "received_at" (sent: "sent_at"), or of now when absent.
    static QString momentText(const ReceivedEmail& email, bool sent,
                              const QDateTime& now = QDateTime::currentDateTime());
    // The body as shown, before it is bounded for the view.
    static QString bodyText(const ReceivedEmail& email);

    QPlainTextEdit* bodyView() const { return m_body; }
    QToolButton* replyButton() const { return m_reply; }
    QToolButton* deleteButton() const { return m_delete; }

signals:
    void replyRequested();
    void deleteRequested();

private:
    void confirmDelete();

    QPlainTextEdit* m_body;
    QToolButton* m_reply = nullptr;
    QToolButton* m_delete = nullptr;
};
