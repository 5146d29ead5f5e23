#pragma once

#include "widgets/css_gradient.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Prepares e-mail HTML for litehtml, which keeps neither gradients nor the tables' cellpadding attribute,
// and which allocates and recurses as far as a document asks:
// - each linear-gradient() of a "background" or "background-image" declaration (inline or in a style
//   element) becomes the marker image url(tavri-gradient:N) over its first colour, with the gradient kept
//   here for the container to draw;
// - colspan and rowspan are clamped (to the HTML limits), cellpadding values are read and normalised so
//   that the default style sheet can pad those tables' cells (a bounded number of distinct values);
// - svg, math, select, template, frameset, script, noscript and isindex elements are renamed "x-..."
//   (shown as nothing), and so are the formatting elements (b, font, a, ...; the container gives them
//   their names back). The parser then reads the whole document in one mode and never reopens or moves
//   elements, which is what lets the nesting be estimated (HtmlNesting) from the text. Misnested
//   formatting is not repaired as a browser does (a <b> left open in a paragraph stops with it);
// - a document longer than kMaxChars or nested deeper than kMaxNesting is not drawable.
// Linear in the text.
class HtmlPreprocessor
{
public:
    static constexpr qsizetype kMaxChars = 256 * 1024;
    static constexpr int kMaxNesting = 256;
    static constexpr int kMaxColspan = 1000;
    static constexpr int kMaxRowspan = 65534;
    static constexpr int kMaxCellPadding = 100;
    static constexpr qsizetype kMaxCellPaddings = 16;

    struct Result
    {
        QByteArray utf8;              // the document to parse
        QList<CssGradient> gradients; // url(tavri-gradient:N) draws gradients[N]
        QList<int> cellPaddings;      // the distinct cellpadding values of tables (the first ones), sorted
        int nesting = 0;              // the parser's deepest nesting, estimated from above
        bool drawable = true;         // false: too long or too deeply nested to be drawn (utf8 is empty)
    };

    static Result prepare(const QString& html);
    // The marker image's scheme, and the index a marker names (-1 when `url` is not a marker).
    static QLatin1StringView gradientScheme() { return QLatin1StringView("tavri-gradient:"); }
    static int gradientIndex(const char* url);
    // The formatting element a renamed "x-..." tag stands for (lower case), or an empty text.
    static QString renamedFormatting(const char* tag);

private:
    static const QStringList& formattingElements();
    static QString replaceGradients(const QString& html, Result& result);
    static QString rewriteTags(const QString& html, Result& result);
};
