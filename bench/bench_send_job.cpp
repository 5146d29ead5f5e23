// A personalised sending job of 100,000 recipients. A: the floor, filling the texts alone
// (PlaceholderFill over every client); B: building the job (texts, missing-value flags, devices in turn)
// and writing it with all its recipients to a fresh journal, as a job does before its first request.
// Goal: B <= 2 s ("seconds"), next to A ("ratio_to_floor").
#include "blocs/send_jobs/send_job_builder.h"
#include "core/placeholder_fill.h"
#include "repositories/send_job_journal.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Both benchmarks build their list from this count, so A and B fill the same number of texts.
constexpr int kRecipients = 100'000;
using Clock = std::chrono::steady_clock;
// A passes its three values in the order the placeholders appear in this text, so rewording or
// reordering it means changing A's value list too.
const QString kText =
    QStringLiteral("Hi {{client_name}}, your order from {{business_name}} is ready in {{city}}. "
                   "Reply STOP to opt out.");

// Builds distinct clients with a number each, e.g. i = 42 gives "Client 42" and "+254710000042";
// when i is a multiple of 5 the city stays unset, so 20,000 of the 100,000 have a missing value.
QList<SendJobBuilder::Addressee> makeAddressees()
{
    QList<SendJobBuilder::Addressee> list;
    list.reserve(kRecipients);
    for (int i = 0; i < kRecipients; ++i) {
        Client client;
        client.name = QStringLiteral("Client %1").arg(i);
        client.mobile = QStringLiteral("+2547%1").arg(10'000'000 + i);
        if (i % 5)
            client.city = QStringLiteral("Nairobi");
        list.append({client.mobile, client});
    }
    return list;
}

// Written by A and read by B; B reports a ratio only when A ran earlier in the same process,
// otherwise this stays 0 and the counter is left out.
double floorSeconds = 0;

void BM_A_FillTextsFloor(benchmark::State& state)
{
    const QList<SendJobBuilder::Addressee> addressees = makeAddressees();
    // Names are extracted once, outside the timed loop, so A times only the filling.
    const QStringList names = PlaceholderFill::extract(kText);
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        QStringList texts;
        texts.reserve(kRecipients);
        // A missing city becomes an empty string here; A applies no fallback, unlike the settings
        // B uses.
        for (const SendJobBuilder::Addressee& a : addressees)
            texts.append(PlaceholderFill::fill(
                kText, names,
                {a.client->name, QStringLiteral("Tavri Cafe"), a.client->city.value_or(QString())}));
        benchmark::DoNotOptimize(texts);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    // Mean over the fixed five iterations, e.g. 2.5 s in total gives 0.5 s.
    floorSeconds = total / double(state.iterations());
}

void BM_B_BuildAndJournal(benchmark::State& state)
{
    const QList<SendJobBuilder::Addressee> addressees = makeAddressees();
    // Personalised settings with a fallback, a shared business_name matching A's constant, and
    // three devices with spread on, so B also assigns devices in turn.
    SendJobBuilder::Settings settings;
    settings.personalise = true;
    settings.fallback = QStringLiteral("there");
    settings.commonValues.insert(QStringLiteral("business_name"), QStringLiteral("Tavri Cafe"));
    settings.devices = {7, 8, 9};
    settings.spread = true;
    double total = 0;
    double buildTotal = 0;
    for (auto _ : state) {
        // A new directory each iteration, created before the clock starts, so every run writes to
        // an empty journal.
        QTemporaryDir dir;
        const auto start = Clock::now();
        const QList<SendJobRecipient> recipients = SendJobBuilder::build(kText, addressees, settings);
        // Build time alone; total below also covers opening the journal and writing the job.
        buildTotal += std::chrono::duration<double>(Clock::now() - start).count();
        SendJobJournal journal;
        if (!journal.open(dir.filePath(QStringLiteral("jobs/journal.sqlite"))))
            state.SkipWithError("journal did not open");
        SendJobJournal::Job job;
        job.text = kText;
        job.status = QStringLiteral("running");
        // A returned 0 is taken as a failed write.
        if (journal.createJob(job, recipients) == 0)
            state.SkipWithError("job not written");
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    // With A at 0.5 s and B at 1.5 s, ratio_to_floor is 3.0.
    const double mean = total / double(state.iterations());
    state.counters["seconds"] = mean;
    state.counters["build_seconds"] = buildTotal / double(state.iterations());
    if (floorSeconds > 0)
        state.counters["ratio_to_floor"] = mean / floorSeconds;
}

// A is registered first so floorSeconds is set before B reads it.
BENCHMARK(BM_A_FillTextsFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_B_BuildAndJournal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
