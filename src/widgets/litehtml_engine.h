#pragma once

#include "widgets/html_engine.h"

// The tavri_html module's HtmlEngine: LitehtmlDocument.
class LitehtmlEngine : public HtmlEngine
{
public:
    std::unique_ptr<HtmlDocument> parse(const QString& html) const override;
    void clearStyleCache() const override;
};
