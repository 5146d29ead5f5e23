#pragma once

#include "models/template.h"

#include <QList>
#include <QString>

#include <variant>

// Nothing asked yet.
struct TemplatesInitial
{
    bool operator==(const TemplatesInitial&) const = default;
};

// The list is being read.
struct TemplatesLoading
{
    bool operator==(const TemplatesLoading&) const = default;
};

// The templates in the service's order; two lists are equal when every template has the same content.
struct TemplatesLoaded
{
    QList<Template> templates;

    bool operator==(const TemplatesLoaded& other) const;
};

// A load or a delete failed; `message` is the error's text form.
struct TemplatesError
{
    QString message;

    bool operator==(const TemplatesError&) const = default;
};

using TemplatesState = std::variant<TemplatesInitial, TemplatesLoading, TemplatesLoaded, TemplatesError>;
