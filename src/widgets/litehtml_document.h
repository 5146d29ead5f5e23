#pragma once

#include "widgets/html_document.h"

class HtmlContainer;
namespace litehtml {
class context;
class document;
} // namespace litehtml

// An HtmlDocument laid out and drawn by litehtml (the code of the tavri_html module). Parsing loads nothing
// (see HtmlContainer); a document too long, too deeply nested or too large for litehtml (HtmlPreprocessor,
// HtmlRootElement) is not drawable.
class LitehtmlDocument : public HtmlDocument
{
public:
    explicit LitehtmlDocument(const QString& html);
    ~LitehtmlDocument() override;
    LitehtmlDocument(const LitehtmlDocument&) = delete;
    LitehtmlDocument& operator=(const LitehtmlDocument&) = delete;

    bool isDrawable() const override { return m_document != nullptr; }
    int layout(int width) override;
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void draw(QPainter& painter, const QRect& clip) override;
    qsizetype cost() const override { return m_cost; }

    // Drops the style sheets kept for the documents' cellpadding values.
    static void clearContexts();

private:
    void fail(const char* stage);

    std::unique_ptr<HtmlContainer> m_container;
    std::shared_ptr<litehtml::context> m_context;
    std::shared_ptr<litehtml::document> m_document;
    int m_width = -1;
    int m_height = 0;
    qsizetype m_cost = 0;
};
