#pragma once

#include <QString>

#include <optional>

// Which list a mailbox load asked for: the sent e-mails, or the received ones with an optional read filter
// and search text.
struct MailboxQuery
{
    bool sent = false;
    std::optional<bool> isRead; // received only
    QString search;             // received only; empty: no search

    bool operator==(const MailboxQuery&) const = default;
};
