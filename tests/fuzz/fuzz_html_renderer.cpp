// The HTML renderer of the template previews: the input is a document. Preparing, parsing, laying out (at
// two widths, the second through litehtml's media change) and drawing end without a crash, an unbounded
// allocation or a stack overflow; a document the preprocessor lets through is nested no deeper, as gumbo
// parses it, than the preprocessor estimated.
#include "fuzz_target.h"
#include "widgets/html_document.h"
#include "widgets/html_preprocessor.h"
#include "widgets/html_renderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gumbo.h>

#include <memory>
#include <vector>

namespace {

int parsedDepth(const QByteArray& utf8)
{
    GumboOutput* output =
        gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), size_t(utf8.size()));
    int deepest = 0;
    std::vector<std::pair<const GumboNode*, int>> pending{{output->root, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            continue;
        deepest = std::max(deepest, depth);
        const GumboVector& children = node->v.element.children;
        for (unsigned int i = 0; i < children.length; ++i)
            pending.push_back({static_cast<const GumboNode*>(children.data[i]), depth + 1});
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return deepest;
}

void draw(HtmlDocument& document, int width)
{
    document.layout(width);
    QImage image(325, 220, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.65, 0.65);
    document.draw(painter, QRect(0, 0, 500, 340));
}

} // namespace

// Qt's font fallback leaves fontconfig patterns unreachable when a document asks for a family it has not
// seen; that memory is fontconfig's, not the renderer's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the whole run and never destroyed: Qt's font caches stay reachable from it, and a
    // destruction during exit would leave them for LeakSanitizer to report.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString html = QString::fromUtf8(fuzzBytes(data, size));
    const HtmlPreprocessor::Result prepared = HtmlPreprocessor::prepare(html);
    if (prepared.drawable)
        FUZZ_REQUIRE(parsedDepth(prepared.utf8) <= prepared.nesting);
    // At 500 through the preview cache, then again at 280 (litehtml's media change).
    HtmlRenderer::renderPreview(html, 500, 0.65, QSize(325, 220));
    draw(*HtmlRenderer::document(html), 280);
    HtmlRenderer::clearCache();
    return 0;
}
