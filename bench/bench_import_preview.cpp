// A 100,000-row client file (about 8 MB) from "Open" to the checked preview's first frame, next to the
// floor of reading the same file and splitting it with libcsv alone, both measured in this run.
//
//   A  floor:   QFile::readAll, then csv_parse over the bytes with callbacks that count cells and rows
//   B  preview: ImportPreviewCubit::open(path) -> read, SHA-256, encoding guess and check, delimiter guess,
//               split, mapping guess, checks (mobiles through libphonenumber, dates, e-mails, duplicates
//               against 1,000 existing clients) on worker threads -> the preview model reset -> grab() of
//               the table; the GUI thread's event loop keeps turning meanwhile
//
// Counters: ratio_to_floor (mean B / mean A), B's wall time in ms (goal <= 1500), peak_above_baseline_MB
// (the process's peak resident size during one open, above its size before it, measured by resetting the
// kernel's high-water mark; goal <= 3 x file_MB, reported as memory_to_file), and max_gap_ms (the longest
// wait between two turns of the GUI event loop during the open; goal <= 50), cpu_s_all_threads (process CPU
// time of one open: the machine is shared, and wall time follows its load). Runs offscreen; pass
// --benchmark_counters_tabular=true for a table.
#include "blocs/import/import_preview_cubit.h"
#include "views/clients/import_preview_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QPixmap>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <csv.h>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

constexpr int kRows = 100'000;
constexpr int kExisting = 1'000;
using Clock = std::chrono::steady_clock;

const char* const kFirst[] = {"Amina", "Brian", "Chloé", "David", "Esther", "Fatuma", "George", "Hélène",
                              "Ivan",  "Joy",   "Kamau", "Lucy",  "Mwangi", "Njeri",  "Otieno", "Wanjiru"};
const char* const kLast[] = {"Achieng", "Barasa",  "Cheruiyot", "Dubois",     "Kariuki",
                             "Mutua",   "Njoroge", "Odhiambo",  "Smith, Jr.", "Wafula"};
const char* const kCities[] = {"Nairobi", "Mombasa", "Kisumu", "Nakuru", "Eldoret", "Thika", "Malindi"};

QString mobileOf(int i)
{
    return QStringLiteral("07%1 %2 %3")
        .arg(10 + i / 1'000'000 % 30)
        .arg(i / 1000 % 1000, 3, 10, QLatin1Char('0'))
        .arg(i % 1000, 3, 10, QLatin1Char('0'));
}

// Name, mobile (local form), e-mail, city, date of birth; one row in 50 with a problem, one in 100 a
// number seen before; names with a comma quoted.
QByteArray makeFile()
{
    QByteArray bytes("Full name,Mobile,E-mail address,City,Date of birth\r\n");
    bytes.reserve(8 * 1024 * 1024);
    for (int i = 0; i < kRows; ++i) {
        const QString first = QString::fromUtf8(kFirst[i % 16]);
        const QString last = QString::fromUtf8(kLast[i / 16 % 10]);
        QString name = first + u' ' + last;
        if (name.contains(u','))
            name = u'"' + name + u'"';
        const QString mobile = i % 50 == 7 ? QStringLiteral("0712") : mobileOf(i % 100 == 3 ? i - 1 : i);
        const QString email = QStringLiteral("%1.%2%3@example.co.ke").arg(first.toLower()).arg(i).arg(u'x');
        const QString dob = QStringLiteral("%1-%2-%3")
                                .arg(1950 + i % 50)
                                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        bytes += (QStringList{name, mobile, email, QString::fromLatin1(kCities[i % 7]), dob}.join(u',') +
                  QStringLiteral("\r\n"))
                     .toUtf8();
    }
    return bytes;
}

QList<Client> makeExisting()
{
    QList<Client> clients;
    for (int i = 0; i < kExisting; ++i) {
        Client client;
        client.id = 1000 + i;
        client.name = QStringLiteral("Existing %1").arg(i);
        client.mobile = QStringLiteral("+2547%1").arg(10'000'000 + i * 97); // some overlap the file
        clients.append(client);
    }
    return clients;
}

struct Fixture
{
    QTemporaryDir dir;
    QString path;
    qint64 size = 0;
    QList<Client> existing = makeExisting();

