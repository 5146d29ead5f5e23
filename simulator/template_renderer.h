#pragma once

#include <QJsonObject>
#include <QString>

// Fills {{placeholders}} from "template_data" for the webhook API: {{name}} becomes the
// value of "name" (empty when absent); {{#items}}…{{/items}} repeats its inner text for
// each object of the array "items" (once for any other non-empty value, never for a
// missing, false or empty one).
class TemplateRenderer
{
public:
    static QString render(const QString& text, const QJsonObject& data);

private:
    static QString renderSections(const QString& text, const QJsonObject& data, int depth);
    static QString renderNames(const QString& text, const QJsonObject& data);
};
