// Reading the answers of the templates list, the short links list and a page of e-mails, two ways:
//   Old  the generic value: JsonPayloadDecoder builds a QJsonValue, which the record readers write back to
//        text and read again (JsonRecords::listFromArray / fromObject)
//   New  straight from the received bytes (ListAnswer, RecordAnswer), as the repositories read them
// Each iteration reads a fresh copy of the body, received with the parser's padding as HttpTransfer
// receives it. "wall_ms" is the wall time per answer, "cpu_ms" the CPU time of the whole process (the
// worker threads included) per answer. Run with --benchmark_counters_tabular=true.
#include "core/json_document.h"
#include "core/json_reader.h"
#include "core/json_records.h"
#include "models/email_page.h"
#include "models/short_url.h"
#include "models/template.h"
#include "repositories/json_payload_decoder.h"
#include "repositories/list_answer.h"
#include "repositories/record_answer.h"
#include "repositories/standard_response.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <optional>

namespace {

// Records per answer, and the count measure checks each reading against: 5,000 templates, 50,000
// short links and a page of 200 e-mails.
constexpr int kTemplates = 5'000;
constexpr int kShortUrls = 50'000;
constexpr int kEmails = 200;

// The date fields cycle with i and are zero-padded to two digits. For example, i = 13 gives month
// 1+13%12 = 2, day 1+13%28 = 14, hour 13 and minute 13, so "2025-02-14T13:13:22.000000Z".
QString stamp(int i)
{
    return QStringLiteral("2025-%1-%2T%3:%4:22.000000Z")
        .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
        .arg(i % 24, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'));
}

// As HttpTransfer receives a body: with the parser's padding after it.
QByteArray received(const QByteArray& text)
{
    // Building the array from constData and size makes a deep copy, so the body read in each
    // iteration does not share storage with the cached static text that every iteration starts
    // from.
    return JsonDocument::padded(QByteArray(text.constData(), text.size()));
}

// Wraps data as {"status":1,"data":…} in compact form. The short links and the e-mail page go
// through it; the templates list does not.
QByteArray envelope(const QJsonValue& data)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("status"), 1}, {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Compact);
}

// The static is built once, on the first call. Each benchmark calls this before measure's loop
// starts, so building the text is never timed.
const QByteArray& templatesText()
{
    static const QByteArray text = [] {
        QJsonArray array;
        // Only the e-mail templates (even i) carry a subject and this roughly 640-character
        // html_body. The SMS ones carry nulls there, so half the records are large and half are
        // small.
        const QString html = QStringLiteral("<p>Dear {name},</p><p>Our shop in {city} has news for you: ") +
                             QString(600, QLatin1Char('x')) + QStringLiteral("</p>");
        for (int i = 0; i < kTemplates; ++i) {
            const bool email = i % 2 == 0;
            array.append(QJsonObject{
                {QStringLiteral("id"), i + 1},
                {QStringLiteral("user_id"), 3},
                {QStringLiteral("type"), email ? QStringLiteral("email") : QStringLiteral("sms")},
                {QStringLiteral("name"), QStringLiteral("Template %1").arg(i)},
                {QStringLiteral("slug"), QStringLiteral("template-%1").arg(i)},
                {QStringLiteral("message"), QStringLiteral("Hello {name}, your order %1 is ready.").arg(i)},
                {QStringLiteral("subject"),
                 email ? QJsonValue(QStringLiteral("News %1").arg(i)) : QJsonValue()},
                {QStringLiteral("html_body"), email ? QJsonValue(html) : QJsonValue()},
                {QStringLiteral("aws_template_name"), QJsonValue()},
                {QStringLiteral("created_at"), stamp(i)},
                {QStringLiteral("updated_at"), stamp(i + 1)},
            });
        }
        return QJsonDocument(array).toJson(QJsonDocument::Compact); // the templates come without envelope
    }();
    return text;
}

