// Exporting 100,000 clients to CSV: the whole export as the clients screen runs it (CsvExport::clients:
// formatting on a worker thread, then the file written through QSaveFile), measured in wall time from the
// call on the GUI thread until the result is back there, while that thread keeps running its event loop
// ("gui_thread_cpu_ms": the GUI thread's own CPU time meanwhile).
// Floors measured in the same run: (A) writing the same bytes with QSaveFile alone, (B) formatting alone.
// The target is at most 0.5 s for the whole export.
#include "blocs/export/csv_export.h"
#include "core/csv_file.h"
#include "core/csv_writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

constexpr int kClients = 100'000;

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

const QList<Client>& clients()
{
    static const QList<Client> list = [] {
        static const char* const cities[] = {"Nairobi", "Mombasa", "Dar es Salaam",
                                             "Kampala", "Kigali",  nullptr};
        QList<Client> out;
        out.reserve(kClients);
        for (int i = 0; i < kClients; ++i) {
            Client c;
            c.id = 100'000 + i;
            c.name = QStringLiteral("Client number %1").arg(i);
            if (i % 50 == 0)
                c.name =
                    QStringLiteral("=HYPERLINK(\"http://x\", \"Client, %1\")").arg(i); // guarded and quoted
            c.mobile = QStringLiteral("+2547%1").arg(10'000'000 + i);
            if (i % 3)
                c.email = QStringLiteral("client%1@example.com").arg(i);
            if (const char* city = cities[i % 6])
                c.city = QString::fromLatin1(city);
            c.dob = QStringLiteral("19%1-0%2-1%3").arg(60 + i % 40).arg(1 + i % 9).arg(i % 10);
            if (i % 4)
                c.campaignNames = QStringLiteral("Newsletter, Black Friday");
            out.append(c);
        }
        return out;
    }();
    return list;
}

QByteArray formatted()
{
    CsvWriter writer(true);
    writer.addRow(CsvExport::clientHeader());
    for (const Client& client : clients())
        writer.addRow(CsvExport::clientRecord(client));
    return writer.takeBytes();
}

void BM_SaveFileAlone(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray bytes = formatted();
    for (auto _ : state) {
        const QString error = CsvFile::save(dir.filePath(QStringLiteral("floor.csv")), bytes);
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
    state.counters["MB"] = bytes.size() / 1e6;
}

void BM_FormatAlone(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(formatted());
}

void BM_ExportClients(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clients.csv"));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        bool done = false;
        QString error;
        const double cpuBefore = threadCpuSeconds();
        auto run = [&]() -> QCoro::Task<> {
            error = co_await CsvExport::clients(path, clients(), true);
            done = true;
            loop.quit();
        };
        auto task = run();
        if (!done)
            loop.exec();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        // What the export cost the GUI thread itself (the worker does the formatting and the writing).
        state.counters["gui_thread_cpu_ms"] = (threadCpuSeconds() - cpuBefore) * 1000;
        if (!error.isEmpty())
            state.SkipWithError(qPrintable(error));
    }
}

} // namespace

BENCHMARK(BM_SaveFileAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportClients)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
