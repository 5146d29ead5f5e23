#pragma once

#include "blocs/mailbox/mailbox_query.h"
#include "blocs/mailbox/mailbox_state.h"
#include "core/action_result.h"
#include "core/cubit.h"
#include "repositories/received_email_repository.h"

#include <QString>
#include <qcorotask.h>

#include <optional>

class ServiceClient;

// The mailbox's state holder, around a repository of its own. Loads publish MailboxLoading, then
// MailboxLoaded or MailboxError; when loads overlap, only the last one started publishes its outcome.
// Actions reload the list they changed; a failed action publishes MailboxError. Never throws.
class MailboxCubit : public Cubit<MailboxState>
{
    Q_OBJECT
public:
    explicit MailboxCubit(ServiceClient& service, QObject* parent = nullptr);

    // What the list of the current state (or the load under way) was asked for.
    const MailboxQuery& query() const { return m_query; }
    bool isSending() const { return m_sending; }

    // The received e-mails, optionally filtered by read state and searched.
    QCoro::Task<> loadEmails(std::optional<bool> isRead = std::nullopt, QString search = QString());
    QCoro::Task<> loadSentEmails();
    // Marks a received e-mail read, then reloads the received list without filter or search.
    QCoro::Task<> markAsRead(qint64 id);
    // Deletes a received e-mail, then reloads the received list without filter or search.
    QCoro::Task<> deleteEmail(qint64 id);
    // Deletes a sent e-mail, then reloads the sent list.
    QCoro::Task<> deleteSentEmail(qint64 id);
    // Sends, then reloads the sent list. A failed send publishes nothing: the caller shows it from the
    // result. A send while another is under way is Ignored.
    QCoro::Task<ActionResult> sendEmail(QString toEmail, std::optional<QString> toName, QString subject,
                                        QString bodyText);

private:
    enum class Box
    {
        Inbox,
        Sent
    };
    // Waits for a change, then reloads the box (the inbox without filter or search); a failure is published.
    QCoro::Task<> thenReload(QCoro::Task<> action, Box box);
    QCoro::Task<> load(MailboxQuery query);
    void fail(std::exception_ptr error);

    ReceivedEmailRepository m_repository;
    MailboxQuery m_query;
    quint64 m_generation = 0; // of the last load started
    bool m_sending = false;
};
