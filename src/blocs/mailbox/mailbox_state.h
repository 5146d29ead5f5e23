#pragma once

#include "models/received_email.h"

#include <QList>
#include <QString>

#include <variant>

// Nothing loaded yet.
struct MailboxInitial
{
    bool operator==(const MailboxInitial&) const = default;
};

// A list is being loaded.
struct MailboxLoading
{
    bool operator==(const MailboxLoading&) const = default;
};

// The first page of a list: its e-mails in the service's order and the service's page figures.
struct MailboxLoaded
{
    QList<ReceivedEmail> emails;
    qint64 currentPage = 0;
    qint64 lastPage = 0;
    qint64 total = 0;
    bool operator==(const MailboxLoaded&) const = default;
};

// A load or an action failed; message is the error's text form.
struct MailboxError
{
    QString message;
    bool operator==(const MailboxError&) const = default;
};

using MailboxState = std::variant<MailboxInitial, MailboxLoading, MailboxLoaded, MailboxError>;
