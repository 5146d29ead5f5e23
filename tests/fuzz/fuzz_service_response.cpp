// How the service client reads an answer (status and complete body) into its payload or its error, with
// each rule set it uses: the first byte picks the rules, the next two the status, the rest is the body.
// Every failure is one of the client's own errors, and the text a screen would show for it is bounded and
// free of control characters. A body read as one bare value (JsonBareValue, straight from its bytes) is read
// exactly as the JSON parser reads it as the one element of an array.
#include "core/app_error.h"
#include "core/error_text.h"
#include "core/event_bus.h"
#include "core/http_exception.h"
#include "fuzz_target.h"
#include "repositories/json_bare_value.h"
#include "repositories/response_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>

namespace {
ResponseRules rulesFor(uint8_t choice)
{
    switch (choice % 4) {
    case 0:
        return ResponseRules::standard();
    case 1:
        return ResponseRules::rawBody();
    case 2:
        return ResponseRules::exactStatus(200, QStringLiteral("Failed to load templates"));
    default:
        return ResponseRules::exactStatus(201, QStringLiteral("Failed to create template"),
                                          QStringLiteral("templateCreated"), false);
    }
}

bool isShowable(const QString& text)
{
    if (text.size() > kErrorTextCap + 1)
        return false;
    for (const QChar c : text)
        if (c != QLatin1Char('\n') && (c.category() == QChar::Other_Control || c.unicode() == 0x202E))
            return false;
    return true;
}

// The value with the kind of number it holds, as the parser gives it.
QByteArray shape(const QJsonValue& value)
{
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact) + value.toVariant().typeName();
}

void checkBareValue(const QByteArray& body)
{
    qsizetype first = 0;
    while (first < body.size() && QByteArrayView(" \t\n\r").contains(body[first]))
        ++first;
    if (first < body.size() && (body[first] == '[' || body[first] == '{'))
        return; // a container, read by the parser itself
    const std::optional<QJsonValue> read = JsonBareValue::read(body);
    QJsonParseError error{};
    const QJsonDocument asElement = QJsonDocument::fromJson("[" + body + "]", &error);
    const bool oneElement = error.error == QJsonParseError::NoError && asElement.array().size() == 1;
    FUZZ_REQUIRE(read.has_value() == oneElement);
    if (read)
        FUZZ_REQUIRE(shape(*read) == shape(asElement.array().at(0)));
}

// Reads the answer as the client does after a transfer. Bodies this small decode without leaving the
// calling thread, so the reader has finished when this returns.
QCoro::Task<> read(ResponseRules rules, int status, QByteArray body, bool* finished)
{
    EventBus bus;
    try {
        co_await rules.read(status, std::move(body), &bus, rules);
    } catch (const HttpException& e) {
        FUZZ_REQUIRE(isShowable(e.message()));
        FUZZ_REQUIRE(isShowable(errorText(std::current_exception())));
    } catch (const AppError&) {
        FUZZ_REQUIRE(isShowable(errorText(std::current_exception())));
    } catch (...) {
        FUZZ_REQUIRE(!"an error that is not the client's own");
    }
    *finished = true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int status = (data[1] << 8 | data[2]) % 600;
    // A body of its own: the readers may keep it beyond this call.
    const QByteArray body(reinterpret_cast<const char*>(data + 3), static_cast<qsizetype>(size - 3));
    bool finished = false;
    read(rulesFor(data[0]), status, body, &finished);
    FUZZ_REQUIRE(finished);
    checkBareValue(body);
    return 0;
}
