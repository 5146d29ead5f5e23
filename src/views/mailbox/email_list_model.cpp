/*
 * Serves the mailbox list's rows from a copied list of e-mails and one sent flag shared by every
 * row. data() answers the custom roles through EmailCard helpers and builds the display and
 * accessible text from the same pieces. Headings and subjects pass through bounded() before they
 * leave the model.
 */
#include "views/mailbox/email_list_model.h"

#include "views/mailbox/email_card.h"

namespace {
// Names, addresses and subjects come from strangers: what the list reads aloud is bounded.
QString bounded(const QString& text)
{
    return EmailCard::preview(text, 200);
}
} // namespace

EmailListModel::EmailListModel(QObject* parent) : QAbstractListModel(parent) {}

void EmailListModel::setEmails(const QList<ReceivedEmail>& emails, bool sent)
{
    // A full reset, so views drop their old indexes; the screen restores its current row
    // afterwards.
    beginResetModel();
    m_emails = emails;
    m_sent = sent;
    endResetModel();
}

int EmailListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_emails.size());
}

Qt::ItemFlags EmailListModel::flags(const QModelIndex& index) const
{
    // Rows are enabled but neither selectable nor editable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant EmailListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_emails.size())
        return {};
    const ReceivedEmail& email = m_emails.at(index.row());
    switch (role) {
    case HeadingRole:
        return bounded(EmailCard::heading(email, m_sent));
    case SubjectRole:
        return bounded(email.subject);
    case PreviewRole:
        return email.bodyText ? QVariant(EmailCard::preview(*email.bodyText)) : QVariant();
    case DateRole:
        return EmailCard::formatDate(email, m_sent);
    case UnreadRole:
        return EmailCard::isUnread(email, m_sent);
    case SentRole:
        return m_sent;
    case IconRole:
        return EmailCard::iconName(email, m_sent);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        // An unread received e-mail with heading "team" and subject "Lunch" reads "Unread, From
        // team, Lunch", followed by ", " and the date when formatDate gives one.
        QString text = EmailCard::isUnread(email, m_sent) ? QStringLiteral("Unread, ") : QString();
        text += m_sent ? QStringLiteral("To ") : QStringLiteral("From ");
        text += bounded(EmailCard::heading(email, m_sent)) + QStringLiteral(", ") + bounded(email.subject);
        const QString date = EmailCard::formatDate(email, m_sent);
        if (!date.isEmpty())
            text += QStringLiteral(", ") + date;
        return text;
    }
    default:
        return {};
    }
}
