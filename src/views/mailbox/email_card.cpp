/*
 * Derives a mail card's heading, date, icon and preview from a ReceivedEmail, each as a static
 * function of the record and of whether it sits in the sent list.
 */
#include "views/mailbox/email_card.h"

#include "core/date_format.h"

bool EmailCard::isUnread(const ReceivedEmail& email, bool sent)
{
    return !sent && email.isRead.has_value() && !*email.isRead;
}

QString EmailCard::heading(const ReceivedEmail& email, bool sent)
{
    if (sent)
        return email.toName.value_or(email.toEmail);
    if (email.fromName)
        return *email.fromName;
    return email.fromEmail.value_or(QString());
}

QString EmailCard::formatDate(const ReceivedEmail& email, bool sent, const QDateTime& now)
{
    const std::optional<DateTime>& moment = sent ? email.sentAt : email.receivedAt;
    if (!moment || !moment->isValid())
        return {};
    const qint64 elapsedMs = moment->toQDateTime().msecsTo(now);
    // The value is negative for a moment in the future: 23 h ahead gives 0 and the time, while 30
    // h ahead gives −1 and the weekday.
    const qint64 days = elapsedMs / (24 * 60 * 60 * 1000); // C++ division rounds toward zero
    // The formats are built once and reused across calls.
    static const DateFormat time(u"HH:mm");
    static const DateFormat monthDay(u"MMM dd");
    static const DateFormat weekday(u"EEE");
    if (days == 0)
        return time.format(*moment);
    // A gap of 6 days 23 h still counts as 6 and shows the weekday; from 7 whole days on, the card
    // shows the month and day.
    if (days > 6)
        return monthDay.format(*moment);
    return weekday.format(*moment);
}

QString EmailCard::iconName(const ReceivedEmail& email, bool sent)
{
    if (sent)
        return QStringLiteral("send");
    return isUnread(email, sent) ? QStringLiteral("email") : QStringLiteral("mail_outline");
}

QString EmailCard::preview(const QString& text, qsizetype cap)
{
    return text.size() <= cap ? text : text.left(cap);
}
