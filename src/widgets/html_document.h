#pragma once

#include <QRect>
#include <QString>

#include <memory>

class HtmlContainer;
class QPainter;
namespace litehtml {
class context;
class document;
} // namespace litehtml

// One parsed HTML document and its litehtml layout: laid out again only when the width changes, drawn
// clipped to the part asked for. Parsing loads nothing (see HtmlContainer). A document that is too long,
// too deeply nested or too large for litehtml (HtmlPreprocessor, HtmlRootElement), or whose building,
// layout or drawing threw, is not drawable: it is then never laid out or drawn again. GUI thread only.
class HtmlDocument
{
public:
    explicit HtmlDocument(const QString& html);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    bool isDrawable() const { return m_document != nullptr; }
    // Lays the document out at `width` (nothing to do when it is the last width) and returns its height
    // (0 when it is not drawable).
    int layout(int width);
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Draws the laid-out document with its top-left at the painter's origin; only what meets `clip`
    // (document coordinates) is drawn.
    void draw(QPainter& painter, const QRect& clip);
    // How many bytes the document roughly holds (for caches).
    qsizetype cost() const { return m_cost; }

    // Drops the style sheets kept for the documents' cellpadding values.
    static void clearStyleCache();

private:
    void fail(const char* stage);

    std::unique_ptr<HtmlContainer> m_container;
    std::shared_ptr<litehtml::context> m_context;
    std::shared_ptr<litehtml::document> m_document;
    int m_width = -1;
    int m_height = 0;
    qsizetype m_cost = 0;
};
