/*
 * Reference readers that rebuild each record straight from a QJsonObject, so that a target can set
 * their result, or their error, beside the on-demand layer's for the same input. decode turns text
 * into a document or a JsonDecodeError. Each record function fills a default-built record from a
 * static JsonReader::Table and adds by hand the fields a table entry does not cover. list and
 * authResponse build the error path: an element error gains "context[index]." and a user error
 * gains "user.", so a failure deep inside a list or object names where it happened.
 */
#pragma once

// The readers the on-demand layer replaced, kept here as the reference the fuzz targets compare it with:
// the text decoded by QJsonDocument, the records read by JsonReader's tables over QJsonObject.
#include "core/app_error.h"
#include "core/json_reader.h"
#include "models/auth_response.h"
#include "models/campaign.h"
#include "models/client.h"
#include "models/dashboard_stats.h"
#include "models/device_message.h"
#include "models/device_model.h"
#include "models/email_page.h"
#include "models/plan.h"
#include "models/received_email.h"
#include "models/short_url.h"
#include "models/sms_model.h"
#include "models/template.h"
#include "models/user.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace reference {

using namespace Qt::StringLiterals;

// Parses the whole text and throws JsonDecodeError when QJsonDocument reports an error or gives a
// null document; the message ends with the parser's offset, as in "<parser text> at offset 7".
inline QJsonDocument decode(const QByteArray& text)
{
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // A null document with NoError still fails here; its message then reads "Unexpected end of
    // input" in place of the parser's own text.
    if (error.error != QJsonParseError::NoError || document.isNull())
        throw JsonDecodeError(u"%1 at offset %2"_s
                                  .arg(error.error == QJsonParseError::NoError ? u"Unexpected end of input"_s
                                                                               : error.errorString())
                                  .arg(error.offset));
    return document;
}

// Reads only the fields this table lists, so any other key in the object is ignored.
inline Client client(const QJsonObject& json)
{
    // Function-local static: the table is built on the first call and shared by every later call;
    // C++ makes that first build safe across threads.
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
    Client record;
    // Any error that table.read throws is not caught here and leaves the function, so no
    // half-filled record is returned.
    table.read(json, record);
    return record;
}

inline User user(const QJsonObject& json)
{
    using Presence = JsonReader::Presence;
    // Entries that pass Presence::Optional differ from the others only in how the table treats
    // their presence; the entries without it use the table's default.
    static const JsonReader::Table<User> table{{
        {"id"_L1, &User::id},
        {"name"_L1, &User::name},
        {"email"_L1, &User::email},
        {"user_type"_L1, &User::userType, Presence::Optional},
        {"phone"_L1, &User::phone},
        {"address"_L1, &User::address},
        {"website"_L1, &User::website},
        {"is_premium"_L1, &User::isPremium, Presence::Optional},
        {"plan_type"_L1, &User::planType, Presence::Optional},
        {"is_verified"_L1, &User::isVerified, Presence::Optional},
        {"is_suspended"_L1, &User::isSuspended, Presence::Optional},
        {"premium_expires_at"_L1, &User::premiumExpiresAt},
        {"image"_L1, &User::image},
        {"created_at"_L1, &User::createdAt},
        {"updated_at"_L1, &User::updatedAt},
        {"devices_count"_L1, &User::devicesCount, Presence::Optional},
        {"aws_tenant_name"_L1, &User::awsTenantName},
        {"aws_configuration_set"_L1, &User::awsConfigurationSet},
    }};
    User record;
    table.read(json, record);
    return record;
}

// Reads every element of the array in order with read and keeps the results in that order; the
// first failure stops the whole list.
template <typename Record>
QList<Record> list(const QJsonArray& array, Record (*read)(const QJsonObject&), const QString& context = {})
{
    QList<Record> records;
    qsizetype index = 0;
    for (const QJsonValue& element : array) {
        // A non-object element fails with its own path, for example context "clients" and element
        // 2 give key "clients[2]" and the element's JSON type name.
        if (!element.isObject())
            throw JsonTypeError(context + u'[' + QString::number(index) + u']', u"object"_s,
                                JsonReader::typeName(element.type()));
        // An error inside an element is thrown again through nested with the prefix "clients[2].",
        // so a bad "name" in that element reports under that prefix.
        try {
            records.append(read(element.toObject()));
        } catch (const JsonTypeError& error) {
            throw error.nested(context + u'[' + QString::number(index) + u"]."_s);
        }
        // index counts only the elements read so far; since every failure throws, it always equals
        // the position of the element being read.
        ++index;
    }
    return records;
}

