#include "widgets/html_document.h"

#include "core/platform/program_module.h"
#include "widgets/html_engine.h"

// Defined when the module's code is linked in (the App library, the fuzz replays); null in the programs.
extern "C" __attribute__((weak)) const HtmlEngine* tavri_html_engine();

namespace {
// In place of the documents of a module that could not be loaded.
class UndrawableDocument : public HtmlDocument
{
public:
    explicit UndrawableDocument(qsizetype cost) : m_cost(cost) {}
    bool isDrawable() const override { return false; }
    int layout(int) override { return 0; }
    int width() const override { return -1; }
    int height() const override { return 0; }
    void draw(QPainter&, const QRect&) override {}
    qsizetype cost() const override { return m_cost; }

private:
    qsizetype m_cost;
};

const HtmlEngine* g_engine = nullptr;
bool g_loaded = false;

const HtmlEngine* engine()
{
    if (!g_loaded) {
        g_loaded = true;
        using Entry = const HtmlEngine* (*)();
        if (tavri_html_engine)
            g_engine = tavri_html_engine();
        else if (auto entry = reinterpret_cast<Entry>(
                     ProgramModule::entry(QStringLiteral("tavri_html.so"), HtmlEngine::kEntryPoint)))
            g_engine = entry();
    }
    return g_engine;
}
} // namespace

std::unique_ptr<HtmlDocument> HtmlDocument::create(const QString& html)
{
    if (const HtmlEngine* loaded = engine())
        return loaded->parse(html);
    return std::make_unique<UndrawableDocument>(2 * html.size() * qsizetype(sizeof(QChar)));
}

void HtmlDocument::clearStyleCache()
{
    if (g_engine)
        g_engine->clearStyleCache();
}
