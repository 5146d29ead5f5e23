#pragma once

// Shared by the record tests: the complete records in tests/data/records/, small JSON written
// with single quotes, and each record type's reader and writer behind its file name.
#include "models/auth_response.h"
#include "models/campaign.h"
#include "models/client.h"
#include "models/dashboard_stats.h"
#include "models/device_model.h"
#include "models/received_email.h"
#include "models/short_url.h"
#include "models/sms_model.h"
#include "models/template.h"
#include "models/user.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QtGlobal>

#include <optional>

using namespace Qt::StringLiterals;

// Readable failure output: records print as their JSON.
#define RECORD_TO_STRING(Record)                                                                             \
    inline char* toString(const Record& record)                                                              \
    {                                                                                                        \
        return qstrdup(QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact).constData());           \
    }
RECORD_TO_STRING(User)
RECORD_TO_STRING(AuthResponse)
RECORD_TO_STRING(Client)
RECORD_TO_STRING(Campaign)
RECORD_TO_STRING(DashboardStats)

// Reads a JSON object with a record's reader and writes it back with the record's writer.
using Echo = QJsonObject (*)(const QJsonObject&);

template <typename Record> QJsonObject echo(const QJsonObject& json)
{
    return Record::fromJson(json).toJson();
}

inline Echo echoFor(const QString& record)
{
    static const QHash<QString, Echo> echoes{
        {u"user"_s, &echo<User>},
        {u"auth_response"_s, &echo<AuthResponse>},
        {u"client"_s, &echo<Client>},
        {u"campaign"_s, &echo<Campaign>},
        {u"device_model"_s, &echo<DeviceModel>},
        {u"sms_model"_s, &echo<SmsModel>},
        {u"received_email"_s, &echo<ReceivedEmail>},
        {u"short_url"_s, &echo<ShortUrl>},
        {u"template"_s, &echo<Template>},
        {u"dashboard_stats"_s, &echo<DashboardStats>},
    };
    return echoes.value(record);
}

inline const QStringList kRecords{u"user"_s,         u"auth_response"_s,  u"client"_s,         u"campaign"_s,
                                  u"device_model"_s, u"sms_model"_s,      u"received_email"_s, u"short_url"_s,
                                  u"template"_s,     u"dashboard_stats"_s};

// A complete record of every type, as the service sends it, in tests/data/records/.
inline QJsonObject fixture(const QString& record)
{
    QFile file(QStringLiteral(TAVRI_TEST_DATA_DIR "/records/%1.json").arg(record));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Test JSON is written with single quotes for readability.
inline QByteArray doubleQuoted(QByteArray json)
{
    return json.replace('\'', '"');
}

inline QJsonObject object(const char* json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(doubleQuoted(json), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("bad test JSON: %s", json);
    return document.object();
}

// Parses one JSON value; an empty text means "leave the key out".
inline std::optional<QJsonValue> value(const QByteArray& json)
{
    if (json.isEmpty())
        return std::nullopt;
    return QJsonDocument::fromJson("[" + doubleQuoted(json) + "]").array().at(0);
}

inline QJsonObject roundTripThroughText(const QJsonObject& json)
{
    return QJsonDocument::fromJson(QJsonDocument(json).toJson(QJsonDocument::Compact)).object();
}

inline const char* const kMinimalUser =
    "{'id': 41, 'name': 'Amina', 'email': 'amina@example.com',"
    " 'created_at': '2025-11-03T09:15:22.000000Z', 'updated_at': '2025-11-03T09:15:22Z'}";
