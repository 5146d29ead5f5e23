// The e-mail editor's draft with a 500 kB body. A: what the draft timer's tick does on the GUI thread (the
// changes check over the form's fields, the texts taken and handed to the keeper); B: writing the same
// draft (QSaveFile, owner-only), the part that runs on the keeper's worker thread. Reported: both, and
// "gui_share" = A / (A + B), the part of a draft that the GUI thread pays. Run with
// QT_QPA_PLATFORM=offscreen.
#include "blocs/templates/email_draft_keeper.h"
#include "models/email_template_presets.h"
#include "repositories/email_draft_file.h"
#include "views/templates/email_template_form.h"
#include "views/templates/html_code_editor.h"
#include "views/templates/icon_text_field.h"
#include "widgets/discard_changes_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardPaths>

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

double g_tickSeconds = 0;
double g_writeSeconds = 0;

void draftTick(benchmark::State& state)
{
    QStandardPaths::setTestModeEnabled(true);
    EmailTemplateForm form;
    form.resize(900, 700);
    form.show();
    DiscardChangesGuard* guard = DiscardChangesGuard::install(&form);
    // A key press in the form: the user started, the values so far are the unchanged ones.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(form.nameField()->field(), &press);
    form.setTexts(QStringLiteral("Spring"), QStringLiteral("Hello"), largeBody());
    EmailDraftKeeper keeper(QStringLiteral("bench"), QStringLiteral("http://127.0.0.1/api"), std::nullopt);
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (guard->hasChanges())
            keeper.keep(form.name(), form.subject(), form.html());
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        state.PauseTiming();
        keeper.waitForWrites();
        state.ResumeTiming();
    }
    g_tickSeconds = total / double(state.iterations());
    keeper.remove();
}

void draftWrite(benchmark::State& state)
{
    QStandardPaths::setTestModeEnabled(true);
    EmailDraft draft;
    draft.account = QStringLiteral("bench");
    draft.savedAt = QDateTime::currentDateTimeUtc();
    draft.name = QStringLiteral("Spring");
    draft.subject = QStringLiteral("Hello");
    draft.html = largeBody();
    const QString path =
        EmailDraftFile::pathFor(draft.account, QStringLiteral("http://127.0.0.1/api"), std::nullopt);
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(EmailDraftFile::write(path, draft));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_writeSeconds = total / double(state.iterations());
    state.counters["gui_share"] = g_tickSeconds / (g_tickSeconds + g_writeSeconds);
    EmailDraftFile::remove(path);
}

} // namespace

BENCHMARK(draftTick)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(draftWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
