// Card previews of e-mail templates (HtmlRenderer), next to the floor of a bare litehtml parse and layout of
// the same HTML measured in the same run, and a templates grid's frames.
//
//   A  floor:   litehtml::document::createFromUTF8 + render(500) of each fixture (the same text, already in
//               UTF-8, with our container to measure text and the default style sheet parsed beforehand)
//   B  preview: HtmlRenderer::renderPreview(html, 500, 0.65, 325x220) with empty caches: preprocessing,
//               parse, layout and drawing of the visible part
//   C  cached:  the same call answered from the cache
//   D  grid:    a 3-column grid of 200 distinct e-mail templates (325x220 cards, as the templates screen
//               draws them): the first frame with empty caches, then cached re-paints of every scrolled page
//   E  large:   the largest body the renderer draws (a fixture's body repeated up to its size cap) parsed,
//               laid out at 600 and its first 800 pixels drawn, as the e-mail editor's preview does once per
//               switch to the preview
//
// Counters: A/B: median_us per preview (each fixture's median, averaged over the eight), ratio (B / A, goal
// <= 1.5), best_ratio (fastest B / fastest A); D: first_frame_ms, cached_repaint_ms (the median re-paint,
// goal <= 16), worst_repaint_ms. Runs offscreen. With TAVRI_SNAPSHOT_DIR set, writes each fixture's preview.
#include "models/email_template_presets.h"
#include "widgets/html_container.h"
#include "widgets/html_default_style.h"
#include "widgets/html_document.h"
#include "widgets/html_preprocessor.h"
#include "widgets/html_renderer.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <litehtml/litehtml.h>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLayoutWidth = 500;
constexpr qreal kScale = 0.65;
const QSize kCard(325, 220);

// The eight built-in e-mail presets, the HTML users start their templates from.
QStringList fixtures()
{
    static const QStringList texts = [] {
        QStringList list;
        for (const EmailTemplatePreset& preset : EmailTemplatePresets::all())
            list.append(preset.html);
        return list;
    }();
    return texts;
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

litehtml::context& floorContext()
{
    static litehtml::context context = [] {
        litehtml::context c;
        c.load_master_stylesheet(HtmlDefaultStyle::css());
        return c;
    }();
    return context;
}

double bareParseAndLayout(const QByteArray& utf8)
{
    HtmlContainer container;
    container.setViewportWidth(kLayoutWidth);
    const auto start = Clock::now();
    auto document = litehtml::document::createFromUTF8(utf8.constData(), &container, &floorContext());
    document->render(kLayoutWidth);
    const double elapsed = seconds(Clock::now() - start);
    benchmark::DoNotOptimize(document->height());
    document.reset();
    return elapsed;
}

double uncachedPreview(const QString& html)
{
    HtmlRenderer::clearCache();
    const auto start = Clock::now();
    const QImage image = HtmlRenderer::renderPreview(html, kLayoutWidth, kScale, kCard);
    const double elapsed = seconds(Clock::now() - start);
    benchmark::DoNotOptimize(image.constBits());
    return elapsed;
}

// A and B interleaved, so that both see the same disturbances of the shared machine.
void BM_AB_PresetPreviewsAgainstBareLayout(benchmark::State& state)
{
    const QStringList htmls = fixtures();
    QList<QByteArray> utf8;
    for (const QString& html : htmls)
        utf8.append(html.toUtf8());
    double bareMedians = 0, previewMedians = 0, bareBest = 0, previewBest = 0;
    for (auto _ : state) {
        bareMedians = previewMedians = bareBest = previewBest = 0;
        double total = 0;
        for (qsizetype i = 0; i < htmls.size(); ++i) {
            std::vector<double> bare, preview;
            for (int r = 0; r < 31; ++r) {
                bare.push_back(bareParseAndLayout(utf8[i]));
                preview.push_back(uncachedPreview(htmls[i]));
            }
            bareMedians += median(bare);
            previewMedians += median(preview);
            bareBest += *std::min_element(bare.begin(), bare.end());
            previewBest += *std::min_element(preview.begin(), preview.end());
            total += median(preview);
        }
        state.SetIterationTime(total);
    }
    const double n = qMax<qsizetype>(1, htmls.size());
    state.counters["fixtures"] = n;
    state.counters["bare_median_us"] = bareMedians / n * 1e6;
    state.counters["preview_median_us"] = previewMedians / n * 1e6;
    state.counters["ratio"] = previewMedians / bareMedians;
    state.counters["best_ratio"] = previewBest / bareBest;
}

void BM_C_CachedPreview(benchmark::State& state)
{
    const QStringList htmls = fixtures();
    for (const QString& html : htmls)
        HtmlRenderer::renderPreview(html, kLayoutWidth, kScale, kCard);
    qsizetype i = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QImage image =
            HtmlRenderer::renderPreview(htmls[i++ % htmls.size()], kLayoutWidth, kScale, kCard);
        state.SetIterationTime(seconds(Clock::now() - start));
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The templates grid as the templates screen lays it out: three columns of cards, each drawing its preview.
class CardGrid : public QWidget
{
public:
    explicit CardGrid(QStringList htmls) : m_htmls(std::move(htmls))
    {
        const int rows = int((m_htmls.size() + kColumns - 1) / kColumns);
        setFixedSize(kColumns * (kCard.width() + kGap) + kGap, rows * (kCardHeight + kGap) + kGap);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0xf5, 0xf5, 0xf5));
        for (qsizetype i = 0; i < m_htmls.size(); ++i) {
            const QRect card(kGap + int(i % kColumns) * (kCard.width() + kGap),
                             kGap + int(i / kColumns) * (kCardHeight + kGap), kCard.width(), kCardHeight);
            if (!card.intersects(event->rect()))
                continue;
            painter.fillRect(card, Qt::white);
            painter.drawImage(card.topLeft(), HtmlRenderer::renderPreview(m_htmls[i], kLayoutWidth, kScale,
                                                                          kCard, devicePixelRatioF()));
            painter.drawText(card.adjusted(12, kCard.height() + 8, -12, -8), Qt::AlignLeft,
                             QStringLiteral("Template %1").arg(i + 1));
        }
    }

private:
    static constexpr int kColumns = 3;
    static constexpr int kGap = 16;
    static constexpr int kCardHeight = 300;
    QStringList m_htmls;
};

