#pragma once

#include "models/received_email.h"
#include "views/mailbox/reply_data.h"

#include <QWidget>

#include <optional>

class CardListView;
class EmailListModel;
class ListStatePages;
class MailboxCubit;
class MailboxHeader;
class QLabel;

// The mailbox: the header (Inbox / Sent, Compose, search, read filter) over the list of the state holder's
// state: a progress indicator, "Error: " and the message, "No emails yet", or the e-mail cards. The screen
// makes its own MailboxCubit and provides it to everything below it (the dialogs it opens send through it).
class MailboxScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MailboxScreen(QWidget* parent);
    ~MailboxScreen() override;

    MailboxCubit& cubit() const { return *m_cubit; }
    MailboxHeader* header() const { return m_header; }
    CardListView* list() const { return m_list; }
    EmailListModel* model() const { return m_model; }
    ListStatePages* body() const { return m_body; }
    QLabel* messageLabel() const;

    // The detail of the e-mail in that row (marking it read first when it is unread).
    void showEmailDetail(int row);
    void confirmDelete(int row);
    void showCompose(const std::optional<ReplyData>& reply);
    // Opens the detail of the received e-mail with that id once the inbox shows it: the inbox is loaded
    // when another list is shown, then its unread e-mails when the first page of all does not hold it.
    // An e-mail in neither says "This email is no longer available" in the message bar.
    void openEmailById(qint64 id);

private:
    void render();
    void openEmail(const ReceivedEmail& email, bool sent);
    void confirmDeleteEmail(qint64 id, bool sent);
    void showMenu(int row, const QPoint& globalPos);
    void openPendingEmail();

    enum class PendingStep
    {
        inbox,
        unread
    };

    MailboxCubit* m_cubit;
    MailboxHeader* m_header;
    ListStatePages* m_body;
    EmailListModel* m_model;
    CardListView* m_list;
    std::optional<qint64> m_pendingEmail; // asked for by id, not shown yet
    PendingStep m_pendingStep = PendingStep::inbox;
};
