#pragma once

#include "widgets/css_gradient.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Prepares e-mail HTML for litehtml, which keeps neither gradients nor the tables' cellpadding attribute:
// each linear-gradient() of a "background" or "background-image" declaration (inline or in a style
// element) becomes the marker image url(tavri-gradient:N) over its first colour, with the gradient kept
// here for the container to draw; the cellpadding values are collected so that the default style sheet can
// pad those tables' cells. One linear pass over the text.
class HtmlPreprocessor
{
public:
    struct Result
    {
        QByteArray utf8;              // the document to parse
        QList<CssGradient> gradients; // url(tavri-gradient:N) draws gradients[N]
        QList<int> cellPaddings;      // the distinct cellpadding values, sorted
    };

    static Result prepare(const QString& html);
    // The marker image's scheme, and the index a marker names (-1 when `url` is not a marker).
    static QLatin1StringView gradientScheme() { return QLatin1StringView("tavri-gradient:"); }
    static int gradientIndex(const char* url);
};
