/*
 * Holds one mailbox e-mail as read from JSON: members that can be missing are optional, and the
 * two date-times are kept parsed as DateTime.
 */
#pragma once

#include "core/date_time.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonObjectView;

// An e-mail in the mailbox, received or sent.
struct ReceivedEmail
{
    qint64 id = 0;
    qint64 userId = 0;
    std::optional<QString> messageId;
    std::optional<QString> fromEmail;
    std::optional<QString> fromName;
    QString toEmail;
    std::optional<QString> toName;
    QString subject;
    std::optional<QString> bodyText;
    std::optional<QString> bodyHtml;
    std::optional<bool> isRead; // no default: absent stays absent
    std::optional<DateTime> receivedAt;
    std::optional<DateTime> sentAt;

    // Throws JsonTypeError.
    static ReceivedEmail fromJson(JsonObjectView& json);
    static ReceivedEmail fromJson(const QJsonObject& json);
    static QList<ReceivedEmail> listFromJson(const QJsonArray& array);
    QJsonObject toJson() const;

    // Compares every member, so an absent fromName and an empty one are not equal.
    bool operator==(const ReceivedEmail&) const = default;
};
