/*
 * Holds the mailbox's list state and runs its loads and actions against the repository as
 * coroutines. Every load goes through load, which records the query and a generation number before
 * waiting. Actions go through thenReload, except sendEmail, which reports its outcome to the
 * caller. Each coroutine keeps a QPointer to the cubit and touches no member once the cubit is
 * gone.
 */
#include "blocs/mailbox/mailbox_cubit.h"

#include "core/error_text.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcMailbox, "tavri.mailbox", QtWarningMsg)

MailboxCubit::MailboxCubit(ServiceClient& service, QObject* parent)
    : Cubit<MailboxState>(MailboxInitial{}, parent), m_repository(service)
{
}

void MailboxCubit::fail(std::exception_ptr error)
{
    const QString text = errorText(error);
    qCWarning(lcMailbox) << text;
    publish(MailboxError{text});
}

QCoro::Task<> MailboxCubit::loadEmails(std::optional<bool> isRead, QString search)
{
    MailboxQuery query;
    query.isRead = isRead;
    query.search = search;
    return load(query);
}

QCoro::Task<> MailboxCubit::loadSentEmails()
{
    MailboxQuery query;
    query.sent = true;
    return load(query);
}

QCoro::Task<> MailboxCubit::load(MailboxQuery query)
{
    QPointer<MailboxCubit> self(this);
    // Each load takes a new generation, and a result is published only if no later load started
    // meanwhile. Example: with loads 1 and 2 under way, load 1 finishing last is dropped.
    const quint64 generation = ++m_generation;
    m_query = query;
    publish(MailboxLoading{});
    try {
        EmailPage page;
        if (query.sent)
            page = co_await m_repository.getSentEmails();
        else
            page = co_await m_repository.getEmails(query.isRead, query.search);
        // The QPointer check comes first because the cubit may have been destroyed during the
        // wait, and then m_generation must not be read.
        if (!self || generation != m_generation)
            co_return;
        publish(MailboxLoaded{std::move(page.emails), page.currentPage, page.lastPage, page.total});
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        fail(std::current_exception());
    }
}

QCoro::Task<> MailboxCubit::markAsRead(qint64 id)
{
    return thenReload(m_repository.markAsRead(id), Box::Inbox);
}

QCoro::Task<> MailboxCubit::deleteEmail(qint64 id)
{
    return thenReload(m_repository.deleteEmail(id), Box::Inbox);
}

QCoro::Task<> MailboxCubit::deleteSentEmail(qint64 id)
{
    return thenReload(m_repository.deleteSentEmail(id), Box::Sent);
}

QCoro::Task<> MailboxCubit::thenReload(QCoro::Task<> action, Box box)
{
    QPointer<MailboxCubit> self(this);
    try {
        // A failed action is published as MailboxError, and the list is not reloaded.
        co_await std::move(action);
    } catch (...) {
        if (self)
            fail(std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    if (box == Box::Sent)
        co_await loadSentEmails();
    else
        co_await loadEmails();
}

QCoro::Task<ActionResult> MailboxCubit::sendEmail(QString toEmail, std::optional<QString> toName,
                                                  QString subject, QString bodyText)
{
    if (m_sending)
        co_return ActionResult::ignored();
    QPointer<MailboxCubit> self(this);
    m_sending = true;
    try {
        co_await m_repository.sendEmail(toEmail, toName, subject, bodyText);
    } catch (...) {
        const QString text = errorText(std::current_exception());
        qCWarning(lcMailbox) << "sending failed:" << text;
        if (self)
            m_sending = false;
        co_return ActionResult::failure(text);
    }
    if (!self)
        co_return ActionResult::success();
    m_sending = false;
    // A failed reload is published as MailboxError by load, yet the send still returns success.
    co_await loadSentEmails();
    co_return ActionResult::success();
}
