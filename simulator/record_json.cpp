/*
 * Turns storage rows, given as maps of column name to value, into the JSON objects the service
 * returns. Three value helpers decide how each column appears: text and integer turn a missing or
 * null value into JSON null, while boolean turns it into false. Each record builder reads fixed
 * column names from the row, so a column missing from the row mostly comes out as null, or false
 * for flags. Counts that are not columns of the row, such as devices or campaign members, are
 * passed in by the caller.
 */
#include "record_json.h"

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

QJsonValue RecordJson::text(const QVariant& value)
{
    // Covers both a column the row lacks (value returns an invalid QVariant) and a null value; any
    // other value is sent in its string form, so numbers become strings.
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
    return value.toString();
}

QJsonValue RecordJson::integer(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
    return value.toLongLong();
}

bool RecordJson::boolean(const QVariant& value)
{
    // No null check: a missing or null value converts to 0 and reads false, and any non-zero
    // number, such as 1 or -1, reads true.
    return value.toLongLong() != 0;
}

QVariant RecordJson::nullable(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant();
}

QJsonObject RecordJson::user(const QVariantMap& row, qint64 devicesCount)
{
    QJsonObject o;
    o.insert(key("id"), integer(row.value(key("id"))));
    o.insert(key("name"), text(row.value(key("name"))));
    o.insert(key("email"), text(row.value(key("email"))));
    o.insert(key("user_type"), text(row.value(key("user_type"))));
    o.insert(key("phone"), text(row.value(key("phone"))));
    o.insert(key("address"), text(row.value(key("address"))));
    o.insert(key("website"), text(row.value(key("website"))));
    o.insert(key("is_premium"), boolean(row.value(key("is_premium"))));
    o.insert(key("plan_type"), text(row.value(key("plan_type"))));
    o.insert(key("is_verified"), boolean(row.value(key("is_verified"))));
    o.insert(key("is_suspended"), boolean(row.value(key("is_suspended"))));
    o.insert(key("premium_expires_at"), text(row.value(key("premium_expires_at"))));
    o.insert(key("image"), text(row.value(key("image"))));
    o.insert(key("created_at"), text(row.value(key("created_at"))));
    o.insert(key("updated_at"), text(row.value(key("updated_at"))));
    // devices_count comes from the caller, not from the row.
    o.insert(key("devices_count"), devicesCount);
    o.insert(key("aws_tenant_name"), text(row.value(key("aws_tenant_name"))));
    o.insert(key("aws_configuration_set"), text(row.value(key("aws_configuration_set"))));
    return o;
}

QJsonObject RecordJson::client(const QVariantMap& row)
{
    QJsonObject o;
    for (const char* name : {"name", "mobile", "email", "city", "dob", "created_at", "updated_at"})
        o.insert(key(name), text(row.value(key(name))));
    o.insert(key("id"), integer(row.value(key("id"))));
    // Unlike the nullable fields, a missing campaigns count is sent as 0, not null.
    o.insert(key("campaigns"), row.value(key("campaigns")).toLongLong());
    const QString names = row.value(key("campaign_names")).toString();
    // An empty or missing list of campaign names is sent as null, never as an empty string.
    o.insert(key("campaign_names"), names.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(names));
    return o;
}

QJsonObject RecordJson::campaign(const QVariantMap& row, qint64 userCount)
{
    return QJsonObject{
        {key("id"), integer(row.value(key("id")))},
        {key("name"), text(row.value(key("name")))},
        {key("user_count"), userCount},
        {key("created_at"), text(row.value(key("created_at")))},
        {key("updated_at"), text(row.value(key("updated_at")))},
    };
}