inline Campaign campaign(const QJsonObject& json)
{
    static const JsonReader::Table<Campaign> table{{
        {"id"_L1, &Campaign::id},
        {"name"_L1, &Campaign::name},
        {"user_count"_L1, &Campaign::userCount},
        {"created_at"_L1, &Campaign::createdAt},
        {"updated_at"_L1, &Campaign::updatedAt},
    }};
    Campaign record;
    table.read(json, record);
    // "clients" is read only when optionalArray returns an array; otherwise record.clients keeps
    // its default. Element errors carry the "clients[i]." prefix from list.
    if (auto clients = JsonReader::optionalArray(json, "clients"_L1))
        record.clients = list<Client>(*clients, &client, u"clients"_s);
    return record;
}

// Built in member order: a missing address or body gives an empty string and a missing type gives
// "sent", while created_at is required, so requiredDateTime decides whether the read can fail.
inline DeviceMessage deviceMessage(const QJsonObject& json)
{
    return {JsonReader::optionalString(json, "address"_L1).value_or(QString()),
            JsonReader::optionalString(json, "body"_L1).value_or(QString()),
            JsonReader::optionalString(json, "type"_L1).value_or(u"sent"_s),
            JsonReader::requiredDateTime(json, "created_at"_L1)};
}

inline Template messageTemplate(const QJsonObject& json)
{
    static const JsonReader::Table<Template> table{{
        {"id"_L1, &Template::id},
        {"user_id"_L1, &Template::userId},
        {"type"_L1, &Template::type},
        {"name"_L1, &Template::name},
        {"slug"_L1, &Template::slug},
        {"message"_L1, &Template::message},
        {"subject"_L1, &Template::subject},
        {"html_body"_L1, &Template::htmlBody},
        {"aws_template_name"_L1, &Template::awsTemplateName},
        {"created_at"_L1, &Template::createdAt},
        {"updated_at"_L1, &Template::updatedAt},
    }};
    Template record;
    table.read(json, record);
    return record;
}

// Same pattern as client: a static table, then one read into a default record.
inline ShortUrl shortUrl(const QJsonObject& json)
{
    using Presence = JsonReader::Presence;
    static const JsonReader::Table<ShortUrl> table{{
        {"id"_L1, &ShortUrl::id},
        {"user_id"_L1, &ShortUrl::userId},
        {"short_code"_L1, &ShortUrl::shortCode},
        {"original_url"_L1, &ShortUrl::originalUrl},
        {"title"_L1, &ShortUrl::title},
        {"clicks"_L1, &ShortUrl::clicks, Presence::Optional},
        {"expires_at"_L1, &ShortUrl::expiresAt},
        {"created_at"_L1, &ShortUrl::createdAt},
    }};
    ShortUrl record;
    table.read(json, record);
    return record;
}

inline ReceivedEmail receivedEmail(const QJsonObject& json)
{
    static const JsonReader::Table<ReceivedEmail> table{{
        {"id"_L1, &ReceivedEmail::id},
        {"user_id"_L1, &ReceivedEmail::userId},
        {"message_id"_L1, &ReceivedEmail::messageId},
        {"from_email"_L1, &ReceivedEmail::fromEmail},
        {"from_name"_L1, &ReceivedEmail::fromName},
        {"to_email"_L1, &ReceivedEmail::toEmail},
        {"to_name"_L1, &ReceivedEmail::toName},
        {"subject"_L1, &ReceivedEmail::subject},
        {"body_text"_L1, &ReceivedEmail::bodyText},
        {"body_html"_L1, &ReceivedEmail::bodyHtml},
        {"is_read"_L1, &ReceivedEmail::isRead},
        {"received_at"_L1, &ReceivedEmail::receivedAt},
        {"sent_at"_L1, &ReceivedEmail::sentAt},
    }};
    ReceivedEmail record;
    table.read(json, record);
    return record;
}

// A page of received emails: the "data" array first, then the three required paging integers.
inline EmailPage emailPage(const QJsonObject& json)
{
    EmailPage page;
    const QJsonValue data = json.value("data"_L1);
    // "data" is checked before any integer, so an object that lacks all four keys reports "data"
    // with the type name "missing".
    if (!data.isArray())
        throw JsonTypeError(u"data"_s, u"array"_s,
                            data.isUndefined() ? u"missing"_s : JsonReader::typeName(data.type()));
    // Errors inside an email carry the "data[i]." prefix.
    page.emails = list<ReceivedEmail>(data.toArray(), &receivedEmail, u"data"_s);
    // Each requiredInt may throw on its own, so the first bad key among current_page, last_page
    // and total is the one reported.
    page.currentPage = JsonReader::requiredInt(json, "current_page"_L1);
    page.lastPage = JsonReader::requiredInt(json, "last_page"_L1);
    page.total = JsonReader::requiredInt(json, "total"_L1);
    return page;
}

