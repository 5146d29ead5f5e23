#pragma once

#include "models/received_email.h"

#include <QDateTime>
#include <QString>

// What one e-mail's card shows, worked out from the record (the card itself is drawn by EmailCardDelegate).
class EmailCard
{
public:
    // Unread: a received e-mail whose "is_read" is false (absent counts as read).
    static bool isUnread(const ReceivedEmail& email, bool sent);
    // First line: sent, the "to_name" else the "to_email"; received, the "from_name", else the
    // "from_email", else empty.
    static QString heading(const ReceivedEmail& email, bool sent);
    // The card's date from "sent_at" (sent) or "received_at" (received); empty when absent. Whole days
    // from that moment to now, rounded toward zero: 0 gives "HH:mm", above 6 "MMM dd", else "EEE".
    static QString formatDate(const ReceivedEmail& email, bool sent,
                              const QDateTime& now = QDateTime::currentDateTimeUtc());
    // The leading icon's name: "send" (sent), "email" (unread, filled) or "mail_outline".
    static QString iconName(const ReceivedEmail& email, bool sent);
    // At most the first `cap` characters of text (a card shows two lines of it at most).
    static QString preview(const QString& text, qsizetype cap = 400);
};
