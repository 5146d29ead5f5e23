// The messaging history over 10,000 messages: the rows handed to the list, then 50 screenfuls painted from
// top to bottom. A: the floor, the same list drawn by Qt's plain item delegate (one line of text per row);
// B: the history's own delegate (badge, address, device tag, two elided body lines, time, status chip).
// Goal: B <= 4 x A ("ratio_to_floor"); a list that measured every row, or a widget per row, is far off.
#include "views/messaging/message_history_delegate.h"
#include "views/messaging/message_history_model.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kMessages = 10'000;
constexpr int kScreens = 50;
using Clock = std::chrono::steady_clock;

QList<SmsModel> makeMessages()
{
    QList<SmsModel> messages;
    messages.reserve(kMessages);
    const QDateTime start(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < kMessages; ++i) {
        SmsModel sms;
        sms.id = i + 1;
        sms.deviceId = i % 4 == 0 ? 99 : 7 + i % 2; // some devices not listed: the first device's name
        sms.address = QStringLiteral("+2547%1").arg(10'000'000 + i);
        sms.body = QStringLiteral("Order %1 is ready for collection at the counter; bring this message and "
                                  "your ID. Reply STOP to opt out of these updates.")
                       .arg(i);
        sms.type = QStringLiteral("sent");
        sms.status = i % 3 ? QStringLiteral("delivered") : QStringLiteral("sent");
        sms.createdAt = DateTime(start.addSecs(i * 37));
        messages.append(sms);
    }
    return messages;
}

QList<DeviceModel> makeDevices()
{
    QList<DeviceModel> devices;
    for (int id : {7, 8}) {
        DeviceModel device;
        device.id = id;
        device.name = QStringLiteral("Shop phone %1").arg(id);
        devices.append(device);
    }
    return devices;
}

// Hands the rows to a list of the history's size and paints kScreens screenfuls top to bottom; seconds.
double scrollThrough(QAbstractItemDelegate* delegate, const QList<SmsModel>& messages,
                     const QList<DeviceModel>& devices)
{
    const auto start = Clock::now();
    MessageHistoryModel model;
    QListView view;
    view.resize(900, 600);
    view.setUniformItemSizes(true);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setModel(&model);
    delegate->setParent(&view);
    view.setItemDelegate(delegate);
    model.setContent(messages, devices);
    view.show();
    QImage canvas(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = view.verticalScrollBar();
    QCoreApplication::processEvents();
    for (int screen = 0; screen < kScreens; ++screen) {
        bar->setValue(bar->maximum() * screen / (kScreens - 1));
        QPainter painter(&canvas);
        view.viewport()->render(&painter);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double floorSeconds = 0;

void BM_A_PlainDelegateFloor(benchmark::State& state)
{
    const QList<SmsModel> messages = makeMessages();
    const QList<DeviceModel> devices = makeDevices();
    double total = 0;
    for (auto _ : state) {
        const double seconds = scrollThrough(new QStyledItemDelegate, messages, devices);
        total += seconds;
        state.SetIterationTime(seconds);
    }
    floorSeconds = total / double(state.iterations());
}

void BM_B_HistoryDelegate(benchmark::State& state)
{
    const QList<SmsModel> messages = makeMessages();
    const QList<DeviceModel> devices = makeDevices();
    double total = 0;
    for (auto _ : state) {
        const double seconds = scrollThrough(new MessageHistoryDelegate, messages, devices);
        total += seconds;
        state.SetIterationTime(seconds);
    }
    if (floorSeconds > 0)
        state.counters["ratio_to_floor"] = total / double(state.iterations()) / floorSeconds;
}

BENCHMARK(BM_A_PlainDelegateFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_B_HistoryDelegate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
