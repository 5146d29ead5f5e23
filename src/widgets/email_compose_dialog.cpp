/*
 * A modal dialog that collects an email subject and message, which can be filled from a template
 * picker, and hands them to an EmailSender it takes ownership of. Send validates both fields, then
 * disables the buttons and shows a spinner while a coroutine awaits the sender. On success the
 * dialog accepts; on failure the error is shown in a message bar. Closing without sending goes
 * through DiscardChangesGuard, which asks before edited fields are dropped, and DialogKeys makes
 * Enter press Send.
 */
#include "widgets/email_compose_dialog.h"
#include "widgets/dialog_fit.h"
#include "widgets/dialog_style.h"

#include "blocs/email/email_sender.h"
#include "widgets/button_spinner.h"
#include "widgets/button_style.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_title_bar.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/email_template_picker.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/text_lines.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    return DialogStyle::fieldLabel(text, parent);
}

// Starts hidden, so an error takes no room until showError() gives it text.
QLabel* errorLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 12px; color: @error;")));
    label->hide();
    return label;
}

void showError(QLabel* label, const QString& text)
{
    label->setText(text);
    // An empty text hides the label again, so the same call both shows and clears an error.
    label->setVisible(!text.isEmpty());
}
} // namespace

EmailComposeDialog::EmailComposeDialog(const QString& title, const QString& target, const QString& detail,
                                       EmailSender* sender, QWidget* parent,
                                       std::optional<QString> clientName)
    : QDialog(parent), m_sender(sender), m_templates(new EmailTemplatePicker(std::move(clientName), this)),
      m_subject(new QLineEdit(this)), m_message(new QPlainTextEdit(this)),
      m_subjectError(errorLabel(QStringLiteral("subjectError"), this)),
      m_messageError(errorLabel(QStringLiteral("messageError"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_send(new QPushButton(QStringLiteral("Send"), this))
{
    // Reparents the sender to the dialog, so it is deleted along with the dialog.
    m_sender->setParent(this);
    setWindowTitle(title);
    setModal(true);
    // The width is fixed from DialogFit::fittingWidth for parent and kWidth; only the height
    // varies.
    setFixedWidth(DialogFit::fittingWidth(parent, kWidth));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* icon = new QLabel(this);
    icon->setPixmap(Icons::pixmap(QStringLiteral("email"), Palette::kOrange, 28));
    auto* titleBar = new DialogTitleBar(title, QString(), this);
    // The X goes through reject(), so it asks about changes just like Cancel and Escape.
    connect(titleBar, &DialogTitleBar::closeRequested, this, &QDialog::reject);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(icon, 0, Qt::AlignTop);
    header->addWidget(titleBar, 1);

    auto* targetLabel = new QLabel(target, this);
    targetLabel->setObjectName(QStringLiteral("targetText"));
    targetLabel->setTextFormat(Qt::PlainText);
    targetLabel->setWordWrap(true);
    targetLabel->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 14px; color: @text;")));

    m_subject->setObjectName(QStringLiteral("subjectField"));
    m_subject->setAccessibleName(QStringLiteral("Subject"));
    m_message->setObjectName(QStringLiteral("messageField"));
    m_message->setAccessibleName(QStringLiteral("Message"));
    // Tab leaves the message field instead of inserting a tab character.
    m_message->setTabChangesFocus(true);
    TextLines::setHeightInLines(m_message, kMessageLines);
    connect(m_templates, &EmailTemplatePicker::templateUsed, this,
            [this](const QString& subject, const QString& text) {
                m_subject->setText(subject);
                m_message->setPlainText(text);
                // A filled field no longer misses anything.
                showError(m_subjectError, QString());
                showError(m_messageError, QString());
            });

    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    // Cancel never becomes the button that Enter presses.
    m_cancel->setAutoDefault(false);
    ButtonStyle::makeText(m_cancel);
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_send->setAccessibleName(QStringLiteral("Send"));
    m_send->setIcon(Icons::icon(QStringLiteral("send"), Qt::white));
    m_send->setIconSize(QSize(18, 18));
    ButtonStyle::makeDark(m_send);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_send, &QPushButton::clicked, this, [this] { handleSend(); });
    // Installed after both buttons exist, with Send as the primary, so Enter sends only while Send
    // is shown and enabled.
    DialogKeys::install(this, m_send);
    // Only reject() consults the guard; accept() after a successful send closes without asking.
    DiscardChangesGuard::install(this);
    m_spinner = new ButtonSpinner(m_send, Qt::white, 16);

    // The fields scroll when the window is too low for them (a template's fields make the form taller); the
    // title and the buttons stay in view.
    auto* body = new QWidget(this);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(8);
    fields->addWidget(targetLabel);
    if (!detail.isEmpty()) {
        auto* detailLabel = new QLabel(detail, body);
        detailLabel->setObjectName(QStringLiteral("detailText"));
        detailLabel->setTextFormat(Qt::PlainText);
        detailLabel->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 12px; color: @mutedText;")));
        fields->addWidget(detailLabel);
    }
    fields->addSpacing(8);
    fields->addWidget(m_templates);
    fields->addSpacing(4);
    fields->addWidget(fieldLabel(QStringLiteral("Subject"), body));
    fields->addWidget(m_subject);
    fields->addWidget(m_subjectError);
    fields->addSpacing(4);
    fields->addWidget(fieldLabel(QStringLiteral("Message"), body));
    fields->addWidget(m_message);
    fields->addWidget(m_messageError);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(8);
    layout->addLayout(header);
    layout->addSpacing(8);
    layout->addWidget(DialogFit::install(this, body));
    layout->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_send);
    layout->addLayout(buttons);
    // The form opens on the subject; the picker before it is one Tab back.
    m_subject->setFocus();
}

QString EmailComposeDialog::subjectError(const QString& subject)
{
    // Any non-empty subject passes, even one made only of spaces.
    return subject.isEmpty() ? QStringLiteral("Subject is required") : QString();
}

QString EmailComposeDialog::messageError(const QString& message)
{
    return message.isEmpty() ? QStringLiteral("Message is required") : QString();
}

bool EmailComposeDialog::isSending() const
{
    return m_sender->isSending();
}

bool EmailComposeDialog::validate()
{
    // Both checks run, so both messages show at once.
    const QString subject = subjectError(m_subject->text());
    const QString message = messageError(m_message->toPlainText());
    showError(m_subjectError, subject);
    showError(m_messageError, message);
    // Example: an empty subject with a filled message shows the subject error, clears the message
    // error and returns false.
    return subject.isEmpty() && message.isEmpty();
}

void EmailComposeDialog::showSending(bool sending)
{
    // Cancel is disabled during a send, but Escape and the X still reach reject().
    m_cancel->setEnabled(!sending);
    m_send->setEnabled(!sending);
    m_send->setText(sending ? QStringLiteral("Sending...") : QStringLiteral("Send"));
    m_spinner->setRunning(sending);
}

QCoro::Task<> EmailComposeDialog::handleSend()
{
    // A second Send while one is running, or an invalid field, returns without sending.
    if (m_sender->isSending() || !validate())
        co_return;
    // The dialog can be deleted while the coroutine is suspended; self is then null and nothing
    // after the co_await touches members.
    QPointer<EmailComposeDialog> self(this);
    showSending(true);
    // Subject and message are read when the send starts, so edits made during the send do not
    // change it.
    const ActionResult result = co_await m_sender->send(m_subject->text(), m_message->toPlainText());
    if (!self)
        co_return;
    showSending(false);
    if (!isVisible())
        co_return; // closed while sending: no result any more
    // A result that neither succeeded nor failed leaves the dialog open and shows nothing.
    if (result.succeeded())
        accept();
    else if (result.failed())
        MessageBar::showError(this, QStringLiteral("Failed to send email: ") + result.error);
}

void EmailComposeDialog::reject()
{
    // Cancel, Escape and the X all end here; the guard asks only when the user changed a field.
    if (DiscardChangesGuard::allowsClose(this))
        QDialog::reject();
}
