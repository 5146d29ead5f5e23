/*
 * Supplies LitehtmlDocument as the module's HtmlEngine: parse builds a new document per call, and
 * clearStyleCache drops the shared per-cellpadding style contexts.
 */
#include "widgets/litehtml_engine.h"

#include "widgets/litehtml_document.h"

std::unique_ptr<HtmlDocument> LitehtmlEngine::parse(const QString& html) const
{
    return std::make_unique<LitehtmlDocument>(html);
}

void LitehtmlEngine::clearStyleCache() const
{
    LitehtmlDocument::clearContexts();
}

// The module's entry point (HtmlEngine::kEntryPoint).
extern "C" Q_DECL_EXPORT const HtmlEngine* tavri_html_engine()
{
    static const LitehtmlEngine engine;
    return &engine;
}
