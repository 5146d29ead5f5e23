#pragma once

#include <QRect>
#include <QString>

#include <memory>

class QPainter;

// One parsed HTML document and its layout: laid out again only when the width changes, drawn clipped to the
// part asked for. Parsing loads nothing. A document that is too long, too deeply nested or too large for the
// renderer, or whose building, layout or drawing threw, is not drawable: it is then never laid out or drawn
// again. GUI thread only.
//
// The renderer (litehtml and its HTML parser) is the tavri_html module, loaded when the first document is
// made (HtmlEngine); the App library of the tests holds its code. When the module cannot be loaded every
// document is not drawable.
class HtmlDocument
{
public:
    static std::unique_ptr<HtmlDocument> create(const QString& html);
    // Drops the style sheets kept for the documents' cellpadding values (nothing when no document was made).
    static void clearStyleCache();

    virtual ~HtmlDocument() = default;

    virtual bool isDrawable() const = 0;
    // Lays the document out at `width` (nothing to do when it is the last width) and returns its height
    // (0 when it is not drawable).
    virtual int layout(int width) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Draws the laid-out document with its top-left at the painter's origin; only what meets `clip`
    // (document coordinates) is drawn.
    virtual void draw(QPainter& painter, const QRect& clip) = 0;
    // How many bytes the document roughly holds (for caches).
    virtual qsizetype cost() const = 0;
};
