#pragma once

#include <QString>

#include <memory>

class HtmlDocument;

// What the tavri_html module gives the program: documents parsed and drawn by litehtml.
class HtmlEngine
{
public:
    virtual ~HtmlEngine() = default;
    virtual std::unique_ptr<HtmlDocument> parse(const QString& html) const = 0;
    virtual void clearStyleCache() const = 0;

    // The name of the module's entry point: extern "C" const HtmlEngine* tavri_html_engine().
    static constexpr auto kEntryPoint = "tavri_html_engine";
};
