/*
 * Builds the modal view of one e-mail from a ReceivedEmail and a sent flag. The static helpers
 * turn the record into the texts shown: avatar letter, name and address lines, moment and body.
 * The constructor lays these out under a top row of subject and buttons. Every one-line text
 * passes through line() before it reaches a label, and the body goes through
 * EmailBodyText::prepare into a read-only plain-text view. Reply and Delete each close the dialog
 * with accept() before emitting their signal, and Delete does so only after a second confirmation
 * is accepted.
 */
#include "views/mailbox/email_detail_dialog.h"

#include "core/date_format.h"
#include "views/mailbox/email_body_text.h"
#include "views/mailbox/letter_avatar.h"
#include "widgets/confirm_delete_dialog.h"
#include "widgets/dialog_keys.h"
#include "widgets/elided_label.h"
#include "widgets/icons.h"
#include "widgets/palette.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Texts of one line from strangers are bounded before any label measures them.
QString line(const QString& text)
{
    // Keeps at most the first 1000 UTF-16 units and returns shorter text unchanged, so a 5000-unit
    // subject reaches its label as 1000.
    return text.left(1000);
}

QToolButton* iconButton(const QString& icon, const QColor& color, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(Icons::icon(icon, color));
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    // A 22-pixel icon with 6 pixels of padding on each side makes a 34-pixel square, so the
    // 17-pixel radius draws the hover and focus background as a circle.
    button->setStyleSheet(
        Palette::sheet(QStringLiteral("QToolButton { border: none; padding: 6px; border-radius: 17px; } "
                                      "QToolButton:hover, QToolButton:focus { background: @lightBorder; }")));
    return button;
}
} // namespace

QString EmailDetailDialog::avatarLetter(const ReceivedEmail& email, bool sent)
{
    std::optional<QString> value;
    // A sent e-mail falls back from toName to toEmail, which is wrapped so both branches have the
    // same optional type; a received one falls back from fromName to fromEmail, which may itself
    // be absent.
    if (sent)
        value = email.toName ? email.toName : std::optional<QString>(email.toEmail);
    else
        value = email.fromName ? email.fromName : email.fromEmail;
    if (!value || value->isEmpty())
        return QStringLiteral("U");
    // A character outside the basic plane takes two UTF-16 units, so both halves of its surrogate
    // pair are kept; "zoe" gives "Z", and an absent or empty value has already returned "U".
    const qsizetype length = value->at(0).isHighSurrogate() && value->size() > 1 ? 2 : 1;
    return value->left(length).toUpper();
}

QString EmailDetailDialog::nameLine(const ReceivedEmail& email, bool sent)
{
    // Sent gives "To: " plus toName, or toEmail when there is no name; received gives fromName,
    // else fromEmail, else an empty string.
    if (sent)
        return QStringLiteral("To: ") + email.toName.value_or(email.toEmail);
    if (email.fromName)
        return *email.fromName;
    return email.fromEmail.value_or(QString());
}

QString EmailDetailDialog::addressLine(const ReceivedEmail& email, bool sent)
{
    return sent ? email.toEmail : email.fromEmail.value_or(QString());
}

QString EmailDetailDialog::momentText(const ReceivedEmail& email, bool sent, const QDateTime& now)
{
    // The format is built once and shared by every call; the moment is sentAt for a sent e-mail
    // and receivedAt otherwise, and the now argument is formatted instead when that one is absent.
    static const DateFormat format(u"MMM dd, yyyy HH:mm");
    const std::optional<DateTime>& moment = sent ? email.sentAt : email.receivedAt;
    return moment ? format.format(*moment) : format.format(now);
}

QString EmailDetailDialog::bodyText(const ReceivedEmail& email)
{
    // HTML is shown as raw text with its tags, because the body view is a plain-text edit.
    if (email.bodyText)
        return *email.bodyText;
    if (email.bodyHtml)
        return *email.bodyHtml;
    return QStringLiteral("No content");
}

