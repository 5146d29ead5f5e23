/*
 * Runs one delivery at a time for any concrete sender: send sets the sending flag, awaits the
 * subclass's deliver, and clears the flag on both outcomes, announcing each change through
 * sendingChanged.
 */
#include "blocs/email/email_sender.h"

#include "core/error_text.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcEmailSender, "tavri.email", QtWarningMsg)

void EmailSender::setSending(bool sending)
{
    // Emits only on an actual change, so repeated calls with the same value stay silent.
    if (sending == m_sending)
        return;
    m_sending = sending;
    emit sendingChanged(sending);
}

QCoro::Task<ActionResult> EmailSender::send(QString subject, QString body)
{
    if (m_sending)
        co_return ActionResult::ignored();
    QPointer<EmailSender> self(this);
    setSending(true);
    try {
        co_await deliver(std::move(subject), std::move(body));
        // The sender was destroyed during delivery, so ignored is returned without touching the
        // flag.
        if (!self)
            co_return ActionResult::ignored();
        setSending(false);
        co_return ActionResult::success();
    } catch (...) {
        const QString text = errorText(std::current_exception());
        if (!self)
            co_return ActionResult::failure(text);
        qCWarning(lcEmailSender) << "sending the e-mail failed:" << text;
        setSending(false);
        co_return ActionResult::failure(text);
    }
}
