#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonObjectView;

// An SMS, WhatsApp or e-mail template. Compared by id where needed, so no operator==.
struct Template
{
    qint64 id = 0;
    qint64 userId = 0;
    QString type; // the template's kind
    QString name;
    std::optional<QString> slug;
    QString message;                 // the SMS text or the e-mail's plain text
    std::optional<QString> subject;  // e-mail templates
    std::optional<QString> htmlBody; // e-mail templates
    std::optional<QString> awsTemplateName;
    std::optional<QString> createdAt; // the service's text, not parsed
    std::optional<QString> updatedAt; // the service's text, not parsed

    // Throws JsonTypeError.
    static Template fromJson(JsonObjectView& json);
    static Template fromJson(const QJsonObject& json);
    static QList<Template> listFromJson(const QJsonArray& array);
    QJsonObject toJson() const;
};
