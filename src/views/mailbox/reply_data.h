#pragma once

#include <QString>

#include <optional>

// What a reply starts from: the sender's address and name and the subject of the e-mail answered.
struct ReplyData
{
    std::optional<QString> toEmail;
    std::optional<QString> toName;
    QString subject;
};
