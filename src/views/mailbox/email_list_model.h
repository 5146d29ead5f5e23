#pragma once

#include "models/received_email.h"

#include <QAbstractListModel>
#include <QList>

// The e-mails of the mailbox list, one row each in the service's order, all of the received or all of the
// sent list.
class EmailListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        HeadingRole = Qt::UserRole + 1, // the first line
        SubjectRole,
        PreviewRole, // the start of "body_text"; null when there is none
        DateRole,    // EmailCard::formatDate
        UnreadRole,  // bool
        SentRole,    // bool
        IconRole,    // the leading icon's name
    };

    explicit EmailListModel(QObject* parent = nullptr);

    void setEmails(const QList<ReceivedEmail>& emails, bool sent);
    const ReceivedEmail& emailAt(int row) const { return m_emails.at(row); }
    bool isSent() const { return m_sent; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<ReceivedEmail> m_emails;
    bool m_sent = false;
};
