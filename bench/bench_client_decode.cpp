// Decoding a list of 100,000 clients, in CPU time of the benchmark thread unless said otherwise.
//   A  the old floor: QJsonDocument::fromJson of the bytes alone
//   B  the old way: QJsonDocument, then JsonReader::Table over each QJsonObject (kept as the reference)
//   C  B with the dates read by QDateTime::fromString
//   N  the new floor: simdjson's own parse-and-walk of the same bytes, every key and value token touched,
//      no record built
//   D  bytes -> records through the on-demand layer, on this thread (goal: <= 0.6x A)
//   E  D as the clients list is read: split at record boundaries and read by the worker threads, in
//      wall time (compared with A's wall time)
// "ratio_to_floor" is against A, "ratio_to_new_floor" against N. Run with
// --benchmark_counters_tabular=true.
#include "core/json_document.h"
#include "core/json_reader.h"
#include "core/json_records.h"
#include "models/client.h"

#include <chrono>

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

// Seconds per iteration of the floors, measured in the same run, for the ratio counters.
double floorSeconds = 0;
double floorWallSeconds = 0;
double newFloorSeconds = 0;

void reportRatio(benchmark::State& state, double seconds, double oldFloor = floorSeconds)
{
    state.SetItemsProcessed(state.iterations() * kClients);
    const double perIteration = seconds / double(state.iterations());
    if (oldFloor > 0)
        state.counters["ratio_to_floor"] = perIteration / oldFloor;
    if (newFloorSeconds > 0)
        state.counters["ratio_to_new_floor"] = perIteration / newFloorSeconds;
}

// The reference reader of the records: JsonReader's table over a decoded QJsonObject.
const JsonReader::Table<Client>& referenceTable()
{
    using namespace Qt::StringLiterals;
    static const JsonReader::Table<Client> table{{
        {"id"_L1, &Client::id},
        {"name"_L1, &Client::name},
        {"mobile"_L1, &Client::mobile},
        {"email"_L1, &Client::email},
        {"city"_L1, &Client::city},
        {"dob"_L1, &Client::dob},
        {"campaigns"_L1, &Client::campaigns},
        {"campaign_names"_L1, &Client::campaignNames},
        {"created_at"_L1, &Client::createdAt},
        {"updated_at"_L1, &Client::updatedAt},
    }};
    return table;
}

// CPU time of this thread: the machine is shared, and wall time counts the other programs too.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <typename Body>
double timeIterations(benchmark::State& state, Body body, double (*clock)() = threadSeconds)
{
    double total = 0;
    for (auto _ : state) {
        const double start = clock();
        body();
        total += clock() - start;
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

void BM_A2_ParseOnlyWall(benchmark::State& state)
{
    const QByteArray& bytes = clientList();
    const double total = timeIterations(
        state,
        [&] {
            QJsonDocument document = QJsonDocument::fromJson(bytes);
            benchmark::DoNotOptimize(document);
        },
        wallSeconds);
    floorWallSeconds = total / state.iterations();
}

// Every token of an object or array, recursively, read as the parser gives it.
void walk(simdjson::ondemand::value value)
{
    switch (value.type().value_unsafe()) {
    case simdjson::ondemand::json_type::object:
        for (auto field : value.get_object().value_unsafe()) {
            benchmark::DoNotOptimize(field.unescaped_key().value_unsafe());
            walk(field.value().value_unsafe());
        }
        break;
    case simdjson::ondemand::json_type::array:
        for (auto element : value.get_array().value_unsafe())
            walk(element.value_unsafe());
        break;
    case simdjson::ondemand::json_type::number:
        benchmark::DoNotOptimize(value.get_number().value_unsafe());
        break;
    default:
        benchmark::DoNotOptimize(value.raw_json_token());
        break;
    }
}

void BM_N_SimdjsonParseAndWalk(benchmark::State& state)
{
    const QByteArray bytes = JsonDocument::padded(clientList());
    simdjson::ondemand::parser parser;
    const double total = timeIterations(state, [&] {
        simdjson::ondemand::document document =
            parser.iterate(bytes.constData(), size_t(bytes.size()), size_t(bytes.capacity())).value_unsafe();
        walk(document.get_value().value_unsafe());
    });
    newFloorSeconds = total / state.iterations();
    reportRatio(state, total);
}

void BM_D_OnDemandRecords(benchmark::State& state)
{
    const QByteArray bytes = JsonDocument::padded(clientList());
    const double total = timeIterations(state, [&] {
        JsonDocument document(bytes);
        simdjson::ondemand::array array;
        requireParsed(document.root().get_array().get(array));
        const QList<Client> clients = JsonRecords::readArray<Client>(array);
        benchmark::DoNotOptimize(clients.constData());
    });
    reportRatio(state, total);
}

void BM_E_OnDemandRecordsParallelWall(benchmark::State& state)
{
    const QByteArray bytes = JsonDocument::padded(clientList());
    const double total = timeIterations(
        state,
        [&] {
            JsonDocument document(bytes);
            simdjson::ondemand::array array;
            requireParsed(document.root().get_array().get(array));
            const QList<Client> clients = JsonRecords::readArrayParallel<Client>(array, document.bytes());
            benchmark::DoNotOptimize(clients.constData());
        },
        wallSeconds);
    reportRatio(state, total, floorWallSeconds);
}

void BM_B_ParseAndReadClients(benchmark::State& state)
{
    const QByteArray& bytes = clientList();
    const double total = timeIterations(state, [&] {
        const QJsonArray array = QJsonDocument::fromJson(bytes).array();
        QList<Client> clients;
        clients.reserve(array.size());
        for (const QJsonValue& element : array) {
            Client client;
            referenceTable().read(element.toObject(), client);
            clients.append(std::move(client));
        }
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

// The floors run first so that the others can be reported against them.
BENCHMARK(BM_A_ParseOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_A2_ParseOnlyWall)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_N_SimdjsonParseAndWalk)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_D_OnDemandRecords)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_E_OnDemandRecordsParallelWall)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_B_ParseAndReadClients)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_C_ParseAndReadWithQtDates)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
