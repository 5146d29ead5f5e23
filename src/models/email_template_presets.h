#pragma once

#include "models/email_template_preset.h"

#include <QList>
#include <QStringList>

// The eight built-in e-mail templates the gallery offers, in a fixed order, and the placeholders the editor
// offers (the only ones the presets use).
class EmailTemplatePresets
{
public:
    // Every preset, in gallery order.
    static const QList<EmailTemplatePreset>& all();
    // The distinct categories, sorted ascending.
    static QStringList categories();
    // The presets whose category is exactly category, in gallery order.
    static QList<EmailTemplatePreset> getByCategory(const QString& category);
    // "{{appoint_date}}", "{{appoint_time}}", "{{service_name}}", "{{business_name}}", "{{client_name}}",
    // "{{tiny_url}}", in the order the editor's sidebar lists them.
    static QStringList placeholders();
};
