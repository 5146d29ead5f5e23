// "Select All" in the add-campaign dialog over 100,000 clients, and one toggle after it, against the floor
// of reading every row's check mark from the model once. A: the floor; B: select all, then uncheck one
// client, each followed by the check marks written to the list's model as AddCampaignDialog does (every
// row after "Select All", the one row after a click). Goal: B <= 3 x A ("ratio_to_floor"). A quadratic
// selection (a list with linear lookups) takes minutes here.
#include "models/client.h"
#include "views/campaigns/add_campaign_selection.h"
#include "views/campaigns/campaign_members_dialog.h"
#include "views/campaigns/member_check_list_model.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kClients = 100'000;
using Clock = std::chrono::steady_clock;

QList<Client> makeClients()
{
    QList<Client> clients;
    clients.reserve(kClients);
    for (int i = 0; i < kClients; ++i) {
        Client client;
        client.id = 500'000 + i * 7; // not consecutive, like real ids after deletions
        client.name = QStringLiteral("Client number %1").arg(i);
        client.mobile = QStringLiteral("+2547%1").arg(10'000'000 + i);
        clients.append(client);
    }
    return clients;
}

// A selection and the list model of the dialog, filled as it is once the clients are read.
struct Dialog
{
    Dialog()
    {
        selection.setClients(makeClients());
        model.setRows(CampaignMembersDialog::clientRows(
            selection.filteredClients(), [this](qint64 id) { return selection.isSelected(id); }));
        // A view listens to the changes; count the announcements as one would repaint them.
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [this] { ++announcements; });
    }
    // What the dialog does on a click of "Select All", and on a click of one row.
    void selectAll(bool checked)
    {
        selection.setSelectAll(checked);
        model.setAllChecked(checked);
    }
    void toggle(qint64 id, bool checked)
    {
        selection.setClientChecked(id, checked);
        model.setChecked(id, selection.isSelected(id));
    }

    AddCampaignSelection selection;
    MemberCheckListModel model;
    int announcements = 0;
};

double floorSeconds = 0;

void BM_A_IterateModelFloor(benchmark::State& state)
{
    Dialog dialog;
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        int checked = 0;
        for (int row = 0; row < dialog.model.rowCount(); ++row)
            checked += dialog.model.data(dialog.model.index(row), Qt::CheckStateRole).toInt() == Qt::Checked;
        benchmark::DoNotOptimize(checked);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    floorSeconds = total / double(state.iterations());
}

void BM_B_SelectAllThenToggleOne(benchmark::State& state)
{
    Dialog dialog;
    const qint64 middle = dialog.selection.clients().at(kClients / 2).id;
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        dialog.selectAll(true);
        dialog.toggle(middle, false);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
        // Back to nothing selected for the next round, outside the measure.
        dialog.selectAll(false);
    }
    // Each click is announced once; the selection keeps the order of the list.
    if (!dialog.selection.selectedIds().isEmpty() || dialog.announcements != 3 * int(state.iterations()))
        state.SkipWithError("each change must be announced once");
    if (floorSeconds > 0)
        state.counters["ratio_to_floor"] = total / double(state.iterations()) / floorSeconds;
}

} // namespace

BENCHMARK(BM_A_IterateModelFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
BENCHMARK(BM_B_SelectAllThenToggleOne)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
