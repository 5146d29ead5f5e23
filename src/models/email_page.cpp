/*
 * Reads one page of e-mails: "data" as an array of ReceivedEmail plus three integers. Its table is
 * empty, so a single callback takes every key. For each key it stores whether the key was seen and
 * any error, and a later occurrence overwrites an earlier one. After the walk the outcomes are
 * checked in a fixed order and the first failure is thrown. For example, {"total": "x", "data": 1}
 * reports "data", not "total".
 */
#include "models/email_page.h"

#include "core/json_fields.h"
#include "core/json_records.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {
// The page numbers, in the order they are judged.
constexpr std::array<std::string_view, 3> kNumberKeys{"current_page", "last_page", "total"};

const JsonReader::Table<EmailPage>& noFields()
{
    static const JsonReader::Table<EmailPage> fields{QList<JsonReader::Field<EmailPage>>{}};
    return fields;
}
} // namespace

EmailPage EmailPage::fromJson(JsonObjectView& json)
{
    // Every key keeps its last occurrence's outcome; the outcomes are judged afterwards in a fixed order:
    // "data" first, then the page numbers.
    EmailPage page;
    bool hasData = false;
    std::optional<JsonTypeError> dataError;
    // numbers[i], hasNumber[i] and numberErrors[i] all follow kNumberKeys[i], so the arrays and
    // the keys must keep the same order.
    std::array<qint64*, 3> numbers{&page.currentPage, &page.lastPage, &page.total};
    std::array<bool, 3> hasNumber{};
    std::array<std::optional<JsonTypeError>, 3> numberErrors;
    const auto members = [&](std::string_view key, JsonValueReader::Value& value) {
        if (key == "data") {
            hasData = true;
            dataError.reset();
            // Cleared first, so a repeated "data" that fails or is not an array leaves no e-mails
            // from an earlier occurrence.
            page.emails.clear();
            const auto type = JsonValueReader::typeOf(value);
            if (type != simdjson::ondemand::json_type::array) {
                dataError = JsonTypeError(u"data"_s, u"array"_s, JsonValueReader::typeName(type));
                JsonValueReader::skip(value);
                return true;
            }
            simdjson::ondemand::array array;
            requireParsed(value.get_array().get(array));
            try {
                page.emails = JsonRecords::readArray<ReceivedEmail>(array, u"data"_s);
            } catch (const JsonTypeError& error) {
                dataError = error;
            }
            return true;
        }
        for (size_t i = 0; i < kNumberKeys.size(); ++i) {
            if (key != kNumberKeys[i])
                continue;
            hasNumber[i] = true;
            numberErrors[i].reset();
            const std::string_view name = kNumberKeys[i];
            try {
                // The key's own name is passed along, so a type error names the exact key, for
                // example "last_page".
                JsonValueReader::assign(*numbers[i], value,
                                        QLatin1StringView(name.data(), qsizetype(name.size())),
                                        JsonReader::Presence::Required);
            } catch (const JsonTypeError& error) {
                numberErrors[i] = error;
            }
            return true;
        }
        return false;
    };
    JsonFields::read(noFields(), json.object(), page, members);
    if (dataError)
        throw *dataError;
    if (!hasData)
        throw JsonTypeError(u"data"_s, u"array"_s, u"missing"_s);
    for (size_t i = 0; i < kNumberKeys.size(); ++i) {
        if (numberErrors[i])
            throw *numberErrors[i];
        // The missing-key error reuses the key text from kNumberKeys, so its wording matches the
        // type errors above.
        if (!hasNumber[i])
            throw JsonTypeError(QString::fromLatin1(kNumberKeys[i].data(), qsizetype(kNumberKeys[i].size())),
                                u"integer"_s, u"missing"_s);
    }
    return page;
}

EmailPage EmailPage::fromJson(const QJsonObject& json)
{
    return JsonRecords::fromObject<EmailPage>(json);
}
