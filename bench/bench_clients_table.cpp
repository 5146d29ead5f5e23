// From a 100,000-client answer to the clients table's first frame, next to the floor of decoding the same
// bytes as JSON (QJsonDocument::fromJson alone), both measured in this run, in wall time.
//
//   A  floor:      QJsonDocument::fromJson(bytes); A2 the same followed by releasing the document, which the
//                  path below also pays (it frees the decoded JSON once the records are read)
//   B  first frame: decode (worker thread for big bodies) -> envelope -> records (worker threads) ->
//                  ClientsLoaded rendered by the table area -> pending layouts -> grab() of the table area
//   C  a scrolled frame: the table scrolled to a random row and painted again (what scrolling costs)
//
// Counters: ratio_to_floor (mean B / mean A, goal <= 2), best_ratio (fastest B / fastest A: the machine is
// shared, and the fastest iterations are the least disturbed), ratio_to_floor_with_free (mean B / mean A2),
// cpu_ratio (process CPU time of B over A's, all threads), peak_rss_MB (getrusage). Runs offscreen; pass
// --benchmark_counters_tabular=true for a table.
#include "blocs/clients/clients_state.h"
#include "repositories/client_repository.h"
#include "repositories/json_payload_decoder.h"
#include "repositories/standard_response.h"
#include "views/clients/clients_content.h"
#include "views/clients/clients_table.h"
#include "views/clients/clients_table_model.h"

#include <QApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>