const QByteArray& shortUrlsText()
{
    static const QByteArray text = [] {
        QJsonArray array;
        // The short code is i in base 36, left-padded with '0' to six digits after a 'c'. For
        // example, i = 35 gives "c00000z". The title is null when i%3 == 0, and expires_at is set
        // only for odd i.
        for (int i = 0; i < kShortUrls; ++i) {
            array.append(QJsonObject{
                {QStringLiteral("id"), i + 1},
                {QStringLiteral("user_id"), 3},
                {QStringLiteral("short_code"), QStringLiteral("c%1").arg(i, 6, 36, QLatin1Char('0'))},
                {QStringLiteral("original_url"),
                 QStringLiteral("https://shop.example.com/offers/%1?utm=sms").arg(i)},
                {QStringLiteral("title"),
                 i % 3 ? QJsonValue(QStringLiteral("Offer %1").arg(i)) : QJsonValue()},
                {QStringLiteral("clicks"), i % 97},
                {QStringLiteral("expires_at"), i % 2 ? QJsonValue(stamp(i + 7)) : QJsonValue()},
                {QStringLiteral("created_at"), stamp(i)},
            });
        }
        return envelope(array);
    }();
    return text;
}

const QByteArray& emailPageText()
{
    static const QByteArray text = [] {
        QJsonArray emails;
        // Each e-mail carries this 20,000-character body twice (as text, and inside <p> as HTML).
        // The 200 e-mails therefore make roughly 8 million characters: few records, long strings.
        const QString body = QString(20'000, QLatin1Char('b'));
        for (int i = 0; i < kEmails; ++i) {
            emails.append(QJsonObject{
                {QStringLiteral("id"), i + 1},
                {QStringLiteral("user_id"), 3},
                {QStringLiteral("message_id"), QStringLiteral("<m%1@example.com>").arg(i)},
                {QStringLiteral("from_email"), QStringLiteral("sender%1@example.com").arg(i)},
                {QStringLiteral("from_name"), QStringLiteral("Sender %1").arg(i)},
                {QStringLiteral("to_email"), QStringLiteral("shop@example.com")},
                {QStringLiteral("to_name"), QJsonValue()},
                {QStringLiteral("subject"), QStringLiteral("Question %1").arg(i)},
                {QStringLiteral("body_text"), body},
                {QStringLiteral("body_html"), QStringLiteral("<p>") + body + QStringLiteral("</p>")},
                {QStringLiteral("is_read"), i % 2 == 0},
                {QStringLiteral("received_at"), stamp(i)},
                {QStringLiteral("sent_at"), QJsonValue()},
            });
        }
        // The page sits inside the envelope, so the e-mail array is at data.data, beside the
        // paging fields.
        return envelope(QJsonObject{{QStringLiteral("data"), emails},
                                    {QStringLiteral("current_page"), 1},
                                    {QStringLiteral("last_page"), 1},
                                    {QStringLiteral("total"), kEmails}});
    }();
    return text;
}

// Drives a coroutine to its result on this thread with a nested event loop. The done flag covers a
// task that finishes before exec: its quit() would have come too early to stop a later exec, and
// the loop would block forever. started keeps the runner's task alive until the loop returns. The
// task must yield a value, or *result is empty.
template <typename T> T run(QCoro::Task<T>&& task)
{
    std::optional<T> result;
    QEventLoop loop;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        result.emplace(co_await std::move(task));
        done = true;
        loop.quit();
    };
    auto started = runner();
    if (!done)
        loop.exec();
    return std::move(*result);
}

