#pragma once

#include <QString>

// A built-in starting point for an e-mail template: shown in the gallery, loaded into the editor.
struct EmailTemplatePreset
{
    QString title;
    QString description;
    QString subject; // may hold placeholders
    QString html;    // an HTML fragment with inline styles and placeholders
    QString category;

    bool operator==(const EmailTemplatePreset&) const = default;
};
