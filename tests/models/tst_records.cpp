#include "core/json_reader.h"
#include "core/json_type_error.h"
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
#include <QJsonDocument>
#include <QTest>

#include <ctime>

using namespace Qt::StringLiterals;

// Readable failure output: records print as their JSON.
#define RECORD_TO_STRING(Record)                                                                             \
    char* toString(const Record& record)                                                                     \
    {                                                                                                        \
        return qstrdup(QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact).constData());           \
    }
RECORD_TO_STRING(User)
RECORD_TO_STRING(AuthResponse)
RECORD_TO_STRING(Client)
RECORD_TO_STRING(Campaign)
RECORD_TO_STRING(DashboardStats)

namespace {

// Reads a JSON object with a record's reader and writes it back with the record's writer.
using Echo = QJsonObject (*)(const QJsonObject&);

template <typename Record> QJsonObject echo(const QJsonObject& json)
{
    return Record::fromJson(json).toJson();
}

Echo echoFor(const QString& record)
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

const QStringList kRecords{u"user"_s,         u"auth_response"_s,  u"client"_s,         u"campaign"_s,
                           u"device_model"_s, u"sms_model"_s,      u"received_email"_s, u"short_url"_s,
                           u"template"_s,     u"dashboard_stats"_s};

// A complete record of every type, as the service sends it, in tests/data/records/.
QJsonObject fixture(const QString& record)
{
    QFile file(QStringLiteral(TAVRI_TEST_DATA_DIR "/records/%1.json").arg(record));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Test JSON is written with single quotes for readability.
QByteArray doubleQuoted(QByteArray json)
{
    return json.replace('\'', '"');
}

QJsonObject object(const char* json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(doubleQuoted(json), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("bad test JSON: %s", json);
    return document.object();
}

// Parses one JSON value; an empty text means "leave the key out".
std::optional<QJsonValue> value(const QByteArray& json)
{
    if (json.isEmpty())
        return std::nullopt;
    return QJsonDocument::fromJson("[" + doubleQuoted(json) + "]").array().at(0);
}

QJsonObject roundTripThroughText(const QJsonObject& json)
{
    return QJsonDocument::fromJson(QJsonDocument(json).toJson(QJsonDocument::Compact)).object();
}

const char* const kMinimalUser =
    "{'id': 41, 'name': 'Amina', 'email': 'amina@example.com',"
    " 'created_at': '2025-11-03T09:15:22.000000Z', 'updated_at': '2025-11-03T09:15:22Z'}";

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Local times must not be mistaken for UTC ones.
        qputenv("TZ", "Africa/Nairobi");
        tzset();
    }

    void writerEchoesCompleteRecords_data()
    {
        QTest::addColumn<QString>("record");
        for (const QString& record : kRecords)
            QTest::newRow(qPrintable(record)) << record;
    }

    // Every key is read and written under its own name, values unchanged, also through JSON text.
    void writerEchoesCompleteRecords()
    {
        QFETCH(QString, record);
        const QJsonObject json = fixture(record);
        const Echo readAndWrite = echoFor(record);
        QCOMPARE(readAndWrite(json), json);
        QCOMPARE(readAndWrite(roundTripThroughText(readAndWrite(json))), json);
    }

    void writerPutsNullForAbsentValues_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("minimal");
        QTest::addColumn<QStringList>("nullKeys");

        QTest::newRow("user") << "user" << QByteArray(kMinimalUser) << QStringList{"phone",
                                                                                   "address",
                                                                                   "website",
                                                                                   "premium_expires_at",
                                                                                   "image",
                                                                                   "aws_tenant_name",
                                                                                   "aws_configuration_set"};
        QTest::newRow("client") << "client" << QByteArray("{'id': 1, 'name': 'A', 'mobile': '0700'}")
                                << QStringList{"email",          "city",       "dob",       "campaigns",
                                               "campaign_names", "created_at", "updated_at"};
        QTest::newRow("campaign")
            << "campaign"
            << QByteArray("{'id': 1, 'name': 'A', 'user_count': 0,"
                          " 'created_at': '2025-11-03T09:15:22Z', 'updated_at': '2025-11-03T09:15:22Z'}")
            << QStringList{"clients"};
        QTest::newRow("device_model") << "device_model"
                                      << QByteArray("{'id': 1, 'name': 'A', 'is_active': false,"
                                                    " 'created_at': '2025-11-03T09:15:22Z'}")
                                      << QStringList{"apiKey", "last_seen"};
        QTest::newRow("sms_model")
            << "sms_model"
            << QByteArray("{'id': 1, 'device_id': 2, 'address': '0700', 'body': '',"
                          " 'type': 'outgoing', 'status': 'queued', 'created_at': '2025-11-03T09:15:22Z'}")
            << QStringList{"sent_at"};
        QTest::newRow("received_email")
            << "received_email"
            << QByteArray("{'id': 1, 'user_id': 2, 'to_email': 'a@example.com', 'subject': ''}")
            << QStringList{"message_id", "from_email", "from_name",   "to_name", "body_text",
                           "body_html",  "is_read",    "received_at", "sent_at"};
        QTest::newRow("short_url")
            << "short_url"
            << QByteArray("{'id': 1, 'user_id': 2, 'short_code': 'x',"
                          " 'original_url': 'https://example.com', 'created_at': '2025-11-03T09:15:22Z'}")
            << QStringList{"title", "expires_at"};
        QTest::newRow("template") << "template"
                                  << QByteArray("{'id': 1, 'user_id': 2, 'type': 'sms', 'name': 'A',"
                                                " 'message': 'Hi'}")
                                  << QStringList{"slug",       "subject",   "html_body", "aws_template_name",
                                                 "created_at", "updated_at"};
        QTest::newRow("dashboard_stats")
            << "dashboard_stats" << QByteArray("{}") << fixture(u"dashboard_stats"_s).keys();
    }

