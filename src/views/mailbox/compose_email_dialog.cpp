/*
 * Builds the compose dialog around four fields, each required field paired with a hidden
 * "Required" label, and sends through MailboxCubit inside a coroutine. A Send press runs validate,
 * which reveals the label of every empty field. sendEmail then locks the buttons through
 * showSending and awaits the cubit. On return it checks that the dialog still exists and is still
 * open before it accepts or shows the error. Cancel and the title bar's close button go through
 * reject, which asks DiscardChangesGuard first.
 */
#include "views/mailbox/compose_email_dialog.h"

#include "blocs/mailbox/mailbox_cubit.h"
#include "widgets/button_spinner.h"
#include "widgets/button_style.h"
#include "widgets/dialog_fit.h"
#include "widgets/dialog_keys.h"
#include "widgets/dialog_style.h"
#include "widgets/dialog_title_bar.h"
#include "widgets/discard_changes_guard.h"
#include "widgets/icons.h"
#include "widgets/message_bar.h"
#include "widgets/palette.h"
#include "widgets/text_lines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QLabel* fieldLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = DialogStyle::fieldLabel(text, parent, buddy);
    // The field's accessible name is its label text, so assistive technology reads the same words
    // that the screen shows.
    buddy->setAccessibleName(text);
    return label;
}

QLabel* errorLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("Required"), parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(Palette::sheet(QStringLiteral("font-size: 12px; color: @error;")));
    // Stays hidden until validate finds the field empty.
    label->hide();
    return label;
}
} // namespace

QString ComposeEmailDialog::replySubject(const QString& subject)
{
    return QStringLiteral("Re: ") + subject;
}

ComposeEmailDialog::ComposeEmailDialog(MailboxCubit& cubit, const std::optional<ReplyData>& reply,
                                       QWidget* parent)
    : QDialog(parent), m_cubit(cubit), m_toEmail(new QLineEdit(this)), m_toName(new QLineEdit(this)),
      m_subject(new QLineEdit(this)), m_message(new QPlainTextEdit(this)),
      m_toEmailError(errorLabel(QStringLiteral("toEmailError"), this)),
      m_subjectError(errorLabel(QStringLiteral("subjectError"), this)),
      m_messageError(errorLabel(QStringLiteral("messageError"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_send(new QPushButton(QStringLiteral("Send"), this))
{
    setObjectName(QStringLiteral("composeEmailDialog"));
    setWindowTitle(QStringLiteral("Compose Email"));
    setModal(true);
    setFixedWidth(DialogFit::fittingWidth(parent, kWidth));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* titleBar = new DialogTitleBar(QStringLiteral("Compose Email"), QString(), this);
    connect(titleBar, &DialogTitleBar::closeRequested, this, &QDialog::reject);

    m_toEmail->setObjectName(QStringLiteral("toEmailField"));
    m_toName->setObjectName(QStringLiteral("toNameField"));
    m_subject->setObjectName(QStringLiteral("subjectField"));
    m_message->setObjectName(QStringLiteral("messageField"));
    // Tab moves focus to the next control instead of typing a tab character into the message.
    m_message->setTabChangesFocus(true);
    TextLines::setHeightInLines(m_message, kMessageLines);
    // Only a reply that carries an address fills the fields; a reply without one opens as a blank
    // e-mail.
    if (reply && reply->toEmail) {
        m_toEmail->setText(*reply->toEmail);
        m_toName->setText(reply->toName.value_or(QString()));
        m_subject->setText(replySubject(reply->subject));
    }

    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    ButtonStyle::makeText(m_cancel);
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_send->setAccessibleName(QStringLiteral("Send"));
    m_send->setIcon(Icons::icon(QStringLiteral("send"), Qt::white));
    m_send->setIconSize(QSize(18, 18));
    ButtonStyle::makeDark(m_send);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_send, &QPushButton::clicked, this, [this] { sendEmail(); });
    DialogKeys::install(this, m_send);
    DiscardChangesGuard::install(this);
    // The spinner is attached to the send button and is started and stopped by showSending.
    m_spinner = new ButtonSpinner(m_send, Qt::white, 16);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(6);
    layout->addWidget(titleBar);
    layout->addSpacing(10);
    // The fields scroll when the window is too low for them; the title and the buttons stay in view.
    auto* body = new QWidget(this);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(6);
    const auto addField = [body, fields](const QString& label, QWidget* field, QLabel* error) {
        fields->addWidget(fieldLabel(label, field, body));
        fields->addWidget(field);
        if (error)
            fields->addWidget(error);
        fields->addSpacing(6);
    };
    addField(QStringLiteral("To Email"), m_toEmail, m_toEmailError);
    addField(QStringLiteral("To Name (Optional)"), m_toName, nullptr);
    addField(QStringLiteral("Subject"), m_subject, m_subjectError);
    addField(QStringLiteral("Message"), m_message, m_messageError);
    layout->addWidget(DialogFit::install(this, body));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_send);
    layout->addLayout(buttons);
}

bool ComposeEmailDialog::validate()
{
    // Every check runs, so every message shows at once; any character counts, spaces included.
    m_toEmailError->setVisible(m_toEmail->text().isEmpty());
    m_subjectError->setVisible(m_subject->text().isEmpty());
    m_messageError->setVisible(m_message->toPlainText().isEmpty());
    // isVisibleTo(this) reads the setVisible result even before the dialog itself is shown. There,
    // isVisible would report false for every label and let an empty form pass.
    return !m_toEmailError->isVisibleTo(this) && !m_subjectError->isVisibleTo(this) &&
           !m_messageError->isVisibleTo(this);
}

void ComposeEmailDialog::showSending(bool sending)
{
    // m_sending is what blocks a second Send while the first one is still being awaited.
    m_sending = sending;
    m_cancel->setEnabled(!sending);
    m_send->setEnabled(!sending);
    m_send->setText(sending ? QStringLiteral("Sending...") : QStringLiteral("Send"));
    m_spinner->setRunning(sending);
}

QCoro::Task<> ComposeEmailDialog::sendEmail()
{
    // A press while sending, or with an empty required field, does nothing.
    if (m_sending || !validate())
        co_return;
    // Guarded pointers are used because the dialog or its opener may be deleted while the send is
    // awaited.
    QPointer<ComposeEmailDialog> self(this);
    QPointer<QWidget> opener = parentWidget();
    showSending(true);
    const QString name = m_toName->text();
    // An empty name is passed as absent, not as an empty string.
    const std::optional<QString> toName = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    const ActionResult result =
        co_await m_cubit.sendEmail(m_toEmail->text(), toName, m_subject->text(), m_message->toPlainText());
    // The dialog was deleted during the await, so no member may be touched.
    if (!self)
        co_return;
    // The buttons are unlocked before the visibility test, so a dialog that was hidden during the
    // send is not left stuck in the sending state.
    showSending(false);
    if (!isVisible())
        co_return; // closed while sending: the outcome is no longer this dialog's
    // The message bar goes over the opener after accept, because this dialog is closing. A result
    // that neither succeeded nor failed shows nothing and leaves the dialog open.
    if (result.succeeded()) {
        accept();
        if (opener)
            MessageBar::show(opener, QStringLiteral("Email sent successfully"), MessageBar::Kind::Success);
    } else if (result.failed()) {
        MessageBar::showError(this, QStringLiteral("Failed to send: ") + result.error);
    }
}

void ComposeEmailDialog::reject()
{
    // Closes only when DiscardChangesGuard allows it. Cancel and the title bar's close button both
    // come through here.
    if (DiscardChangesGuard::allowsClose(this))
        QDialog::reject();
}