namespace {

constexpr int kClients = 100'000;

QByteArray makeAnswer()
{
    static const char* const cities[] = {"Sydney", "Perth", "Hobart", "Brisbane", "Adelaide", nullptr};
    QJsonArray array;
    for (int i = 0; i < kClients; ++i) {
        const QString stamp = QStringLiteral("2025-%1-%2T%3:%4:22.000000Z")
                                  .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                  .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                  .arg(i % 24, 2, 10, QLatin1Char('0'))
                                  .arg(i % 60, 2, 10, QLatin1Char('0'));
        const char* city = cities[i % 6];
        QJsonObject client;
        client.insert(QStringLiteral("id"), kClients + i);
        client.insert(QStringLiteral("name"), QStringLiteral("Client number %1").arg(i));
        client.insert(QStringLiteral("mobile"), QStringLiteral("+614%1").arg(10'000'000 + i));
        client.insert(QStringLiteral("email"), i % 5
                                                   ? QJsonValue(QStringLiteral("client%1@example.com").arg(i))
                                                   : QJsonValue(QJsonValue::Null));
        client.insert(QStringLiteral("city"),
                      city ? QJsonValue(QString::fromLatin1(city)) : QJsonValue(QJsonValue::Null));
        client.insert(
            QStringLiteral("dob"),
            i % 3 == 2
                ? QJsonValue(QJsonValue::Null)
                : QJsonValue(QStringLiteral("19%1-0%2-1%3").arg(60 + i % 40).arg(1 + i % 9).arg(i % 10)));
        client.insert(QStringLiteral("campaigns"), i % 4);
        client.insert(QStringLiteral("campaign_names"),
                      i % 4 ? QJsonValue(QStringLiteral("Newsletter, VIP Customers"))
                            : QJsonValue(QJsonValue::Null));
        client.insert(QStringLiteral("created_at"), stamp);
        client.insert(QStringLiteral("updated_at"), stamp);
        array.append(client);
    }
    QJsonObject envelope;
    envelope.insert(QStringLiteral("status"), 1);
    envelope.insert(QStringLiteral("data"), array);
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

const QByteArray& answer()
{
    static const QByteArray bytes = makeAnswer();
    return bytes;
}

// Runs a task to completion in an event loop of this thread that sleeps while the workers run, as the
// application's loop does.
template <typename T> T run(QCoro::Task<T>&& task)
{
    std::optional<T> result;
    std::exception_ptr error;
    QEventLoop loop;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto started = runner();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

QCoro::Task<QList<Client>> clientsFromAnswer(QByteArray body)
{
    QJsonValue decoded = co_await JsonPayloadDecoder::decode(body);
    QJsonValue payload = StandardResponse::unwrapEnvelope(decoded, nullptr);
    decoded = QJsonValue(); // as when the service client's frame ends
    co_return co_await ClientRepository::clientsFromPayload(std::move(payload));
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

using Clock = std::chrono::steady_clock;

double floorWall = 0;
double floorBest = 0;
double floorCpu = 0;
double floorWithFreeWall = 0;

// The table area as the clients screen shows it, in a window of a usual size.
ClientsContent& content()
{
    static ClientsContent* widget = [] {
        auto* w = new ClientsContent;
        w->resize(1200, 760);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }();
    return *widget;
}

void BM_A_JsonDecodeFloor(benchmark::State& state)
{
    const QByteArray& bytes = answer();
    double wall = 0;
    double best = 1e9;
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        const auto start = Clock::now();
        QJsonDocument document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        wall += seconds;
        best = std::min(best, seconds);
        state.SetIterationTime(seconds);
    }
    floorWall = wall / double(state.iterations());
    floorBest = best;
    floorCpu = (processCpuSeconds() - cpuStart) / double(state.iterations());
    state.counters["answer_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = peakRssMb();
}

void BM_A2_JsonDecodeAndReleaseFloor(benchmark::State& state)
{
    const QByteArray& bytes = answer();
    double wall = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            QJsonDocument document = QJsonDocument::fromJson(bytes);
            benchmark::DoNotOptimize(document);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        wall += seconds;
        state.SetIterationTime(seconds);
    }
    floorWithFreeWall = wall / double(state.iterations());
}

void BM_B_AnswerToFirstFrame(benchmark::State& state)
{
    const QByteArray& bytes = answer();
    ClientsContent& area = content();
    double wall = 0;
    double best = 1e9;
    double cpu = 0;
    for (auto _ : state) {
        area.render(ClientsLoaded{});
        area.render(ClientsLoading{});
        QCoreApplication::processEvents();

        const double cpuStart = processCpuSeconds();
        const auto start = Clock::now();
        QList<Client> clients = run(clientsFromAnswer(bytes));
        area.render(ClientsLoaded{std::move(clients)});
        QCoreApplication::sendPostedEvents(); // layouts pending before a real frame
        const QPixmap frame = area.grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        cpu += processCpuSeconds() - cpuStart;
        wall += seconds;
        best = std::min(best, seconds);
        state.SetIterationTime(seconds);
        if (area.model()->rowCount() != kClients || area.currentPage() != QLatin1String("table"))
            state.SkipWithError("the table did not show every client");
    }
    const double iterations = double(state.iterations());
    if (floorWall > 0)
        state.counters["ratio_to_floor"] = wall / iterations / floorWall;
    if (floorBest > 0)
        state.counters["best_ratio"] = best / floorBest;
    if (floorWithFreeWall > 0)
        state.counters["ratio_to_floor_with_free"] = wall / iterations / floorWithFreeWall;
    if (floorCpu > 0)
        state.counters["cpu_ratio"] = cpu / iterations / floorCpu;
    state.counters["peak_rss_MB"] = peakRssMb();
}

void BM_C_ScrolledFrame(benchmark::State& state)
{
    ClientsContent& area = content();
    if (area.model()->rowCount() != kClients) {
        area.render(ClientsLoaded{run(clientsFromAnswer(answer()))});
        QCoreApplication::sendPostedEvents();
    }
    ClientsTable* table = area.table();
    QScrollBar* bar = table->verticalScrollBar();
    QRandomGenerator random(7);
    for (auto _ : state) {
        const auto start = Clock::now();
        bar->setValue(random.bounded(bar->maximum()));
        const QPixmap frame = table->viewport()->grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["rows"] = double(area.model()->rowCount());
    const QString snapshots = qEnvironmentVariable("TAVRI_SNAPSHOT_DIR"); // to look at a scrolled frame
    if (!snapshots.isEmpty())
        area.grab().save(snapshots + QStringLiteral("/clients_100k_scrolled.png"));
}

} // namespace

// The floors run first so that B can be reported against them.
BENCHMARK(BM_A_JsonDecodeFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_A2_JsonDecodeAndReleaseFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_B_AnswerToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK(BM_C_ScrolledFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    answer(); // built before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