void BM_D_TemplateGrid(benchmark::State& state)
{
    QStringList htmls;
    const QStringList base = fixtures();
    for (int i = 0; i < 200; ++i)
        htmls.append(QString(base[i % base.size()])
                         .replace(QStringLiteral("{{name}}"), QStringLiteral("Customer %1").arg(i)));
    QScrollArea area;
    area.resize(1200, 800);
    area.setWidget(new CardGrid(htmls));
    area.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = area.verticalScrollBar();
    std::vector<double> firstFrames, repaints;
    for (auto _ : state) {
        HtmlRenderer::clearCache();
        bar->setValue(0);
        auto start = Clock::now();
        benchmark::DoNotOptimize(area.viewport()->grab());
        const double first = seconds(Clock::now() - start);
        firstFrames.push_back(first);
        // Fill the cache page by page (what scrolling through once does), then time cached re-paints.
        for (int y = 0; y <= bar->maximum(); y += 400) {
            bar->setValue(y);
            area.viewport()->grab();
        }
        for (int y = 0; y <= bar->maximum(); y += 400) {
            bar->setValue(y);
            start = Clock::now();
            benchmark::DoNotOptimize(area.viewport()->grab());
            repaints.push_back(seconds(Clock::now() - start));
        }
        state.SetIterationTime(first);
    }
    state.counters["first_frame_ms"] = median(firstFrames) * 1e3;
    state.counters["cached_repaint_ms"] = median(repaints) * 1e3;
    state.counters["worst_repaint_ms"] = *std::max_element(repaints.begin(), repaints.end()) * 1e3;
}

// The editor's preview of the largest body it draws: parse and layout at 600 pixels, then one viewport of it
// drawn.
void BM_E_LargeBodyPreview(benchmark::State& state)
{
    // The body of the first fixture that has one; a fixture without <body> is its own body.
    QString body;
    for (const QString& one : fixtures()) {
        const qsizetype bodyStart = one.indexOf(QStringLiteral("<body"));
        const qsizetype bodyEnd = one.lastIndexOf(QStringLiteral("</body>"));
        body = bodyStart >= 0 && bodyEnd > bodyStart
                   ? one.mid(bodyStart, bodyEnd - bodyStart).section(u'>', 1)
                   : one;
        if (bodyStart >= 0 && !body.isEmpty())
            break;
    }
    if (body.isEmpty()) {
        state.SkipWithError("no fixture to repeat");
        return;
    }
    QString html = QStringLiteral("<html><body>");
    const QString tail = QStringLiteral("</body></html>");
    while (html.size() + body.size() + tail.size() <= HtmlPreprocessor::kMaxChars)
        html += body;
    html += tail;
    for (auto _ : state) {
        const auto start = Clock::now();
        const std::unique_ptr<HtmlDocument> document = HtmlDocument::create(html);
        document->layout(600);
        QImage image(QSize(600, 800), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        document->draw(painter, QRect(0, 0, 600, 800));
        state.SetIterationTime(seconds(Clock::now() - start));
    }
    state.counters["kB"] = html.toUtf8().size() / 1024.0;
}

void writeSnapshots()
{
    const QString dir = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR");
    if (dir.isEmpty())
        return;
    const QStringList htmls = fixtures();
    for (qsizetype i = 0; i < htmls.size(); ++i) {
        HtmlRenderer::renderPreview(htmls[i], kLayoutWidth, kScale, kCard, 2.0)
            .save(QStringLiteral("%1/preset_card_%2.png").arg(dir).arg(i + 1));
        HtmlRenderer::renderDocument(htmls[i], 600)
            .save(QStringLiteral("%1/preset_full_%2.png").arg(dir).arg(i + 1));
    }
}

} // namespace

BENCHMARK(BM_AB_PresetPreviewsAgainstBareLayout)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_C_CachedPreview)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(0.5);
BENCHMARK(BM_D_TemplateGrid)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_E_LargeBodyPreview)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (fixtures().size() != 8)
        qFatal("expected the eight e-mail presets");
    writeSnapshots();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
