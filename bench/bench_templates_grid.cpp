// The templates grid with 200 e-mail templates, next to the floor of painting the same grid empty, both
// measured in this run, in wall time.
//
//   A  floor:          grab() of the grid with no templates (its background only), same size
//   B  first frame:    setTemplates(200 e-mail templates never rendered before) -> pending layouts -> grab()
//   C  cached repaint: grab() of the grid again, nothing changed (goal <= 16 ms)
//   D  scrolled frame: the grid scrolled to a random place and grabbed (cards reused, previews rendered
//                      on first sight)
//
// Counters: ms (mean), ratio_to_floor (mean / mean A), best_ratio (fastest / fastest A), cards (card widgets
// that exist: only the rows in view). Runs offscreen; pass --benchmark_counters_tabular=true for a table.
#include "models/template.h"
#include "views/templates/template_card.h"
#include "views/templates/template_grid.h"

#include <QApplication>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int kTemplates = 200;
const QSize kSize(1200, 760);

using Clock = std::chrono::steady_clock;

// An ordinary e-mail body: a banner, a greeting, a box and a button link. generation makes each set new to
// any cache of rendered previews.
QList<Template> emailTemplates(int generation)
{
    QList<Template> out;
    for (int i = 0; i < kTemplates; ++i) {
        Template t;
        t.id = i + 1;
        t.type = QStringLiteral("Email");
        t.name = QStringLiteral("Newsletter %1").arg(i + 1);
        t.slug = QStringLiteral("newsletter-%1").arg(i + 1);
        t.subject = QStringLiteral("{{business_name}} - Monthly Newsletter %1").arg(i + 1);
        t.message = QStringLiteral("Hello {{client_name}}");
        t.htmlBody =
            QStringLiteral(
                "<div style=\"font-family:Arial,sans-serif;max-width:600px;margin:0 auto\">"
                "<div style=\"background:#1E88E5;color:white;padding:24px;text-align:center\">"
                "<h1 style=\"margin:0\">Monthly News %1</h1></div>"
                "<p>Dear {{client_name}},</p><p>Here is what happened at {{business_name}} this month.</p>"
                "<div style=\"background:#F5F5F5;border-radius:8px;padding:16px\"><h3>Highlights</h3>"
                "<ul><li>New services</li><li>Opening hours</li><li>Offers</li></ul></div>"
                "<p style=\"text-align:center\"><a href=\"{{tiny_url}}\" style=\"background:#43A047;"
                "color:white;padding:12px 24px;border-radius:6px;text-decoration:none\">Read more</a></p>"
                "<p>Best regards,<br>{{business_name}}</p><!-- %2 --></div>")
                .arg(i + 1)
                .arg(generation);
        out.append(t);
    }
    return out;
}

TemplateGrid& grid()
{
    static TemplateGrid* widget = [] {
        auto* w = new TemplateGrid(nullptr);
        w->resize(kSize);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }();
    return *widget;
}

struct Figures
{
    double mean = 0;
    double best = 0;
};
Figures floorFigures;

void report(benchmark::State& state, double wall, double best)
{
    const double mean = wall / double(state.iterations());
    state.counters["ms"] = mean * 1000;
    if (floorFigures.mean > 0)
        state.counters["ratio_to_floor"] = mean / floorFigures.mean;
    if (floorFigures.best > 0)
        state.counters["best_ratio"] = best / floorFigures.best;
    state.counters["cards"] = double(grid().findChildren<TemplateCard*>().size());
}

void BM_A_EmptyGridFloor(benchmark::State& state)
{
    TemplateGrid& g = grid();
    g.setTemplates({});
    QCoreApplication::sendPostedEvents();
    double wall = 0;
    double best = 1e9;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QPixmap frame = g.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        wall += seconds;
        best = std::min(best, seconds);
        state.SetIterationTime(seconds);
    }
    floorFigures = {wall / double(state.iterations()), best};
    state.counters["ms"] = floorFigures.mean * 1000;
}

void BM_B_FirstFrame(benchmark::State& state)
{
    TemplateGrid& g = grid();
    static int generation = 0;
    double wall = 0;
    double best = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        g.setTemplates({});
        g.verticalScrollBar()->setValue(0);
        QList<Template> templates = emailTemplates(++generation);
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        const auto start = Clock::now();
        g.setTemplates(std::move(templates));
        QCoreApplication::sendPostedEvents(); // layouts pending before a real frame
        const QPixmap frame = g.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        wall += seconds;
        best = std::min(best, seconds);
        state.SetIterationTime(seconds);
    }
    report(state, wall, best);
}

void BM_C_CachedRepaint(benchmark::State& state)
{
    TemplateGrid& g = grid();
    if (g.templates().size() != kTemplates)
        g.setTemplates(emailTemplates(0));
    QCoreApplication::sendPostedEvents();
    benchmark::DoNotOptimize(g.grab().cacheKey()); // the first frame, not measured
    double wall = 0;
    double best = 1e9;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QPixmap frame = g.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        wall += seconds;
        best = std::min(best, seconds);
        state.SetIterationTime(seconds);
    }
    report(state, wall, best);
    const QString snapshots = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (!snapshots.isEmpty())
        g.grab().save(snapshots + QStringLiteral("/templates_grid_200.png"));
}

void BM_D_ScrolledFrame(benchmark::State& state)
{
    TemplateGrid& g = grid();
    if (g.templates().size() != kTemplates)
        g.setTemplates(emailTemplates(0));
    QScrollBar* bar = g.verticalScrollBar();
    QRandomGenerator random(7);
    double wall = 0;
    double best = 1e9;
    for (auto _ : state) {
        const auto start = Clock::now();
        bar->setValue(random.bounded(bar->maximum() + 1));
        const QPixmap frame = g.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        wall += seconds;
        best = std::min(best, seconds);
        state.SetIterationTime(seconds);
    }
    report(state, wall, best);
}

} // namespace

// The floor runs first so that the others can be reported against it.
BENCHMARK(BM_A_EmptyGridFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_B_FirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_C_CachedRepaint)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_D_ScrolledFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
