// The JSON record readers: the first byte picks the record type, the rest is the service's JSON. A reader
// either refuses the JSON with JsonTypeError or gives a record whose written form reads back to the same
// written form, directly and through JSON text.
#include "core/json_type_error.h"
#include "fuzz_target.h"
#include "models/auth_response.h"
#include "models/campaign.h"
#include "models/client.h"
#include "models/dashboard_stats.h"
#include "models/device_message.h"
#include "models/device_model.h"
#include "models/received_email.h"
#include "models/short_url.h"
#include "models/sms_model.h"
#include "models/template.h"
#include "models/user.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <ctime>

namespace {
QJsonObject throughText(const QJsonObject& json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QJsonDocument(json).toJson(QJsonDocument::Compact));
    FUZZ_REQUIRE(doc.isObject());
    return doc.object();
}

template <typename Record> void checkRecord(const QJsonObject& json)
{
    QJsonObject written;
    try {
        written = Record::fromJson(json).toJson();
    } catch (const JsonTypeError&) {
        return;
    }
    FUZZ_REQUIRE(Record::fromJson(written).toJson() == written);
    FUZZ_REQUIRE(Record::fromJson(throughText(written)).toJson() == written);
}

template <typename Record> void checkList(const QJsonArray& array)
{
    QList<Record> records;
    try {
        records = Record::listFromJson(array);
    } catch (const JsonTypeError&) {
        return;
    }
    FUZZ_REQUIRE(records.size() == array.size());
}

void checkDeviceMessage(const QJsonObject& json)
{
    try {
        const DeviceMessage message = DeviceMessage::fromJson(json);
        FUZZ_REQUIRE(message.createdAt.isValid());
    } catch (const JsonTypeError&) {
    }
}

using ObjectCheck = void (*)(const QJsonObject&);
using ArrayCheck = void (*)(const QJsonArray&);

constexpr ObjectCheck kObjectChecks[] = {
    &checkRecord<User>,     &checkRecord<AuthResponse>,   &checkRecord<Client>,
    &checkRecord<Campaign>, &checkRecord<DashboardStats>, &checkRecord<DeviceModel>,
    &checkRecord<SmsModel>, &checkRecord<ReceivedEmail>,  &checkRecord<ShortUrl>,
    &checkRecord<Template>, &checkDeviceMessage,
};

constexpr ArrayCheck kArrayChecks[] = {
    &checkList<User>,     &checkList<Client>,        &checkList<Campaign>, &checkList<DeviceModel>,
    &checkList<SmsModel>, &checkList<ReceivedEmail>, &checkList<ShortUrl>, &checkList<Template>,
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Local times must stay local through a zone with summer time.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QJsonDocument doc = QJsonDocument::fromJson(fuzzBytes(data + 1, size - 1));
    if (doc.isObject())
        kObjectChecks[data[0] % std::size(kObjectChecks)](doc.object());
    else if (doc.isArray())
        kArrayChecks[data[0] % std::size(kArrayChecks)](doc.array());
    return 0;
}
