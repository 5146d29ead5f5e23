#pragma once

#include <QJsonObject>
#include <QString>

// Fills {{placeholders}} from "template_data" for the webhook API: {{name}} becomes the
// value of "name" (empty when absent); {{#items}}…{{/items}} repeats its inner text for
// each object of the array "items" (once for any other non-empty value, never for a
// missing, false or empty one).
//
// Sections multiply a template (an array of ten items in eight nested sections is 10^8 copies)
// and a short placeholder can stand for a long value, so the work is bounded: rendering stops
// once it has read and written kMaxWork characters, and what it rendered up to there (at most
// kMaxWork characters) is the result.
class TemplateRenderer
{
public:
    static constexpr qsizetype kMaxWork = 2 * 1024 * 1024;

    static QString render(const QString& text, const QJsonObject& data);

private:
    struct Budget
    {
        qsizetype left = kMaxWork;
        bool spent() const { return left <= 0; }
        // Every step costs a little more than its characters: tiny steps repeated are work too.
        void spend(qsizetype characters) { left -= characters + 64; }
    };

    static QString renderSections(const QString& text, const QJsonObject& data, int depth, Budget& budget);
    static QString renderNames(const QString& text, const QJsonObject& data, Budget& budget);
};