    Fixture()
    {
        path = dir.filePath(QStringLiteral("clients.csv"));
        QFile file(path);
        const QByteArray bytes = makeFile();
        size = bytes.size();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the benchmark file");
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// Resident size now and the high-water mark since the last reset, in bytes.
qint64 statusBytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stoll(line.substr(std::strlen(key))) * 1024;
    return 0;
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Counts
{
    qint64 cells = 0;
    qint64 rows = 0;
};

double floorWall = 0;

void BM_A_ReadAndSplitFloor(benchmark::State& state)
{
    Fixture& data = fixture();
    double total = 0;
    qint64 peak = 0;
    for (auto _ : state) {
        const qint64 baseline = statusBytes("VmRSS:");
        resetPeak();
        const auto start = Clock::now();
        QFile file(data.path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        csv_parser parser;
        csv_init(&parser, 0);
        Counts counts;
        csv_parse(
            &parser, bytes.constData(), size_t(bytes.size()),
            [](void*, size_t, void* c) { ++static_cast<Counts*>(c)->cells; },
            [](int, void* c) { ++static_cast<Counts*>(c)->rows; }, &counts);
        csv_fini(
            &parser, [](void*, size_t, void* c) { ++static_cast<Counts*>(c)->cells; },
            [](int, void* c) { ++static_cast<Counts*>(c)->rows; }, &counts);
        csv_free(&parser);
        benchmark::DoNotOptimize(counts);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        peak = std::max(peak, statusBytes("VmHWM:") - baseline);
        state.SetIterationTime(seconds);
        total += seconds;
        if (counts.rows != kRows + 1)
            state.SkipWithError("the floor read the wrong number of rows");
    }
    floorWall = total / double(state.iterations());
    state.counters["file_MB"] = double(data.size) / (1024.0 * 1024.0);
    state.counters["peak_above_baseline_MB"] = double(peak) / (1024.0 * 1024.0);
}

void BM_B_OpenToCheckedPreview(benchmark::State& state)
{
    Fixture& data = fixture();
    QTableView table;
    table.resize(1100, 600);
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->hide();
    ImportPreviewModel model;
    table.setModel(&model);
    double total = 0;
    double cpu = 0;
    qint64 peak = 0;
    qint64 maxGap = 0;
    int rows = 0;
    for (auto _ : state) {
        model.setPreview(nullptr);
        const qint64 baseline = statusBytes("VmRSS:");
        resetPeak();
        QElapsedTimer gap;
        QTimer ticker;
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] { maxGap = std::max(maxGap, gap.restart()); });
        const auto start = Clock::now();
        const double cpuStart = processCpuSeconds();
        {
            ImportPreviewCubit cubit(data.existing);
            QEventLoop loop;
            QObject::connect(&cubit, &CubitBase::changed, &loop, [&] {
                if (!cubit.state().busy)
                    loop.quit();
            });
            gap.start();
            ticker.start();
            cubit.open(data.path);
            loop.exec();
            ticker.stop();
            model.setPreview(cubit.state().preview);
            rows = model.rowCount();
            const QPixmap frame = table.grab();
            benchmark::DoNotOptimize(frame);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            cpu += processCpuSeconds() - cpuStart;
            peak = std::max(peak, statusBytes("VmHWM:") - baseline);
            state.SetIterationTime(seconds);
            total += seconds;
            if (!cubit.state().error.isEmpty())
                state.SkipWithError(qPrintable(cubit.state().error));
            const ImportPreview::Counts counts = cubit.state().preview->counts;
            state.counters["ready"] = counts.ready;
            state.counters["duplicates"] = counts.duplicates;
            state.counters["errors"] = counts.errors;
        }
    }
    if (rows != kRows)
        state.SkipWithError("the preview has the wrong number of rows");
    const double mean = total / double(state.iterations());
    state.counters["ratio_to_floor"] = floorWall > 0 ? mean / floorWall : 0;
    state.counters["peak_above_baseline_MB"] = double(peak) / (1024.0 * 1024.0);
    state.counters["memory_to_file"] = double(peak) / double(data.size);
    state.counters["max_gap_ms"] = double(maxGap);
    state.counters["cpu_s_all_threads"] = cpu / double(state.iterations());
}

} // namespace

BENCHMARK(BM_A_ReadAndSplitFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_B_OpenToCheckedPreview)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(5.0);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "en_KE.UTF-8"); // a user in Kenya: local numbers read in the region the file uses
    QApplication app(argc, argv);
    // Large buffers always mapped and returned when freed, so that each open starts from the same baseline
    // (glibc otherwise raises the threshold after the first free and keeps the memory).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    fixture(); // written before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
