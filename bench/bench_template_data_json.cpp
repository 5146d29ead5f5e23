// The "template_data" helper on half a megabyte of hostile template text. The floor (A) is one pass of the
// section-start pattern over the body; the helper (B) should stay a small multiple of it on every shape.
// Run with --benchmark_counters_tabular=true.
#include "core/webhook_docs/template_data_json.h"

#include <QRegularExpression>
#include <QString>

#include <benchmark/benchmark.h>

namespace {
constexpr qsizetype kSize = 500 * 1024;

QString repeated(const QString& piece)
{
    return piece.repeated(kSize / piece.size());
}

QString body(int shape)
{
    switch (shape) {
    case 0:
        return repeated(QStringLiteral("{{#a}}")); // unclosed section starts
    case 1:
        return repeated(QStringLiteral("{{#s}}{{x}}{{/s}}")); // many closed sections
    case 2:
        return QStringLiteral("{{#s}}") + repeated(QStringLiteral("{{#a}}")) + QStringLiteral("{{/s}}");
    default:
        return repeated(QStringLiteral("Hi {{client_name}}, "));
    }
}

const char* shapeName(int shape)
{
    static const char* const names[] = {"unclosed_starts", "closed_sections", "nested_unclosed", "names"};
    return names[shape];
}

void BM_A_FloorOnePass(benchmark::State& state)
{
    const QString text = body(int(state.range(0)));
    static const QRegularExpression start(QStringLiteral(R"(\{\{#(\w+)\}\})"));
    for (auto _ : state) {
        int count = 0;
        auto matches = start.globalMatch(text);
        while (matches.hasNext()) {
            matches.next();
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetLabel(shapeName(int(state.range(0))));
}

void BM_B_BuildTemplateDataJson(benchmark::State& state)
{
    const QString text = body(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TemplateDataJson::buildTemplateDataJson(text));
    state.SetLabel(shapeName(int(state.range(0))));
}
} // namespace

BENCHMARK(BM_A_FloorOnePass)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_B_BuildTemplateDataJson)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