double processCpuSeconds()
{
    // RUSAGE_SELF sums user and system time over all threads of the process, in microsecond steps.
    // This is why the cpu_ms counter includes the worker threads.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Times `read` over fresh copies of `text`; `count` is what the reading gave (checked to be right).
template <typename Read>
void measure(benchmark::State& state, const QByteArray& text, qsizetype expected, Read read)
{
    double wall = 0;
    double cpu = 0;
    for (auto _ : state) {
        // The copy and padding happen while timing is paused, so the benchmark's own time covers
        // only the reading.
        state.PauseTiming();
        QByteArray body = received(text);
        state.ResumeTiming();
        // wall and cpu add up only the read call. The counters below are their averages per
        // iteration.
        const auto started = std::chrono::steady_clock::now();
        const double cpuStarted = processCpuSeconds();
        const qsizetype count = read(std::move(body));
        cpu += processCpuSeconds() - cpuStarted;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (count != expected)
            state.SkipWithError("wrong count");
    }
    // Divides by the iteration count, so both counters are per answer. MB is the unpadded text
    // size in MiB.
    state.counters["wall_ms"] = 1000 * wall / double(state.iterations());
    state.counters["cpu_ms"] = 1000 * cpu / double(state.iterations());
    state.counters["MB"] = double(text.size()) / (1024 * 1024);
}

void Templates_Old(benchmark::State& state)
{
    // Old: the whole body becomes one QJsonValue first. The templates have no envelope, so the
    // array is required straight from it.
    measure(state, templatesText(), kTemplates, [](QByteArray body) {
        const QJsonValue payload = run(JsonPayloadDecoder::decode(std::move(body)));
        return Template::listFromJson(JsonReader::requireArray(payload)).size();
    });
}

void Templates_New(benchmark::State& state)
{
    measure(state, templatesText(), kTemplates, [](QByteArray body) {
        // The unary + turns the capture-less lambda into a plain function pointer, passed on to
        // readPlain.
        const auto generalWay = +[](const QJsonValue& payload) {
            return Template::listFromJson(JsonReader::requireArray(payload));
        };
        return run(ListAnswer::readPlain<Template>(std::move(body), generalWay)).size();
    });
}

// Both ways of reading the short links end in this same function, so Old and New build their
// records the same way.
QList<ShortUrl> urlsOf(const QJsonValue& payload)
{
    return JsonRecords::listFromArray<ShortUrl>(JsonReader::requireArray(payload),
                                                QStringLiteral("short_urls"));
}

void ShortUrls_Old(benchmark::State& state)
{
    measure(state, shortUrlsText(), kShortUrls, [](QByteArray body) {
        const QJsonValue decoded = run(JsonPayloadDecoder::decode(std::move(body)));
        // Old: the envelope is removed from the decoded value before the records are read. The
        // second argument is null here.
        return urlsOf(StandardResponse::unwrapEnvelope(decoded, nullptr)).size();
    });
}

void ShortUrls_New(benchmark::State& state)
{
    measure(state, shortUrlsText(), kShortUrls, [](QByteArray body) {
        // New: the received bytes go to ListAnswer together with urlsOf, with no QJsonValue built
        // beforehand in this code.
        return run(ListAnswer::read<ShortUrl>(std::move(body), nullptr, &urlsOf)).size();
    });
}

EmailPage pageOf(const QJsonValue& payload)
{
    return EmailPage::fromJson(JsonReader::requireObject(payload));
}

void EmailPage_Old(benchmark::State& state)
{
    measure(state, emailPageText(), kEmails, [](QByteArray body) {
        const QJsonValue decoded = run(JsonPayloadDecoder::decode(std::move(body)));
        // The count checked is the number of e-mails on the page, which must equal kEmails.
        return pageOf(StandardResponse::unwrapEnvelope(decoded, nullptr)).emails.size();
    });
}

void EmailPage_New(benchmark::State& state)
{
    measure(state, emailPageText(), kEmails, [](QByteArray body) {
        return run(RecordAnswer::read<EmailPage>(std::move(body), nullptr, &pageOf)).emails.size();
    });
}

} // namespace

// With UseRealTime, iterations are chosen and reported on wall time. Each kind is registered as
// Old, then New, so the pairs sit next to each other in the table.
BENCHMARK(Templates_Old)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Templates_New)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ShortUrls_Old)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ShortUrls_New)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EmailPage_Old)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EmailPage_New)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The application object must exist before run() starts its QEventLoop. benchmark::Initialize
    // then takes the benchmark's own flags out of argv.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
