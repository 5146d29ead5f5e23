// Typing in the e-mail editor's HTML field with a 500 kB body, against the floor of typing in the same field
// with one preset (about 1 kB). A: one key press and the repaint of the field with the small body; B: the
// same with the large body, the cursor in the middle. Goal: B <= 3 x A ("ratio_to_floor"): a key costs the
// same whatever the size of the body (a field that re-lays out the whole document per key grows with it).
// Run with QT_QPA_PLATFORM=offscreen.
#include "models/email_template_presets.h"
#include "views/templates/html_code_editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
constexpr qsizetype kLargeBody = 500 * 1024;

QString largeBody()
{
    QString body;
    body.reserve(kLargeBody + 2048);
    while (body.size() < kLargeBody) {
        for (const EmailTemplatePreset& preset : EmailTemplatePresets::all())
            body += preset.html;
    }
    return body;
}

// An editor shown at the page's size, holding body, the cursor in its middle.
struct Field
{
    explicit Field(const QString& body)
    {
        editor.resize(900, 520);
        editor.show();
        editor.setCode(body);
        editor.setFocus();
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(int(body.size() / 2));
        editor.setTextCursor(cursor);
        QCoreApplication::processEvents();
    }
    // One typed character, then the frame it shows in.
    void type()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&editor, &press);
        QApplication::sendEvent(&editor, &release);
        QCoreApplication::processEvents();
        editor.viewport()->repaint();
    }

    HtmlCodeEditor editor;
};

double floorSeconds = 0;

double measure(benchmark::State& state, Field& field)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        field.type();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    return total / double(state.iterations());
}

void BM_A_TypeInOnePreset(benchmark::State& state)
{
    Field field(EmailTemplatePresets::all().first().html);
    floorSeconds = measure(state, field);
}

void BM_B_TypeIn500kB(benchmark::State& state)
{
    Field field(largeBody());
    const double seconds = measure(state, field);
    if (field.editor.toPlainText().size() < kLargeBody)
        state.SkipWithError("the body was not kept");
    if (floorSeconds > 0)
        state.counters["ratio_to_floor"] = seconds / floorSeconds;
}

} // namespace

BENCHMARK(BM_A_TypeInOnePreset)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_B_TypeIn500kB)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
