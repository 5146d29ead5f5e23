// The customers screen's list over 10,000 customers: a new status filter, a new sort and a reload, each up
// to the first painted frame of the list, against the floor of a plain QListView (same batched layout,
// default delegate) showing 10,000 names after a reset of its QStringListModel, measured in this run.
//
//   A  floor:   QStringListModel::setStringList (a new order) -> pending events -> grab() of the viewport
//   B  filter:  CustomerListModel::setFilter (All <-> Free) -> pending events -> grab() of the card list
//   C  sort:    CustomerListModel::setSort (Name A-Z <-> Newest First) -> the same
//   D  reload:  CustomerListModel::setUsers (keys and name order computed again) -> the same
//
// Counters: ratio_to_floor (mean of B, C or D over mean A; goal: B and C <= 1, since the cards' chips are
// measured once per customer and the order is a vector of indices; D <= 4, as a reload computes the sort
// keys and the name order again), rows (rows shown). Each measured step is one stretch during which the
// window could not draw; the rest of the rows are laid out in batches afterwards. Measured here (loaded
// machine, offscreen): A 3.3 ms, B 0.32, C 0.29, D 3.1. Pass --benchmark_counters_tabular=true for a table.
#include "models/user.h"
#include "views/customers/customer_list_model.h"
#include "views/customers/customer_list_view.h"

#include <QApplication>
#include <QListView>
#include <QPixmap>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kCustomers = 10'000;
using Clock = std::chrono::steady_clock;

QList<User> makeUsers()
{
    QList<User> users;
    users.reserve(kCustomers);
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < kCustomers; ++i) {
        User user;
        user.id = 1000 + i;
        // Names in no particular order, upper and lower case initials.
        const int key = (i * 7919) % kCustomers;
        user.name = (key % 3 ? QStringLiteral("Business %1") : QStringLiteral("shop %1")).arg(key);
        user.email = QStringLiteral("owner%1@example.net").arg(i);
        user.isVerified = i % 5 != 0;
        user.isSuspended = i % 11 == 0;
        user.isPremium = i % 4 == 0;
        if (i % 3)
            user.phone = QStringLiteral("+6135550%1").arg(1000 + i % 9000);
        if (i % 2)
            user.address = QStringLiteral("%1 Long Street, Melbourne").arg(i % 300);
        user.devicesCount = i % 4;
        user.createdAt = DateTime(start.addSecs(qint64(key) * 3600));
        user.updatedAt = user.createdAt;
        users.append(user);
    }
    return users;
}

const QList<User>& users()
{
    static const QList<User> list = makeUsers();
    return list;
}

void settle(QAbstractItemView* view)
{
    QCoreApplication::processEvents();
    QPixmap frame = view->viewport()->grab();
    benchmark::DoNotOptimize(frame);
}

double floorSeconds = 0;

void BM_A_PlainListFloor(benchmark::State& state)
{
    QStringList names;
    for (const User& user : users())
        names << user.name;
    QStringList reversed(names.rbegin(), names.rend());
    QStringListModel model(names);
    QListView view;
    view.setModel(&model);
    view.setUniformItemSizes(false);
    view.setLayoutMode(QListView::Batched);
    view.setBatchSize(200);
    view.resize(1100, 800);
    view.show();
    settle(&view);
    double total = 0;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const auto start = Clock::now();
        model.setStringList(flip ? reversed : names);
        settle(&view);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    floorSeconds = total / double(state.iterations());
}

enum class Change
{
    Filter,
    Sort,
    Reload
};

void runChange(benchmark::State& state, Change change)
{
    CustomerListModel model;
    model.setUsers(users());
    CustomerListView view(&model);
    view.resize(1100, 800);
    view.show();
    settle(&view);
    double total = 0;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const auto start = Clock::now();
        switch (change) {
        case Change::Filter:
            model.setFilter(flip ? CustomerFilter::Free : CustomerFilter::All);
            break;
        case Change::Sort:
            model.setSort(flip ? CustomerSort::Name : CustomerSort::Newest);
            break;
        case Change::Reload:
            model.setUsers(users());
            break;
        }
        settle(&view);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["rows"] = model.rowCount();
    if (model.rowCount() == 0)
        state.SkipWithError("the list must show customers");
    if (floorSeconds > 0)
        state.counters["ratio_to_floor"] = total / double(state.iterations()) / floorSeconds;
}

void BM_B_Filter(benchmark::State& state)
{
    runChange(state, Change::Filter);
}

void BM_C_Sort(benchmark::State& state)
{
    runChange(state, Change::Sort);
}

void BM_D_Reload(benchmark::State& state)
{
    runChange(state, Change::Reload);
}

} // namespace

BENCHMARK(BM_A_PlainListFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_B_Filter)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_C_Sort)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_D_Reload)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
