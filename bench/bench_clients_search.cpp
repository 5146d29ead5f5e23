// 100,000 clients: a keystroke in the search, a change of a filter and a change of the sort, each to the
// repainted table, next to the floor of one pass over the records (each client's name searched
// case-insensitively with QString::contains), both measured in this run.
//
// Each step is timed in two parts: filter_ms, the finder's change up to the table model holding the new rows
// (the search, the filters, the sort and the model's reset); paint_ms, the event loop's pass after it, which
// lays out the table and paints it through the window's backing store as on screen (the viewport's paint
// event; a step that did not paint it repaints it). The goal's figure is the total of both (median_ms,
// worst_ms).
//
//   A  floor:      one pass over the 100,000 records
//   B  keystrokes: "client 4711" typed one character at a time, then erased one at a time
//   C  filters:    "Has e-mail", a city, "Birthday this month", a campaign, "in no campaign", each on and off
//   D  sorts:      every sortable column, ascending then descending, then the service's order
//   E  index:      the index made once per loaded list (for the record)
//
// Counters (milliseconds): median_ms, worst_ms (total), filter_median_ms, filter_worst_ms, paint_median_ms,
// paint_worst_ms, floor_ms (A's median), ratio_to_floor (median / floor), paints (viewport paint events per
// step), and the total in process CPU time (cpu_median_ms, cpu_worst_ms, cpu_floor_ms: all threads, so the
// machine's other load, which stretches wall time on a shared machine, does not count). Goals: median
// <= 16 ms and worst <= 50 ms for B, C and D. Runs offscreen.
#include "blocs/clients/client_finder_cubit.h"
#include "blocs/clients/client_search_index.h"
#include "views/clients/clients_content.h"
#include "views/clients/clients_table.h"
#include "views/clients/clients_table_sorting.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace {

constexpr int kClients = 100'000;
using Clock = std::chrono::steady_clock;

QList<Client> makeClients()
{
    static const char* const cities[] = {"Nairobi", "Mombasa", "Kisumu", "Nakuru", "Eldoret", nullptr};
    static const char* const first[] = {"Amina",   "José",   "Zoë",   "Brian",
                                        "Wanjiru", "Otieno", "Chloé", "Kamau"};
    QList<Client> clients;
    clients.reserve(kClients);
    for (int i = 0; i < kClients; ++i) {
        Client client;
        client.id = kClients + i;
        client.name = QString::fromUtf8(first[i % 8]) + QStringLiteral(" Client %1").arg(i);
        client.mobile = i % 2 ? QStringLiteral("+2547%1").arg(10'000'000 + i)
                              : QStringLiteral("07%1 %2").arg(10 + i % 90).arg(1'000'000 + i);
        if (i % 5)
            client.email = QStringLiteral("client%1@example.com").arg(i);
        if (const char* city = cities[i % 6])
            client.city = QString::fromLatin1(city);
        if (i % 3 != 2)
            client.dob = QStringLiteral("19%1-%2-1%3")
                             .arg(60 + i % 40)
                             .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                             .arg(i % 10);
        client.campaigns = i % 4;
        if (i % 4)
            client.campaignNames =
                i % 2 ? QStringLiteral("Newsletter, VIP Customers") : QStringLiteral("Newsletter");
        clients.append(client);
    }
    return clients;
}

const QList<Client>& clients()
{
    static const QList<Client> list = makeClients();
    return list;
}

// Stands for the ClientsCubit: publishes the loaded list.
struct LoadedClients : Cubit<ClientsState>
{
    LoadedClients() : Cubit<ClientsState>(ClientsInitial{}) {}
    void load(QList<Client> list) { publish(ClientsLoaded{std::move(list)}); }
};

// Counts the paint events of a widget.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The table area of the clients screen under a finder, in a window of a usual size.
struct Screen
{
    PaintCounter counter;
    LoadedClients loaded;
    ClientFinderCubit finder{loaded};
    ClientsContent content;

    Screen()
    {
        new ClientsTableSorting(content.table(), finder);
        content.resize(1200, 760);
        content.show();
        loaded.load(clients());
        content.render(loaded.state());
        content.table()->viewport()->installEventFilter(&counter);
        QCoreApplication::processEvents();
    }
};

Screen& screen()
{
    static Screen* s = new Screen;
    return *s;
}

