#pragma once

#include "models/template.h"

#include <QList>
#include <QString>

#include <optional>

// What the template selector offers: the business's SMS templates (empty until loaded, and after a failed
// load) and the signed-in user's name (none until known).
struct TemplateChoiceState
{
    QList<Template> templates;
    std::optional<QString> userName;

    bool operator==(const TemplateChoiceState& other) const;
};
