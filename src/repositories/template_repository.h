#pragma once

#include "core/json_body.h"
#include "models/template.h"

#include <QList>
#include <QString>
#include <qcorotask.h>

#include <optional>

class ServiceClient;

// The business's templates on the service. These four requests are read by their own rules
// (ResponseRules::exactStatus): success is exactly the expected status and its body is plain JSON; any
// other status fails as "Exception: Failed to ..." without reading the body; no session event is fired.
// A successful change fires "template_created", "template_updated" or "template_deleted" as a text event on
// the application event bus, after the status check and before the body is decoded.
class TemplateRepository
{
public:
    explicit TemplateRepository(ServiceClient& service) : m_service(service) {}

    // Every template, in the service's order.
    QCoro::Task<QList<Template>> getTemplates() const;
    // Body: "type", "name", "message", then "subject" and "html_body" only when given.
    QCoro::Task<Template> createTemplate(QString message, QString name, QString type,
                                         std::optional<QString> subject = std::nullopt,
                                         std::optional<QString> htmlBody = std::nullopt) const;
    QCoro::Task<Template> updateTemplate(qint64 id, QString name, QString message, QString type,
                                         std::optional<QString> subject = std::nullopt,
                                         std::optional<QString> htmlBody = std::nullopt) const;
    QCoro::Task<> deleteTemplate(qint64 id) const;

    // The request body of create and update.
    static JsonBody templateBody(const QString& type, const QString& name, const QString& message,
                                 const std::optional<QString>& subject,
                                 const std::optional<QString>& htmlBody);

private:
    ServiceClient& m_service;
};
