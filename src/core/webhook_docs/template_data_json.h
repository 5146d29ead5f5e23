#pragma once

#include <QString>

// Lists the placeholders and sections of a template body as the members of the "template_data" object of an
// e-mail request snippet: one JSON member per line, indented for its place inside the request object.
// Documentation text only; the application never sends template data itself.
class TemplateDataJson
{
public:
    // Top-level {{name}}s first (each once, in order), then one member per {{#section}}…{{/section}} holding
    // one example object with the section's own names. Empty text when the body has neither.
    static QString buildTemplateDataJson(const QString& body);
};
