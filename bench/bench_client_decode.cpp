// Decoding a list of 100,000 clients: the JSON parse alone is the floor (A); reading the records
// (B) should cost at most as much again. C reads the dates with QDateTime::fromString instead,
// for reference. Run with --benchmark_counters_tabular=true; "ratio_to_floor" is B/A and C/A in
// CPU time of the benchmark thread.
#include "models/client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <ctime>
#include <optional>

namespace {

constexpr int kClients = 100'000;

QByteArray makeClientList()
{
    static const char* const cities[] = {"Nairobi", "Mombasa", "Dar es Salaam", "Kampala", "Kigali", nullptr};
    QJsonArray array;
    for (int i = 0; i < kClients; ++i) {
        const QString stamp = QStringLiteral("2025-%1-%2T%3:%4:22.000000Z")
                                  .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                  .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                  .arg(i % 24, 2, 10, QLatin1Char('0'))
                                  .arg(i % 60, 2, 10, QLatin1Char('0'));
        const char* city = cities[i % 6];
        array.append(QJsonObject{
            {QStringLiteral("id"), 100'000 + i},
            {QStringLiteral("name"), QStringLiteral("Client number %1").arg(i)},
            {QStringLiteral("mobile"), QStringLiteral("+2547%1").arg(10'000'000 + i)},
            {QStringLiteral("email"), i % 3 ? QJsonValue(QStringLiteral("client%1@example.com").arg(i))
                                            : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("city"),
             city ? QJsonValue(QString::fromLatin1(city)) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("dob"),
             QStringLiteral("19%1-0%2-1%3").arg(60 + i % 40).arg(1 + i % 9).arg(i % 10)},
            {QStringLiteral("campaigns"), i % 4},
            {QStringLiteral("campaign_names"),
             i % 4 ? QJsonValue(QStringLiteral("Newsletter, Black Friday")) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("created_at"), stamp},
            {QStringLiteral("updated_at"), stamp},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

const QByteArray& clientList()
{
    static const QByteArray bytes = makeClientList();
    return bytes;
}

// Seconds per iteration of the floor, measured in the same run, for the ratio counters.
double floorSeconds = 0;

void reportRatio(benchmark::State& state, double seconds)
{
    state.SetItemsProcessed(state.iterations() * kClients);
    if (floorSeconds > 0)
        state.counters["ratio_to_floor"] = seconds / state.iterations() / floorSeconds;
}

// CPU time of this thread: the machine is shared, and wall time counts the other programs too.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

template <typename Body> double timeIterations(benchmark::State& state, Body body)
{
    double total = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        body();
        total += threadSeconds() - start;
    }
    return total;
}

void BM_A_ParseOnly(benchmark::State& state)
{
    const QByteArray& bytes = clientList();
    const double total = timeIterations(state, [&] {
        QJsonDocument document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document);
    });
    floorSeconds = total / state.iterations();
    reportRatio(state, total);
}

void BM_B_ParseAndReadClients(benchmark::State& state)
{
    const QByteArray& bytes = clientList();
    const double total = timeIterations(state, [&] {
        const QList<Client> clients = Client::listFromJson(QJsonDocument::fromJson(bytes).array());
        benchmark::DoNotOptimize(clients.constData());
    });
    reportRatio(state, total);
}

// The same records with the dates read by Qt's own ISO parser.
struct QtDatedClient
{
    qint64 id;
    QString name;
    QString mobile;
    std::optional<QString> email;
    std::optional<QString> city;
    std::optional<QString> dob;
    std::optional<qint64> campaigns;
    std::optional<QString> campaignNames;
    QDateTime createdAt;
    QDateTime updatedAt;
};

std::optional<QString> optionalText(const QJsonValue& value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

void BM_C_ParseAndReadWithQtDates(benchmark::State& state)
{
    const QByteArray& bytes = clientList();
    const double total = timeIterations(state, [&] {
        const QJsonArray array = QJsonDocument::fromJson(bytes).array();
        QList<QtDatedClient> clients;
        clients.reserve(array.size());
        for (const auto& element : array) {
            const QJsonObject json = element.toObject();
            clients.append(QtDatedClient{
                json.value(QLatin1StringView("id")).toInteger(),
                json.value(QLatin1StringView("name")).toString(),
                json.value(QLatin1StringView("mobile")).toString(),
                optionalText(json.value(QLatin1StringView("email"))),
                optionalText(json.value(QLatin1StringView("city"))),
                optionalText(json.value(QLatin1StringView("dob"))),
                json.value(QLatin1StringView("campaigns")).toInteger(),
                optionalText(json.value(QLatin1StringView("campaign_names"))),
                QDateTime::fromString(json.value(QLatin1StringView("created_at")).toString(),
                                      Qt::ISODateWithMs),
                QDateTime::fromString(json.value(QLatin1StringView("updated_at")).toString(),
                                      Qt::ISODateWithMs),
            });
        }
        benchmark::DoNotOptimize(clients.constData());
    });
    reportRatio(state, total);
}

} // namespace

// A runs first so that B and C can be reported against it.
BENCHMARK(BM_A_ParseOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_B_ParseAndReadClients)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_C_ParseAndReadWithQtDates)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
