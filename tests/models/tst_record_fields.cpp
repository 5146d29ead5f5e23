/*
 * Checks how records read single fields: defaults for optional keys, absent versus null, numbers
 * cut to integers, and date texts kept exactly as sent. Each `_data` slot builds named rows and
 * the matching slot fetches them. That slot starts from a fixture object, replaces or removes one
 * key, and reads the result through `fromJson` or through `echoFor`, which reads and then writes.
 * The rows share no state, so each one starts again from the unchanged fixture. The last slot
 * applies the same rules to the `JsonReader` helpers directly.
 */
#include "core/json_reader.h"
#include "core/json_type_error.h"
#include "record_fixtures.h"

#include <QTest>

// Field rules: defaults, absent versus null, integer conversion, texts kept as sent.
class TestRecordFields : public QObject
{
    Q_OBJECT

private slots:
    // Two rows that must give the same User: optional keys left out, or the same keys sent as
    // null.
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
            // For the null row, every key of the full user fixture that the minimal user lacks is
            // added as null, so the two rows differ only in absent versus null.
            for (const QString& key : fixture(u"user"_s).keys()) {
                if (!json.contains(key))
                    json.insert(key, QJsonValue::Null);
            }
        }

        // Only the required fields are set here, so the comparison below also requires every
        // defaulted field from `fromJson` to equal the default member value of `User`.
        User expected;
        expected.id = 41;
        expected.name = u"Amina"_s;
        expected.email = u"amina@example.com"_s;
        // The expected timestamps are UTC, so a reader that produced a local time for the same
        // instant would fail the comparison.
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
        // The default `user_type` of "user" must not count as super admin.
        QVERIFY(!user.isSuperAdmin());
    }

    // The fraction is cut toward zero: 12.9 gives 12, -3.7 gives -3 (not -4), 0.5 gives 0, and the
    // exponent form 1e3 gives 1000.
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
        // This integer is too large for a double to hold exactly, so the exact result shows that
        // integer text is not read through a double.
        QTest::newRow("beyond double precision")
            << QByteArray("9007199254740993") << qint64(9007199254740993);
    }

    void readsIntegersDroppingTheFraction()
    {
        QFETCH(QByteArray, number);
        QFETCH(qint64, expected);
        // The same number goes into both `id` and `clicks`, so one row checks two integer fields.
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

        // The row tag reads like "user.is_premium = absent", or shows the sent JSON text in place
        // of "absent".
        const auto row = [](const char* record, const char* key, QByteArray sent, QByteArray read) {
            const QByteArray label =
                QByteArray(record) + "." + key + " = " + (sent.isEmpty() ? "absent" : sent);
            QTest::newRow(label.constData()) << record << key << sent << read;
        };
        // The `read` column tells defaulted fields from nullable ones: `is_premium` comes back
        // false when absent or null, while `received_email.is_read` stays null.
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
        // An empty `sent` value gives no JSON value, so the key is removed instead of being set.
        if (const auto replaced = value(sent))
            json.insert(key, *replaced);
        else
            json.remove(key);
        // The check goes through the writer, so it fixes both what the reader stores and how the
        // writer writes it back.
        QCOMPARE(echoFor(record)(json).value(key), *value(read));
    }

    void readsCampaignClientList_data()
    {
        QTest::addColumn<QByteArray>("clients");
        QTest::addColumn<std::optional<QList<qint64>>>("ids");
        // Absent and null both give no list, while `[]` gives an empty list that is present, so
        // those two cases stay distinct.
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
        // Presence is compared first, so the dereference below only runs when both sides hold a
        // list.
        QCOMPARE(campaign.clients.has_value(), ids.has_value());
        if (ids) {
            QList<qint64> readIds;
            for (const Client& client : *campaign.clients)
                readIds.append(client.id);
            QCOMPARE(readIds, *ids);
        }
    }

    // An empty object reads as all-absent stats, so every stats key is optional. The full fixture
    // must differ from that, and its `all_messages_today` of 0 is read as a present zero.
    void readsEmptyDashboardStatsAsAllAbsent()
    {
        QCOMPARE(DashboardStats::fromJson({}), DashboardStats{});
        const DashboardStats full = DashboardStats::fromJson(fixture(u"dashboard_stats"_s));
        QCOMPARE(full.totalClients, 1200);
        QCOMPARE(full.allMessagesToday, 0);
        QVERIFY(full != DashboardStats{});
    }

    // Template dates are plain text: even "last Tuesday" is accepted and kept unchanged.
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
        // The writer sends the text back exactly as it was read, without reformatting it.
        QCOMPARE(t.toJson().value(u"created_at"_s).toString(), text);
    }

    void detectsSuperAdmin_data()
    {
        QTest::addColumn<QByteArray>("userType");
        QTest::addColumn<bool>("superAdmin");
        QTest::newRow("super_admin") << QByteArray("'super_admin'") << true;
        // The comparison is case-sensitive, so "Super_Admin" does not qualify.
        QTest::newRow("different case") << QByteArray("'Super_Admin'") << false;
        QTest::newRow("user") << QByteArray("'user'") << false;
        // An empty value inserts nothing, so `user_type` falls back to its default "user".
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
        // One object supplies both the valid keys and the wrongly typed keys used by the failure
        // checks below.
        const QJsonObject json = object("{'whole': 12.0, 'text': '12', 'flag': 1, 'nothing': null, "
                                        "'when': '2026-03-05T14:07:09+02:00', 'items': []}");
        QCOMPARE(JsonReader::requiredInt(json, "whole"_L1), 12);
        QCOMPARE(JsonReader::optionalInt(json, "nothing"_L1), std::nullopt);
        QCOMPARE(JsonReader::optionalString(json, "absent"_L1), std::nullopt);
        QCOMPARE(JsonReader::optionalBool(json, "nothing"_L1), std::nullopt);
        // The offset is removed: 14:07:09 at +02:00 becomes 12:07:09Z, written with milliseconds.
        QCOMPARE(JsonReader::requiredDateTime(json, "when"_L1).toIsoString(), u"2026-03-05T12:07:09.000Z"_s);
        QCOMPARE(JsonReader::optionalArray(json, "items"_L1)->size(), 0);

        // The helper returns true only when `read` throws `JsonTypeError` with the given key and
        // actual type name. It returns false when nothing is thrown, and any other exception
        // propagates.
        const auto failsOn = [](auto read, const QString& key, const QString& actual) {
            try {
                read();
            } catch (const JsonTypeError& error) {
                return error.key() == key && error.actual() == actual;
            }
            return false;
        };
        // There is no coercion between types: the text "12" is not an int and the number 1 is not
        // a bool. A null value reports "null" and a missing key reports "missing".
        QVERIFY(failsOn([&] { JsonReader::requiredInt(json, "text"_L1); }, u"text"_s, u"text"_s));
        QVERIFY(failsOn([&] { JsonReader::requiredBool(json, "flag"_L1); }, u"flag"_s, u"number"_s));
        QVERIFY(failsOn([&] { JsonReader::requiredString(json, "nothing"_L1); }, u"nothing"_s, u"null"_s));
        QVERIFY(failsOn([&] { JsonReader::requiredString(json, "absent"_L1); }, u"absent"_s, u"missing"_s));
        QVERIFY(failsOn([&] { JsonReader::requiredObject(json, "items"_L1); }, u"items"_s, u"array"_s));
    }
};

QTEST_GUILESS_MAIN(TestRecordFields)
#include "tst_record_fields.moc"
