// The local service's template renderer for the webhook's "template_data": the input up to the first zero
// byte is the data (a JSON object), the rest the template text. Rendering ends, and its output stays within
// a bound of the text and the data.
#include "fuzz_target.h"
#include "template_renderer.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzzBytes(data, size);
    const qsizetype split = input.indexOf('\0');
    if (split < 0)
        return 0;
    const QJsonObject values = QJsonDocument::fromJson(input.left(split)).object();
    const QString text = QString::fromUtf8(input.mid(split + 1));
    const QString rendered = TemplateRenderer::render(text, values);
    FUZZ_REQUIRE(rendered.size() <= TemplateRenderer::kMaxWork);
    return 0;
}