EmailDetailDialog::EmailDetailDialog(const ReceivedEmail& email, bool sent, QWidget* parent)
    : QDialog(parent), m_body(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("emailDetailDialog"));
    setWindowTitle(QStringLiteral("Email"));
    setModal(true);
    resize(kWidth, kHeight);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* subject = new ElidedLabel(line(email.subject), this);
    subject->setObjectName(QStringLiteral("emailSubject"));
    subject->setStyleSheet(
        Palette::sheet(QStringLiteral("font-size: 20px; font-weight: bold; color: @text;")));
    auto* top = new QHBoxLayout;
    top->addWidget(subject, 1);
    // Only received e-mails get these buttons; for a sent one m_reply and m_delete stay null, and
    // their accessors return nullptr.
    if (!sent) {
        m_reply = iconButton(QStringLiteral("reply"), Palette::kBlue, QStringLiteral("Reply"), this);
        m_reply->setObjectName(QStringLiteral("replyButton"));
        // accept() hides the dialog before replyRequested is emitted, so whatever the opener shows
        // in response appears after this dialog is gone.
        connect(m_reply, &QToolButton::clicked, this, [this] {
            accept();
            emit replyRequested();
        });
        m_delete = iconButton(QStringLiteral("delete"), Palette::kRed, QStringLiteral("Delete"), this);
        m_delete->setObjectName(QStringLiteral("deleteButton"));
        connect(m_delete, &QToolButton::clicked, this, &EmailDetailDialog::confirmDelete);
        top->addWidget(m_reply);
        top->addWidget(m_delete);
    }
    auto* close = iconButton(QStringLiteral("close"), Palette::kIconGrey, QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("dialogCloseButton"));
    // Close rejects, so neither replyRequested nor deleteRequested is emitted.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    top->addWidget(close);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(Palette::sheet(QStringLiteral("color: @border;")));

    auto* avatar = new LetterAvatar(avatarLetter(email, sent), 44, this);
    avatar->setObjectName(QStringLiteral("emailAvatar"));
    auto* name = new ElidedLabel(line(nameLine(email, sent)), this);
    name->setObjectName(QStringLiteral("emailName"));
    name->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 15px; font-weight: bold; color: @text;")));
    auto* address = new ElidedLabel(line(addressLine(email, sent)), this);
    address->setObjectName(QStringLiteral("emailAddress"));
    address->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 13px; color: @mutedText;")));
    auto* moment = new QLabel(momentText(email, sent), this);
    moment->setObjectName(QStringLiteral("emailMoment"));
    moment->setTextFormat(Qt::PlainText);
    moment->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 13px; color: @mutedText;")));
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(name);
    names->addWidget(address);
    auto* people = new QHBoxLayout;
    people->setSpacing(12);
    people->addWidget(avatar);
    people->addLayout(names, 1);
    people->addWidget(moment, 0, Qt::AlignTop);

    m_body->setObjectName(QStringLiteral("emailBody"));
    m_body->setAccessibleName(QStringLiteral("Message"));
    m_body->setReadOnly(true);
    // The text is selectable by mouse and keyboard but not editable; because Tab changes focus,
    // keyboard users can still move past the body.
    m_body->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_body->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_body->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setTabChangesFocus(true);
    m_body->setStyleSheet(Palette::sheet(QStringLiteral("QPlainTextEdit { font-size: 14px; color: @bodyText; "
                                                        "background: white; }")));
    m_body->setPlainText(EmailBodyText::prepare(bodyText(email)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    layout->addLayout(top);
    layout->addWidget(divider);
    layout->addLayout(people);
    layout->addWidget(m_body, 1);
    // Escape closes; Enter has nothing to confirm here.
    DialogKeys::install(this, nullptr);
}

void EmailDetailDialog::confirmDelete()
{
    // The confirmation is a non-blocking child that is deleted on close. Rejecting it leaves this
    // dialog open; accepting it closes this dialog and then emits deleteRequested.
    auto* confirm =
        new ConfirmDeleteDialog(QStringLiteral("Delete Email"), QStringLiteral("Are you sure?"), this);
    confirm->setAttribute(Qt::WA_DeleteOnClose);
    connect(confirm, &QDialog::accepted, this, [this] {
        accept();
        emit deleteRequested();
    });
    confirm->open();
}
