#pragma once

#include "blocs/mailbox/mailbox_query.h"

#include <QWidget>

class FieldComboBox;
class QLineEdit;
class QPushButton;

// The mailbox's header row: the title "Mailbox"; the "Inbox" / "Sent" switch; "Compose"; the search field
// (Enter searches); the read filter ("All", "Unread", "Read"), shown on the Inbox only. showQuery sets the
// controls to what the list shows without asking for anything.
class MailboxHeader : public QWidget
{
    Q_OBJECT
public:
    explicit MailboxHeader(QWidget* parent);

    void showQuery(const MailboxQuery& query);

    QPushButton* inboxButton() const { return m_inbox; }
    QPushButton* sentButton() const { return m_sent; }
    QPushButton* composeButton() const { return m_compose; }
    QLineEdit* searchField() const { return m_search; }
    FieldComboBox* readFilter() const { return m_filter; }

signals:
    void inboxRequested();
    void sentRequested();
    void composeRequested();
    // Empty: the whole inbox.
    void searchSubmitted(const QString& text);
    // none: "All".
    void readFilterChosen(std::optional<bool> isRead);

private:
    QPushButton* m_inbox;
    QPushButton* m_sent;
    QPushButton* m_compose;
    QLineEdit* m_search;
    FieldComboBox* m_filter;
};