    void writerPutsNullForAbsentValues()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, minimal);
        QFETCH(QStringList, nullKeys);

        const QJsonObject written = echoFor(record)(object(minimal));
        QCOMPARE(written.keys(), fixture(record).keys());
        for (auto it = written.begin(); it != written.end(); ++it)
            QVERIFY2(it.value().isNull() == nullKeys.contains(it.key()), qPrintable(it.key()));
    }

    void readerRejectsWrongShapes_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("replacement"); // JSON text; empty removes the key
        QTest::addColumn<QString>("errorKey");

        const auto row = [](const char* record, const char* key, QByteArray replacement,
                            const char* errorKey) {
            const QByteArray label = QByteArray(record) + "." + key + " = " +
                                     (replacement.isEmpty() ? "absent" : replacement.left(30));
            QTest::newRow(label.constData()) << record << key << replacement << errorKey;
        };
        row("user", "id", "'12'", "id");
        row("user", "id", "", "id");
        row("user", "id", "1e300", "id");
        row("user", "name", "null", "name");
        row("user", "email", "5", "email");
        row("user", "user_type", "1", "user_type");
        row("user", "is_premium", "1", "is_premium");
        row("user", "is_verified", "'true'", "is_verified");
        row("user", "is_suspended", "0", "is_suspended");
        row("user", "premium_expires_at", "'31/01/2027'", "premium_expires_at");
        row("user", "premium_expires_at", "1769817599", "premium_expires_at");
        row("user", "created_at", "", "created_at");
        row("user", "updated_at", "null", "updated_at");
        row("user", "devices_count", "'3'", "devices_count");
        row("user", "image", "false", "image");
        row("auth_response", "token", "", "token");
        row("auth_response", "user", "'41'", "user");
        row("auth_response", "user", "null", "user");
        row("auth_response", "user",
            "{'id': '41', 'name': 'A', 'email': 'a@example.com',"
            " 'created_at': '2025-11-03T09:15:22Z', 'updated_at': '2025-11-03T09:15:22Z'}",
            "user.id");
        row("client", "mobile", "", "mobile");
        row("client", "campaigns", "'2'", "campaigns");
        row("client", "created_at", "'soon'", "created_at");
        row("campaign", "user_count", "", "user_count");
        row("campaign", "clients", "{}", "clients");
        row("campaign", "clients", "[1]", "clients[0]");
        row("campaign", "clients",
            "[{'id': 1, 'name': 'A', 'mobile': '1'}, {'id': '2', 'name': 'B', 'mobile': '2'}]",
            "clients[1].id");
        row("campaign", "created_at", "", "created_at");
        row("device_model", "is_active", "", "is_active");
        row("device_model", "is_active", "1", "is_active");
        row("device_model", "is_active", "null", "is_active");
        row("device_model", "apiKey", "5", "apiKey");
        row("sms_model", "device_id", "", "device_id");
        row("sms_model", "body", "null", "body");
        row("sms_model", "sent_at", "'2026-13-01'", "sent_at");
        row("received_email", "to_email", "", "to_email");
        row("received_email", "subject", "null", "subject");
        row("received_email", "is_read", "'1'", "is_read");
        row("short_url", "short_code", "", "short_code");
        row("short_url", "clicks", "'5'", "clicks");
        row("short_url", "expires_at", "5", "expires_at");
        row("template", "message", "", "message");
        row("template", "type", "null", "type");
        row("template", "created_at", "5", "created_at");
        row("dashboard_stats", "total_clients", "'3'", "total_clients");
        row("dashboard_stats", "all_messages_today", "true", "all_messages_today");
    }

    void readerRejectsWrongShapes()
    {
        QFETCH(QString, record);
        QFETCH(QString, key);
        QFETCH(QByteArray, replacement);
        QFETCH(QString, errorKey);

        QJsonObject json = fixture(record);
        QVERIFY(json.contains(key));
        if (const auto replaced = value(replacement))
            json.insert(key, *replaced);
        else
            json.remove(key);
        try {
            echoFor(record)(json);
            QFAIL("the reader accepted the record");
        } catch (const JsonTypeError& error) {
            QCOMPARE(error.key(), errorKey);
            QVERIFY2(QString::fromUtf8(error.what()).contains(u'"' + errorKey + u'"'), error.what());
        }
    }

    void readsMinimalUserWithDefaults_data()
    {
        QTest::addColumn<bool>("explicitNulls");
        QTest::newRow("optional keys absent") << false;
        QTest::newRow("optional keys null") << true;
    }

    void readsMinimalUserWithDefaults()
    {
        QFETCH(bool, explicitNulls);
        QJsonObject json = object(kMinimalUser);
        if (explicitNulls) {
            for (const QString& key : fixture(u"user"_s).keys()) {
                if (!json.contains(key))
                    json.insert(key, QJsonValue::Null);
            }
        }

        User expected;
        expected.id = 41;
        expected.name = u"Amina"_s;
        expected.email = u"amina@example.com"_s;
        expected.createdAt = DateTime(QDateTime(QDate(2025, 11, 3), QTime(9, 15, 22), Qt::UTC));
        expected.updatedAt = expected.createdAt;

        const User user = User::fromJson(json);
        QCOMPARE(user, expected);
        QCOMPARE(user.userType, u"user"_s);
        QCOMPARE(user.planType, u"free"_s);
        QVERIFY(!user.isPremium && !user.isVerified && !user.isSuspended);
        QCOMPARE(user.devicesCount, 0);
        QVERIFY(!user.phone && !user.address && !user.website && !user.premiumExpiresAt && !user.image &&
                !user.awsTenantName && !user.awsConfigurationSet);
        QVERIFY(!user.isSuperAdmin());
    }

    void readsIntegersDroppingTheFraction_data()
    {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << QByteArray("12") << qint64(12);
        QTest::newRow("integral double") << QByteArray("12.0") << qint64(12);
        QTest::newRow("fraction") << QByteArray("12.9") << qint64(12);
        QTest::newRow("negative fraction") << QByteArray("-3.7") << qint64(-3);
        QTest::newRow("below one") << QByteArray("0.5") << qint64(0);
        QTest::newRow("exponent") << QByteArray("1e3") << qint64(1000);
        QTest::newRow("beyond double precision")
            << QByteArray("9007199254740993") << qint64(9007199254740993);
    }

    void readsIntegersDroppingTheFraction()
    {
        QFETCH(QByteArray, number);
        QFETCH(qint64, expected);
        QJsonObject json = fixture(u"short_url"_s);
        json.insert(u"id"_s, *value(number));
        json.insert(u"clicks"_s, *value(number));
        const ShortUrl url = ShortUrl::fromJson(json);
        QCOMPARE(url.id, expected);
        QCOMPARE(url.clicks, expected);
    }

    void readsOptionalKeys_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("sent"); // JSON text; empty leaves the key out
        QTest::addColumn<QByteArray>("read"); // the value as the writer gives it back

        const auto row = [](const char* record, const char* key, QByteArray sent, QByteArray read) {
            const QByteArray label =
                QByteArray(record) + "." + key + " = " + (sent.isEmpty() ? "absent" : sent);
            QTest::newRow(label.constData()) << record << key << sent << read;
        };
        row("user", "is_premium", "", "false");
        row("user", "is_premium", "null", "false");
        row("user", "is_premium", "true", "true");
        row("user", "user_type", "null", "'user'");
        row("user", "plan_type", "", "'free'");
        row("user", "devices_count", "null", "0");
        row("user", "premium_expires_at", "", "null");
        row("short_url", "clicks", "", "0");
        row("short_url", "clicks", "null", "0");
        row("short_url", "clicks", "7.0", "7");
        row("received_email", "is_read", "", "null");
        row("received_email", "is_read", "null", "null");
        row("received_email", "is_read", "false", "false");
        row("client", "campaigns", "null", "null");
        row("device_model", "last_seen", "", "null");
        row("template", "slug", "null", "null");
    }

    void readsOptionalKeys()
    {
        QFETCH(QString, record);
        QFETCH(QString, key);
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, read);

        QJsonObject json = fixture(record);
        if (const auto replaced = value(sent))
            json.insert(key, *replaced);
        else
            json.remove(key);
        QCOMPARE(echoFor(record)(json).value(key), *value(read));
    }

    void readsCampaignClientList_data()
    {
        QTest::addColumn<QByteArray>("clients");
        QTest::addColumn<std::optional<QList<qint64>>>("ids");
        QTest::newRow("absent") << QByteArray() << std::optional<QList<qint64>>();
        QTest::newRow("null") << QByteArray("null") << std::optional<QList<qint64>>();
        QTest::newRow("empty") << QByteArray("[]") << std::optional<QList<qint64>>(QList<qint64>{});
        QTest::newRow("order kept")
            << QByteArray("[{'id': 3, 'name': 'C', 'mobile': '3'}, {'id': 1, 'name': 'A', 'mobile': '1'},"
                          " {'id': 2, 'name': 'B', 'mobile': '2'}]")
            << std::optional<QList<qint64>>(QList<qint64>{3, 1, 2});
    }

    void readsCampaignClientList()
    {
        QFETCH(QByteArray, clients);
        QFETCH(std::optional<QList<qint64>>, ids);
        QJsonObject json = fixture(u"campaign"_s);
        if (const auto replaced = value(clients))
            json.insert(u"clients"_s, *replaced);
        else
            json.remove(u"clients"_s);

        const Campaign campaign = Campaign::fromJson(json);
        QCOMPARE(campaign.clients.has_value(), ids.has_value());
        if (ids) {
            QList<qint64> readIds;
            for (const Client& client : *campaign.clients)
                readIds.append(client.id);
            QCOMPARE(readIds, *ids);
        }
    }

    void readsEmptyDashboardStatsAsAllAbsent()
    {
        QCOMPARE(DashboardStats::fromJson({}), DashboardStats{});
        const DashboardStats full = DashboardStats::fromJson(fixture(u"dashboard_stats"_s));
        QCOMPARE(full.totalClients, 1200);
        QCOMPARE(full.allMessagesToday, 0);
        QVERIFY(full != DashboardStats{});
    }

    void keepsTemplateDatesAsSent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ISO with micros") << "2025-11-03T09:15:22.000000Z";
        QTest::newRow("SQL form") << "2025-11-03 09:15:22";
        QTest::newRow("not a date") << "last Tuesday";
    }

    void keepsTemplateDatesAsSent()
    {
        QFETCH(QString, text);
        QJsonObject json = fixture(u"template"_s);
        json.insert(u"created_at"_s, text);
        json.insert(u"updated_at"_s, text);
        const Template t = Template::fromJson(json);
        QCOMPARE(t.createdAt, text);
        QCOMPARE(t.updatedAt, text);
        QCOMPARE(t.toJson().value(u"created_at"_s).toString(), text);
    }

    void userSurvivesWriteAndRead_data()
    {
        QTest::addColumn<QByteArray>("premiumExpiresAt");
        QTest::addColumn<QString>("createdAt");
        QTest::newRow("no expiry, UTC") << QByteArray() << "2025-11-03T09:15:22Z";
        QTest::newRow("null expiry") << QByteArray("null") << "2025-11-03T09:15:22.5Z";
        QTest::newRow("UTC expiry") << QByteArray("'2027-01-31T23:59:59.999Z'") << "2025-11-03T09:15:22Z";
        QTest::newRow("microseconds")
            << QByteArray("'2027-01-31T23:59:59.000001Z'") << "2025-11-03T09:15:22.123456Z";
        QTest::newRow("offsets") << QByteArray("'2027-02-01T02:59:59+03:00'") << "2025-11-03T09:15:22-05:00";
        QTest::newRow("local times") << QByteArray("'2027-01-31T23:59:59.250'") << "2025-11-03T09:15:22";
    }

    void userSurvivesWriteAndRead()
    {
        QFETCH(QByteArray, premiumExpiresAt);
        QFETCH(QString, createdAt);
        QJsonObject json = fixture(u"user"_s);
        if (const auto replaced = value(premiumExpiresAt))
            json.insert(u"premium_expires_at"_s, *replaced);
        else
            json.remove(u"premium_expires_at"_s);
        json.insert(u"created_at"_s, createdAt);

        const User user = User::fromJson(json);
        const User readBack = User::fromJson(roundTripThroughText(user.toJson()));
        QCOMPARE(readBack, user);
        QCOMPARE(qHash(readBack), qHash(user));
        QCOMPARE(readBack.createdAt.isUtc(), user.createdAt.isUtc());
    }

    void nestedRecordsCompareByValue()
    {
        const Campaign campaign = Campaign::fromJson(fixture(u"campaign"_s));
        const Campaign copy = Campaign::fromJson(roundTripThroughText(campaign.toJson()));
        QCOMPARE(copy, campaign);
        QCOMPARE(qHash(copy), qHash(campaign));

        Campaign changed = copy;
        (*changed.clients)[1].city = u"Kisumu"_s;
        QVERIFY(changed != campaign);

        // The same instant once as UTC and once as local time is a different value.
        Client local = campaign.clients->at(1);
        local.createdAt = local.createdAt->toLocalTime();
        QVERIFY(local != campaign.clients->at(1));

        const AuthResponse auth = AuthResponse::fromJson(fixture(u"auth_response"_s));
        QCOMPARE(AuthResponse::fromJson(roundTripThroughText(auth.toJson())), auth);
        AuthResponse otherUser = auth;
        otherUser.user.isSuspended = true;
        QVERIFY(otherUser != auth);
    }

    void detectsSuperAdmin_data()
    {
        QTest::addColumn<QByteArray>("userType");
        QTest::addColumn<bool>("superAdmin");
        QTest::newRow("super_admin") << QByteArray("'super_admin'") << true;
        QTest::newRow("different case") << QByteArray("'Super_Admin'") << false;
        QTest::newRow("user") << QByteArray("'user'") << false;
        QTest::newRow("absent") << QByteArray() << false;
    }

    void detectsSuperAdmin()
    {
        QFETCH(QByteArray, userType);
        QFETCH(bool, superAdmin);
        QJsonObject json = object(kMinimalUser);
        if (const auto replaced = value(userType))
            json.insert(u"user_type"_s, *replaced);
        QCOMPARE(User::fromJson(json).isSuperAdmin(), superAdmin);
    }

    // The single-key readers that repositories use on other payloads follow the same rules.
    void singleKeyReadersFollowTheRules()
    {
        const QJsonObject json = object("{'whole': 12.0, 'text': '12', 'flag': 1, 'nothing': null, "
                                        "'when': '2026-03-05T14:07:09+02:00', 'items': []}");
        QCOMPARE(JsonReader::requiredInt(json, "whole"_L1), 12);
        QCOMPARE(JsonReader::optionalInt(json, "nothing"_L1), std::nullopt);
        QCOMPARE(JsonReader::optionalString(json, "absent"_L1), std::nullopt);
        QCOMPARE(JsonReader::optionalBool(json, "nothing"_L1), std::nullopt);
        QCOMPARE(JsonReader::requiredDateTime(json, "when"_L1).toIsoString(), u"2026-03-05T12:07:09.000Z"_s);
        QCOMPARE(JsonReader::optionalArray(json, "items"_L1)->size(), 0);

        const auto failsOn = [](auto read, const QString& key, const QString& actual) {
            try {
                read();
            } catch (const JsonTypeError& error) {
                return error.key() == key && error.actual() == actual;
            }
            return false;
        };
        QVERIFY(failsOn([&] { JsonReader::requiredInt(json, "text"_L1); }, u"text"_s, u"text"_s));
        QVERIFY(failsOn([&] { JsonReader::requiredBool(json, "flag"_L1); }, u"flag"_s, u"number"_s));
        QVERIFY(failsOn([&] { JsonReader::requiredString(json, "nothing"_L1); }, u"nothing"_s, u"null"_s));
        QVERIFY(failsOn([&] { JsonReader::requiredString(json, "absent"_L1); }, u"absent"_s, u"missing"_s));
        QVERIFY(failsOn([&] { JsonReader::requiredObject(json, "items"_L1); }, u"items"_s, u"array"_s));
    }

    void readsListsInOrderAndRejectsNonObjects()
    {
        const QJsonObject a = fixture(u"client"_s);
        QJsonObject b = a;
        b.insert(u"id"_s, 7);
        const QList<Client> clients = Client::listFromJson(QJsonArray{a, b, a});
        QCOMPARE(clients.size(), 3);
        QCOMPARE(clients.at(0).id, 1001);
        QCOMPARE(clients.at(1).id, 7);
        QCOMPARE(clients.at(2), clients.at(0));

        try {
            Client::listFromJson(QJsonArray{a, u"oops"_s});
            QFAIL("a text element was accepted");
        } catch (const JsonTypeError& error) {
            QCOMPARE(error.key(), u"[1]"_s);
            QCOMPARE(error.actual(), u"text"_s);
        }
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
