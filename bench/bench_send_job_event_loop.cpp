// While a sending job of 5,000 recipients runs against the local service (tavri-sim, no rate limit), the
// GUI thread keeps turning: the job's "Sending" panel and top-bar indicator are on screen, and a 5 ms timer
// records the gaps between its ticks. A: every recipient a text of their own (5,000 requests, each with its
// "sending" written before it leaves); B: one text for all, paced in batches of 50 without pause.
// Goal: the longest gap <= 50 ms ("max_gap_ms"); also the 99th percentile gap, the number of gaps over
// 50 ms, the job's wall time and the process's CPU time over it.
#include "blocs/send_jobs/send_jobs.h"
#include "repositories/send_job_journal.h"
#include "support/repository_session.h"
#include "support/sim_process.h"
#include "widgets/send_job_indicator.h"
#include "widgets/send_job_panel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr int kRecipients = 5'000;
constexpr int kTickMs = 5;

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void BM_JobKeepsTheEventLoopTurning(benchmark::State& state)
{
    const bool personalised = state.range(0) != 0;
    SimProcess sim(SimProcess::Seed::None, {QStringLiteral("--gateway-delay-ms"), QStringLiteral("3600000")});
    if (!sim.isRunning()) {
        state.SkipWithError("tavri-sim did not start");
        return;
    }
    // An administrator: no plan limit on the day's messages.
    const SimProcess::Account account = sim.createAccount(SimProcess::Admin | SimProcess::Premium);
    const qint64 device =
        sim.request("POST", "v1/gateway/devices/register", QJsonObject{{"name", "Phone"}}, account.token)
            .data()
            .toObject()
            .value("device")
            .toObject()
            .value("id")
            .toInteger();
    RepositorySession session(sim.host());
    awaitTask(session.local.saveToken(account.token));

    for (auto _ : state) {
        QTemporaryDir dir;
        SendJobs jobs(session.service, session.local);
        jobs.openJournal(dir.filePath(QStringLiteral("journal.sqlite")));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new SendJobIndicator(jobs, &window));
        layout->addWidget(new SendJobPanel(jobs, &window));
        window.resize(900, 700);
        window.show();

        QList<SendJobRecipient> recipients;
        recipients.reserve(kRecipients);
        for (int i = 0; i < kRecipients; ++i) {
            SendJobRecipient r;
            r.number = QStringLiteral("+2547%1").arg(10'000'000 + i);
            r.text = personalised ? QStringLiteral("Hi Client %1, your order is ready.").arg(i)
                                  : QStringLiteral("Your order is ready.");
            r.deviceId = device;
            recipients.append(r);
        }
        {
            // The journal's share of starting: the same job written to a scratch journal.
            SendJobJournal scratch;
            scratch.open(dir.filePath(QStringLiteral("scratch.sqlite")));
            QElapsedTimer writing;
            writing.start();
            SendJobJournal::Job job;
            job.text = QStringLiteral("Hi");
            job.status = QStringLiteral("running");
            scratch.createJob(job, recipients);
            state.counters["journal_write_ms"] = double(writing.nsecsElapsed()) * 1e-6;
        }
        SendJobPacing pacing;
        pacing.batchSize = personalised ? 1000 : 50;
        pacing.pauseMs = 0;

        QElapsedTimer wall;
        QList<qint64> gaps;
        gaps.reserve(100'000);
        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(kTickMs);
        qint64 maxGapAt = 0;
        qint64 maxGap = 0;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 gap = sinceTick.nsecsElapsed();
            gaps.append(gap);
            if (gap > maxGap) {
                maxGap = gap;
                maxGapAt = wall.nsecsElapsed();
            }
            sinceTick.restart();
        });
        QEventLoop loop;
        const double cpuStart = cpuSeconds();
        wall.start();
        sinceTick.start();
        ticker.start();
        QElapsedTimer starting;
        starting.start();
        if (!jobs.start(QStringLiteral("Hi"), recipients, pacing)) {
            state.SkipWithError("the job did not start");
            return;
        }
        const double startMs = double(starting.nsecsElapsed()) * 1e-6;
        QObject::connect(jobs.current(), &SendJobRunner::statusChanged, &loop,
                         [&loop](SendJobRunner::Status s) {
                             if (s != SendJobRunner::Status::Running)
                                 loop.quit();
                         });
        loop.exec();
        ticker.stop();
        const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
        const double cpu = cpuSeconds() - cpuStart;
        state.SetIterationTime(wallSeconds);
        if (jobs.current()->counts().sent != kRecipients)
            state.SkipWithError("not every message was sent");

        std::sort(gaps.begin(), gaps.end());
        const double toMs = 1e-6;
        state.counters["max_gap_ms"] = gaps.isEmpty() ? 0 : double(gaps.last()) * toMs;
        state.counters["p99_gap_ms"] = gaps.isEmpty() ? 0 : double(gaps.at(gaps.size() * 99 / 100)) * toMs;
        state.counters["gaps_over_50ms"] =
            double(std::count_if(gaps.cbegin(), gaps.cend(), [](qint64 g) { return g > 50'000'000; }));
        state.counters["ticks"] = double(gaps.size());
        state.counters["max_gap_at_s"] = double(maxGapAt) * 1e-9;
        state.counters["start_ms"] = startMs;
        state.counters["wall_s"] = wallSeconds;
        state.counters["cpu_s"] = cpu;
        state.counters["sent"] = double(jobs.current()->counts().sent);
    }
}

BENCHMARK(BM_JobKeepsTheEventLoopTurning)
    ->ArgName("personalised")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
