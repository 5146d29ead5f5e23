// From a 100,000-client answer to the clients table's first frame, next to the floor of decoding the same
// bytes as JSON (QJsonDocument::fromJson alone), both measured in this run, in wall time.
//
//   A  floor:      QJsonDocument::fromJson(bytes); A2 the same followed by releasing the document, which the
//                  path below also pays (it frees the decoded JSON once the records are read)
//   B  first frame: decode (worker thread for big bodies) -> envelope -> records (worker threads) ->
//                  ClientsLoaded rendered by the table area -> pending layouts -> grab() of the table area
//   C  a scrolled frame: the table scrolled to a random row and painted again (what scrolling costs)
//
// Counters: ratio_to_floor (mean B / mean A, goal <= 0.8), best_ratio (fastest B / fastest A: the machine is
// shared, and the fastest iterations are the least disturbed), ratio_to_floor_with_free (mean B / mean A2),
// cpu_ratio (process CPU time of B over A's, all threads), peak_rss_MB (getrusage). Runs offscreen; pass
// --benchmark_counters_tabular=true for a table.
#include "blocs/clients/clients_state.h"
#include "core/json_reader.h"
#include "repositories/list_answer.h"
#include "views/clients/clients_content.h"
#include "views/clients/clients_table.h"
#include "views/clients/clients_table_model.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

namespace {

// 100,000 unless the first argument says --clients=N.
int kClients = 100'000;

// The service's answer, written as the service writes it (compact, keys in its order), straight into
// the bytes: building it through QJsonDocument would leave the process's heap grown before the
// measurement starts.
QByteArray makeAnswer()
{
    static const char* const cities[] = {"Sydney", "Perth", "Hobart", "Brisbane", "Adelaide", nullptr};
    QByteArray text;
    text.reserve(qsizetype(kClients) * 280 + 64);
    text.append(R"({"data":[)");
    char stamp[40];
    for (int i = 0; i < kClients; ++i) {
        std::snprintf(stamp, sizeof stamp, "2025-%02d-%02dT%02d:%02d:22.000000Z", 1 + i % 12, 1 + i % 28,
                      i % 24, i % 60);
        const char* city = cities[i % 6];
        if (i > 0)
            text.append(',');
        text.append(R"({"campaign_names":)")
            .append(i % 4 ? QByteArray(R"("Newsletter, VIP Customers")") : QByteArray("null"))
            .append(R"(,"campaigns":)")
            .append(QByteArray::number(i % 4))
            .append(R"(,"city":)")
            .append(city ? '"' + QByteArray(city) + '"' : QByteArray("null"))
            .append(R"(,"created_at":")")
            .append(stamp)
            .append(R"(","dob":)")
            .append(i % 3 == 2 ? QByteArray("null")
                               : QByteArray("\"19") + QByteArray::number(60 + i % 40) + "-0" +
                                     QByteArray::number(1 + i % 9) + "-1" + QByteArray::number(i % 10) + '"')
            .append(R"(,"email":)")
            .append(i % 5 ? "\"client" + QByteArray::number(i) + "@example.com\"" : QByteArray("null"))
            .append(R"(,"id":)")
            .append(QByteArray::number(kClients + i))
            .append(R"(,"mobile":"+614)")
            .append(QByteArray::number(10'000'000 + i))
            .append(R"(","name":"Client number )")
            .append(QByteArray::number(i))
            .append(R"(","updated_at":")")
            .append(stamp)
            .append(R"("})");
    }
    text.append(R"(],"status":1})");
    return text;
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

// The clients repository's reading of the answer: straight from the bytes into the records.
QCoro::Task<QList<Client>> clientsFromAnswer(QByteArray body)
{
    const auto generalWay =
        +[](const QJsonValue& payload) { return Client::listFromJson(JsonReader::requireArray(payload)); };
    co_return co_await ListAnswer::read<Client>(std::move(body), nullptr, generalWay);
}

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMb(const char* field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field)) + 1).trimmed().split(' ').value(0).toDouble() /
                   1024.0;
    }
    return 0;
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

// Peak memory from the answer to the first frame, above the process before the answer came, in a
// process that has done nothing else yet: printed before the benchmarks run.
void measureMemory()
{
    ClientsContent& area = content();
    area.render(ClientsLoading{});
    QCoreApplication::processEvents();
    // The frame is painted into a pixmap that is there before the answer, as the window's own buffer is.
    QPixmap frame(area.size() * area.devicePixelRatio());
    frame.setDevicePixelRatio(area.devicePixelRatio());
    frame.fill(Qt::white);
    const double before = statusMb("VmRSS:");
    const QByteArray& bytes = answer();
    // The peak so far is forgotten: from here it is the answer's.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const auto start = Clock::now();
    QList<Client> clients = run(clientsFromAnswer(bytes));
    area.render(ClientsLoaded{std::move(clients)});
    QCoreApplication::sendPostedEvents();
    area.QWidget::render(&frame);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double peak = statusMb("VmHWM:");
    const double answerMb = double(bytes.size()) / (1024.0 * 1024.0);
    std::printf("clients %d: answer %.1f MB; process before the answer %.1f MB; peak %.1f MB; "
                "peak above that baseline %.1f MB = %.2fx the answer (%.0f bytes per client); "
                "first frame (cold) %.0f ms = %.2f us per client; rows shown %d\n",
                kClients, answerMb, before, peak, peak - before, (peak - before) / answerMb,
                (peak - before) * 1024.0 * 1024.0 / kClients, seconds * 1e3, seconds * 1e6 / kClients,
                int(area.model()->rowCount()));
    std::fflush(stdout);
    benchmark::DoNotOptimize(frame.cacheKey());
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
    state.counters["us_per_client"] = wall / iterations * 1e6 / kClients;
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
    if (argc > 1 && std::strncmp(argv[1], "--clients=", 10) == 0) {
        kClients = std::atoi(argv[1] + 10);
        for (int i = 1; i + 1 < argc; ++i)
            argv[i] = argv[i + 1];
        --argc;
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    measureMemory(); // first, in a process that has not decoded anything yet
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
