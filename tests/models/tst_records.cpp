/*
 * Covers every record kind named in `kRecords`. Complete fixtures must come back unchanged from a
 * read and write, also after a pass through JSON text. Minimal records must write null for exactly
 * the optional keys they leave out. Replacing one key with a wrongly shaped value must throw
 * `JsonTypeError` naming that key's path. Users, campaigns and auth responses must compare and
 * hash equal after a round trip and unequal after one nested change. `initTestCase` sets the
 * process time zone before any slot runs, so local times and UTC times differ in every later slot.
 */
#include "core/json_reader.h"
#include "core/json_type_error.h"
#include "record_fixtures.h"

#include <QTest>

#include <ctime>

// Every record type: keys read and written under their names, wrong shapes refused, values kept.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    // Setting `TZ` and calling `tzset` makes the C library use a zone three hours from UTC.
    // Without this, a local time on a UTC machine would look identical to a UTC one.
    void initTestCase()
    {
        // Local times must not be mistaken for UTC ones.
        qputenv("TZ", "Africa/Nairobi");
        tzset();
    }

    void writerEchoesCompleteRecords_data()
    {
        QTest::addColumn<QString>("record");
        // One row per record name, with the name as the tag.
        for (const QString& record : kRecords)
            QTest::newRow(qPrintable(record)) << record;
    }

    // Every key is read and written under its own name, values unchanged, also through JSON text.
    void writerEchoesCompleteRecords()
    {
        QFETCH(QString, record);
        const QJsonObject json = fixture(record);
        const Echo readAndWrite = echoFor(record);
        // The second comparison writes the output to JSON text and reads it back, so a value that
        // changes when serialised and parsed also fails.
        QCOMPARE(readAndWrite(json), json);
        QCOMPARE(readAndWrite(roundTripThroughText(readAndWrite(json))), json);
    }

    void writerPutsNullForAbsentValues_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("minimal");
        QTest::addColumn<QStringList>("nullKeys");

        // `nullKeys` lists the optional keys the minimal record leaves out. The writer must write
        // each of them as null and every other key as non-null.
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
        // The stats record is read from an empty object, so every key of its full fixture is
        // expected to be written as null.
        QTest::newRow("dashboard_stats")
            << "dashboard_stats" << QByteArray("{}") << fixture(u"dashboard_stats"_s).keys();
    }

    void writerPutsNullForAbsentValues()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, minimal);
        QFETCH(QStringList, nullKeys);

        const QJsonObject written = echoFor(record)(object(minimal));
        // The writer must emit the same set of keys as the complete fixture, whether or not values
        // were present.
        QCOMPARE(written.keys(), fixture(record).keys());
        // Each key must be null exactly when it is listed, and the failure message names the key.
        for (auto it = written.begin(); it != written.end(); ++it)
            QVERIFY2(it.value().isNull() == nullKeys.contains(it.key()), qPrintable(it.key()));
    }

    void readerRejectsWrongShapes_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("replacement"); // JSON text; empty removes the key
        QTest::addColumn<QString>("errorKey");

        // The tag shows at most 30 characters of the replacement, so the long nested rows keep
        // short tags.
        const auto row = [](const char* record, const char* key, QByteArray replacement,
                            const char* errorKey) {
            const QByteArray label = QByteArray(record) + "." + key + " = " +
                                     (replacement.isEmpty() ? "absent" : replacement.left(30));
            QTest::newRow(label.constData()) << record << key << replacement << errorKey;
        };
        // `errorKey` is the reported path: nested keys are joined with '.' and list positions are
        // written in brackets, as in "clients[1].id".
        row("user", "id", "'12'", "id");
        row("user", "id", "", "id");
        // 1e300 is a JSON number but lies outside the `qint64` range, so it must be refused
        // instead of clamped.
        row("user", "id", "1e300", "id");
        row("user", "name", "null", "name");
        row("user", "email", "5", "email");
        row("user", "user_type", "1", "user_type");
        row("user", "is_premium", "1", "is_premium");
        row("user", "is_verified", "'true'", "is_verified");
        row("user", "is_suspended", "0", "is_suspended");
        row("user", "premium_expires_at", "'31/01/2027'", "premium_expires_at");
        // An epoch number is not accepted as a date: dates must arrive as text.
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
        // `is_active` is a required bool, so null is refused here, unlike the optional bools that
        // default or stay null.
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
        // This guard makes sure the fixture holds the key, so an "absent" row really removes
        // something.
        QVERIFY(json.contains(key));
        if (const auto replaced = value(replacement))
            json.insert(key, *replaced);
        else
            json.remove(key);
        try {
            echoFor(record)(json);
            // Reached only when no exception is thrown.
            QFAIL("the reader accepted the record");
        } catch (const JsonTypeError& error) {
            QCOMPARE(error.key(), errorKey);
            // The exception message must contain the key path in double quotes.
            QVERIFY2(QString::fromUtf8(error.what()).contains(u'"' + errorKey + u'"'), error.what());
        }
    }

    // The rows cover a missing or null expiry, fractional seconds down to microseconds, explicit
    // offsets and times without a zone.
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
        // Times without a zone are local times, here in the zone set by `initTestCase`.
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
        // The round trip must keep whether each time was UTC, so a local time is not written back
        // as UTC or the reverse.
        QCOMPARE(readBack.createdAt.isUtc(), user.createdAt.isUtc());
    }

    void nestedRecordsCompareByValue()
    {
        const Campaign campaign = Campaign::fromJson(fixture(u"campaign"_s));
        const Campaign copy = Campaign::fromJson(roundTripThroughText(campaign.toJson()));
        QCOMPARE(copy, campaign);
        QCOMPARE(qHash(copy), qHash(campaign));

        // Changing one field of a nested client must make the whole campaign unequal, so equality
        // reaches into the list.
        Campaign changed = copy;
        (*changed.clients)[1].city = u"Kisumu"_s;
        QVERIFY(changed != campaign);

        // The same instant once as UTC and once as local time is a different value.
        Client local = campaign.clients->at(1);
        // With the zone three hours from UTC, the local copy of the same instant must compare
        // unequal to the UTC original.
        local.createdAt = local.createdAt->toLocalTime();
        QVERIFY(local != campaign.clients->at(1));

        const AuthResponse auth = AuthResponse::fromJson(fixture(u"auth_response"_s));
        QCOMPARE(AuthResponse::fromJson(roundTripThroughText(auth.toJson())), auth);
        AuthResponse otherUser = auth;
        // A change inside the nested user must also make the auth responses unequal.
        otherUser.user.isSuspended = true;
        QVERIFY(otherUser != auth);
    }

    void readsListsInOrderAndRejectsNonObjects()
    {
        const QJsonObject a = fixture(u"client"_s);
        QJsonObject b = a;
        b.insert(u"id"_s, 7);
        // With the input a, b, a, order and duplicates are kept: positions 0 and 2 come from the
        // same object and compare equal, and 1001 is the fixture's id.
        const QList<Client> clients = Client::listFromJson(QJsonArray{a, b, a});
        QCOMPARE(clients.size(), 3);
        QCOMPARE(clients.at(0).id, 1001);
        QCOMPARE(clients.at(1).id, 7);
        QCOMPARE(clients.at(2), clients.at(0));

        try {
            Client::listFromJson(QJsonArray{a, u"oops"_s});
            QFAIL("a text element was accepted");
        } catch (const JsonTypeError& error) {
            // An element error is reported by its position alone, "[1]", with the actual type
            // "text" for a string.
            QCOMPARE(error.key(), u"[1]"_s);
            QCOMPARE(error.actual(), u"text"_s);
        }
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
