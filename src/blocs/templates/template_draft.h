#pragma once

#include <QString>

#include <optional>

// What a template dialog or the e-mail editor saves: a new template when there is no id, else a change of
// the template with that id. Subject and HTML body are sent only when given (e-mail templates).
struct TemplateDraft
{
    std::optional<qint64> id;
    QString type;
    QString name;
    QString message;
    std::optional<QString> subject;
    std::optional<QString> htmlBody;

    bool operator==(const TemplateDraft&) const = default;
};