inline DeviceModel deviceModel(const QJsonObject& json)
{
    static const JsonReader::Table<DeviceModel> table{{
        {"id"_L1, &DeviceModel::id},
        {"name"_L1, &DeviceModel::name},
        {"apiKey"_L1, &DeviceModel::apiKey},
        {"is_active"_L1, &DeviceModel::isActive},
        {"last_seen"_L1, &DeviceModel::lastSeen},
        {"created_at"_L1, &DeviceModel::createdAt},
    }};
    DeviceModel record;
    table.read(json, record);
    return record;
}

inline SmsModel sms(const QJsonObject& json)
{
    static const JsonReader::Table<SmsModel> table{{
        {"id"_L1, &SmsModel::id},
        {"device_id"_L1, &SmsModel::deviceId},
        {"address"_L1, &SmsModel::address},
        {"body"_L1, &SmsModel::body},
        {"type"_L1, &SmsModel::type},
        {"status"_L1, &SmsModel::status},
        {"sent_at"_L1, &SmsModel::sentAt},
        {"created_at"_L1, &SmsModel::createdAt},
    }};
    SmsModel record;
    table.read(json, record);
    return record;
}

// The limits come from the table; price is read by hand after it.
inline Plan plan(const QJsonObject& json)
{
    static const JsonReader::Table<Plan> table{{
        {"id"_L1, &Plan::id},
        {"plan_type"_L1, &Plan::planType},
        {"sms_limit"_L1, &Plan::smsLimit},
        {"email_limit"_L1, &Plan::emailLimit},
        {"campaign_limit"_L1, &Plan::campaignLimit},
        {"device_limit"_L1, &Plan::deviceLimit},
        {"short_url_limit"_L1, &Plan::shortUrlLimit},
    }};
    Plan record;
    table.read(json, record);
    const QJsonValue price = json.value("price"_L1);
    // isDouble holds for any JSON number, integer or not, so a price of 9 is taken as 9.0; any
    // other type fails with key "price".
    if (!price.isDouble())
        throw JsonTypeError(u"price"_s, u"number"_s, JsonReader::typeName(price.type()));
    record.price = price.toDouble();
    return record;
}

// Every statistic comes from the table, so this reader adds nothing of its own to the record.
inline DashboardStats dashboardStats(const QJsonObject& json)
{
    static const JsonReader::Table<DashboardStats> table{{
        {"total_clients"_L1, &DashboardStats::totalClients},
        {"total_campaigns"_L1, &DashboardStats::totalCampaigns},
        {"total_customers"_L1, &DashboardStats::totalCustomers},
        {"pending_customers"_L1, &DashboardStats::pendingCustomers},
        {"total_devices"_L1, &DashboardStats::totalDevices},
        {"total_templates"_L1, &DashboardStats::totalTemplates},
        {"total_messages"_L1, &DashboardStats::totalMessages},
        {"messages_today"_L1, &DashboardStats::messagesToday},
        {"total_emails"_L1, &DashboardStats::totalEmails},
        {"emails_today"_L1, &DashboardStats::emailsToday},
        {"my_devices"_L1, &DashboardStats::myDevices},
        {"my_templates"_L1, &DashboardStats::myTemplates},
        {"my_campaigns"_L1, &DashboardStats::myCampaigns},
        {"my_total_messages"_L1, &DashboardStats::myTotalMessages},
        {"my_messages_today"_L1, &DashboardStats::myMessagesToday},
        {"all_devices"_L1, &DashboardStats::allDevices},
        {"all_messages"_L1, &DashboardStats::allMessages},
        {"all_messages_today"_L1, &DashboardStats::allMessagesToday},
    }};
    DashboardStats record;
    table.read(json, record);
    return record;
}

// token is read first, so a response that is missing both token and user reports the token.
inline AuthResponse authResponse(const QJsonObject& json)
{
    AuthResponse response;
    response.token = JsonReader::requiredString(json, "token"_L1);
    // The user is read from a required object; both requiredObject and the user table can throw
    // here.
    try {
        response.user = user(JsonReader::requiredObject(json, "user"_L1));
    } catch (const JsonTypeError& error) {
        // An error whose key is already "user" comes from the outer lookup and rises unchanged, so
        // it never gains a second "user." prefix.
        if (error.key() == "user"_L1)
            throw;
        // Errors from inside the user object gain the prefix, so a bad "email" inside "user" is
        // reported under "user.".
        throw error.nested(u"user."_s);
    }
    return response;
}

} // namespace reference