QJsonObject RecordJson::device(const QVariantMap& row)
{
    // The api_key column is sent under apiKey, the only camel-case key in these records.
    return QJsonObject{
        {key("id"), integer(row.value(key("id")))},
        {key("user_id"), integer(row.value(key("user_id")))},
        {key("name"), text(row.value(key("name")))},
        {key("apiKey"), text(row.value(key("api_key")))},
        {key("is_active"), boolean(row.value(key("is_active")))},
        {key("last_seen"), text(row.value(key("last_seen")))},
        {key("created_at"), text(row.value(key("created_at")))},
        {key("updated_at"), text(row.value(key("updated_at")))},
    };
}

// Every message field except the two ids is sent as text, timestamps and status included.
QJsonObject RecordJson::message(const QVariantMap& row)
{
    QJsonObject o;
    for (const char* name :
         {"address", "body", "type", "status", "sent_at", "delivered_at", "created_at", "updated_at"})
        o.insert(key(name), text(row.value(key(name))));
    o.insert(key("id"), integer(row.value(key("id"))));
    o.insert(key("device_id"), integer(row.value(key("device_id"))));
    return o;
}

QJsonObject RecordJson::templateRecord(const QVariantMap& row)
{
    QJsonObject o;
    for (const char* name : {"type", "name", "slug", "message", "subject", "html_body", "aws_template_name",
                             "created_at", "updated_at"})
        o.insert(key(name), text(row.value(key(name))));
    o.insert(key("id"), integer(row.value(key("id"))));
    o.insert(key("user_id"), integer(row.value(key("user_id"))));
    return o;
}

QJsonObject RecordJson::email(const QVariantMap& row, bool received)
{
    QJsonObject o;
    for (const char* name : {"message_id", "from_email", "from_name", "to_email", "to_name", "subject",
                             "body_text", "body_html"})
        o.insert(key(name), text(row.value(key(name))));
    o.insert(key("id"), integer(row.value(key("id"))));
    o.insert(key("user_id"), integer(row.value(key("user_id"))));
    // received picks which timestamp the row holds; the other key is still written as null so both
    // kinds share one shape, and only received rows carry is_read.
    if (received) {
        o.insert(key("is_read"), boolean(row.value(key("is_read"))));
        o.insert(key("received_at"), text(row.value(key("received_at"))));
        o.insert(key("sent_at"), QJsonValue::Null);
    } else {
        o.insert(key("received_at"), QJsonValue::Null);
        o.insert(key("sent_at"), text(row.value(key("sent_at"))));
    }
    return o;
}

QJsonObject RecordJson::shortUrl(const QVariantMap& row, const QString& webAddress)
{
    const QString code = row.value(key("short_code")).toString();
    // short_url joins the caller's web address, /s/ and the code: base address W and code x7kQ
    // give W/s/x7kQ, and a missing code gives a value ending in /s/.
    return QJsonObject{
        {key("id"), integer(row.value(key("id")))},
        {key("user_id"), integer(row.value(key("user_id")))},
        {key("short_code"), code},
        {key("short_url"), webAddress + QStringLiteral("/s/") + code},
        {key("original_url"), text(row.value(key("original_url")))},
        {key("title"), text(row.value(key("title")))},
        {key("clicks"), row.value(key("clicks")).toLongLong()},
        {key("expires_at"), text(row.value(key("expires_at")))},
        {key("created_at"), text(row.value(key("created_at")))},
        {key("updated_at"), text(row.value(key("updated_at")))},
    };
}

QJsonObject RecordJson::plan(const QVariantMap& row)
{
    QJsonObject o;
    o.insert(key("id"), integer(row.value(key("id"))));
    o.insert(key("plan_type"), text(row.value(key("plan_type"))));
    // Price is always a number: a missing price becomes 0.0, while a missing limit below stays
    // null.
    const double price = row.value(key("price")).toDouble();
    o.insert(key("price"), price);
    for (const char* name : {"sms_limit", "email_limit", "campaign_limit", "device_limit", "short_url_limit"})
        o.insert(key(name), integer(row.value(key(name))));
    o.insert(key("created_at"), text(row.value(key("created_at"))));
    o.insert(key("updated_at"), text(row.value(key("updated_at"))));
    return o;
}