double floorMedianMs = 0;
double floorCpuMedianMs = 0;

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Times each step to the repainted table, iteration after iteration, and reports median and worst.
void measureSteps(benchmark::State& state, const std::vector<std::function<void(ClientFinderCubit&)>>& steps)
{
    Screen& s = screen();
    std::vector<double> samples;
    std::vector<double> filterSamples;
    std::vector<double> paintSamples;
    std::vector<double> cpuSamples;
    int paints = 0;
    for (auto _ : state) {
        double total = 0;
        for (const auto& step : steps) {
            const double cpuStart = cpuMs();
            const auto start = Clock::now();
            step(s.finder);
            const auto filtered = Clock::now();
            const int paintsBefore = s.counter.paints;
            QCoreApplication::processEvents();
            if (s.counter.paints == paintsBefore)
                s.content.table()->viewport()->repaint();
            paints += s.counter.paints - paintsBefore;
            const auto end = Clock::now();
            const double ms = std::chrono::duration<double, std::milli>(end - start).count();
            samples.push_back(ms);
            filterSamples.push_back(std::chrono::duration<double, std::milli>(filtered - start).count());
            paintSamples.push_back(std::chrono::duration<double, std::milli>(end - filtered).count());
            cpuSamples.push_back(cpuMs() - cpuStart);
            total += ms;
        }
        state.SetIterationTime(total / 1000.0);
    }
    const double med = median(samples);
    state.counters["median_ms"] = med;
    state.counters["worst_ms"] = *std::max_element(samples.begin(), samples.end());
    state.counters["filter_median_ms"] = median(filterSamples);
    state.counters["filter_worst_ms"] = *std::max_element(filterSamples.begin(), filterSamples.end());
    state.counters["paint_median_ms"] = median(paintSamples);
    state.counters["paint_worst_ms"] = *std::max_element(paintSamples.begin(), paintSamples.end());
    state.counters["paints"] = double(paints) / double(samples.size());
    state.counters["floor_ms"] = floorMedianMs;
    state.counters["ratio_to_floor"] = floorMedianMs > 0 ? med / floorMedianMs : 0;
    state.counters["steps"] = double(samples.size());
    state.counters["cpu_median_ms"] = median(cpuSamples);
    state.counters["cpu_worst_ms"] = *std::max_element(cpuSamples.begin(), cpuSamples.end());
    state.counters["cpu_floor_ms"] = floorCpuMedianMs;
}

void BM_A_OnePassFloor(benchmark::State& state)
{
    const QList<Client>& list = clients();
    std::vector<double> samples;
    std::vector<double> cpuSamples;
    const QString query = QStringLiteral("client 4711");
    for (auto _ : state) {
        const double cpuStart = cpuMs();
        const auto start = Clock::now();
        int found = 0;
        for (const Client& client : list)
            found += client.name.contains(query, Qt::CaseInsensitive) ? 1 : 0;
        benchmark::DoNotOptimize(found);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        samples.push_back(ms);
        cpuSamples.push_back(cpuMs() - cpuStart);
        state.SetIterationTime(ms / 1000.0);
    }
    floorMedianMs = median(samples);
    floorCpuMedianMs = median(cpuSamples);
    state.counters["cpu_median_ms"] = floorCpuMedianMs;
    state.counters["median_ms"] = floorMedianMs;
    state.counters["worst_ms"] = *std::max_element(samples.begin(), samples.end());
}

void BM_B_Keystrokes(benchmark::State& state)
{
    const QString typed = QStringLiteral("client 4711");
    std::vector<std::function<void(ClientFinderCubit&)>> steps;
    for (int n = 1; n <= typed.size(); ++n)
        steps.push_back([text = typed.left(n)](ClientFinderCubit& f) { f.setSearch(text); });
    for (int n = int(typed.size()) - 1; n >= 0; --n)
        steps.push_back([text = typed.left(n)](ClientFinderCubit& f) { f.setSearch(text); });
    measureSteps(state, steps);
}

void BM_B2_PhoneKeystrokes(benchmark::State& state)
{
    const QString typed = QStringLiteral("0710 000 47");
    std::vector<std::function<void(ClientFinderCubit&)>> steps;
    for (int n = 1; n <= typed.size(); ++n)
        steps.push_back([text = typed.left(n)](ClientFinderCubit& f) { f.setSearch(text); });
    steps.push_back([](ClientFinderCubit& f) { f.setSearch(QString()); });
    measureSteps(state, steps);
}

void BM_C_Filters(benchmark::State& state)
{
    auto change = [](std::function<void(ClientFilter&)> edit) {
        return [edit](ClientFinderCubit& f) {
            ClientFilter filter = f.state().filter;
            edit(filter);
            f.setFilter(filter);
        };
    };
    const std::vector<std::function<void(ClientFinderCubit&)>> steps{
        change([](ClientFilter& x) { x.hasEmail = true; }),
        change([](ClientFilter& x) { x.city = QStringLiteral("Kisumu"); }),
        change([](ClientFilter& x) { x.birthdayThisMonth = true; }),
        change([](ClientFilter& x) { x.campaigns = {QStringLiteral("VIP Customers")}; }),
        change([](ClientFilter& x) { x.noCampaign = true; }),
        change([](ClientFilter& x) { x.campaigns.clear(); }),
        change([](ClientFilter& x) { x.noCampaign = false; }),
        change([](ClientFilter& x) { x.birthdayThisMonth = false; }),
        change([](ClientFilter& x) { x.city.clear(); }),
        change([](ClientFilter& x) { x.hasEmail = false; }),
    };
    measureSteps(state, steps);
}

void BM_D_Sorts(benchmark::State& state)
{
    std::vector<std::function<void(ClientFinderCubit&)>> steps;
    for (const ClientSortKey key :
         {ClientSortKey::Name, ClientSortKey::Mobile, ClientSortKey::Email, ClientSortKey::City,
          ClientSortKey::DateOfBirth, ClientSortKey::Campaigns}) {
        steps.push_back([key](ClientFinderCubit& f) { f.toggleSort(key); });
        steps.push_back([key](ClientFinderCubit& f) { f.toggleSort(key); });
    }
    steps.push_back([](ClientFinderCubit& f) { f.setSort({}); });
    measureSteps(state, steps);
}

void BM_E_IndexOnceperLoad(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        ClientSearchIndex index(clients());
        benchmark::DoNotOptimize(index);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

} // namespace

BENCHMARK(BM_A_OnePassFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_B_Keystrokes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_B2_PhoneKeystrokes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_C_Filters)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_D_Sorts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_E_IndexOnceperLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
