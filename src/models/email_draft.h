#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// What the e-mail template editor held when it last kept a draft on this machine: the texts of the form,
// whose they are (the account and the template, none for a new one) and when they were kept.
struct EmailDraft
{
    QString account;
    std::optional<qint64> templateId;
    QDateTime savedAt;
    QString name;
    QString subject;
    QString html;

    bool operator==(const EmailDraft&) const = default;
};
