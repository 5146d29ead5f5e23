/*
 * Fills the store with one demo business and its data inside a single transaction. seedDemo
 * creates the accounts first, then hands the demo account's id to each later step and passes the
 * client ids from seedClients on to seedCampaigns. Devices and mail read those clients back from
 * the database, so clients must be seeded before them. Timestamps are set relative to now through
 * ago, and names, numbers and memberships are derived from loop indexes with modulo arithmetic;
 * message direction, body and address come from m_random, and keys and tokens from RandomText.
 */
#include "seed_data.h"

#include "account_store.h"
#include "random_text.h"
#include "short_url_routes.h"
#include "sim_database.h"
#include "sim_time.h"
#include "template_routes.h"

namespace {

// The list sizes 20, 12 and 8 are the moduli used in seedClients, so changing a list's length
// needs the matching modulo changed too.
const char* const kFirstNames[] = {"Olivia",  "Liam",  "Charlotte", "Noah",   "Amelia", "Jack",  "Isla",
                                   "William", "Mia",   "Oliver",    "Ava",    "Leo",    "Grace", "Lucas",
                                   "Chloe",   "Henry", "Zoe",       "Thomas", "Ruby",   "James"};
const char* const kLastNames[] = {"Smith", "Nguyen", "Williams", "Brown", "Wilson", "Taylor",
                                  "Patel", "Martin", "Anderson", "Chen",  "Kelly",  "Walker"};
const char* const kCities[] = {"Sydney",   "Melbourne", "Brisbane", "Perth",
                               "Adelaide", "Hobart",    "Canberra", "Darwin"};

struct CampaignSeed
{
    const char* name;
    int every; // every n-th client joins
    // Index of the first client that joins, counted in seedClients order.
    int offset;
};

// A campaign's members are clients offset, offset + every, and so on: VIP Customers takes 0, 5, …,
// 55, twelve of the sixty clients, and Newsletter takes every even index, thirty.
const CampaignSeed kCampaigns[] = {
    {"VIP Customers", 5, 0}, {"Weekend Specials", 3, 1},    {"Birthday Club", 4, 2},
    {"New Customers", 6, 3}, {"Wholesale Partners", 10, 4}, {"Newsletter", 2, 0},
};

struct TemplateSeed
{
    const char* type;
    const char* name;
    const char* message;
    const char* subject;
    const char* html;
};

// A null subject and html mark non-email templates; seedTemplates binds them as SQL NULL.
const TemplateSeed kTemplates[] = {
    {"SMS", "Order Ready", "Hi {{client_name}}, your order from {{business_name}} is ready for pickup.",
     nullptr, nullptr},
    {"SMS", "Appointment Reminder",
     "Hi {{client_name}}, a reminder of your visit on {{date}} at {{time}}. Reply STOP to opt out.", nullptr,
     nullptr},
    {"SMS", "Weekend Promo",
     "This weekend only: 20% off everything at {{business_name}}! Show this SMS in store.", nullptr, nullptr},
    {"WhatsApp", "Welcome Message",
     "*Welcome to {{business_name}}, {{client_name}}!* _We're glad to have you._ Questions? Just reply here.",
     nullptr, nullptr},
    {"Email", "Monthly Newsletter", "Hi {{client_name}}, here is what's new at {{business_name}} this month.",
     "News from {{business_name}}",
     "<div style=\"font-family:Arial,sans-serif;max-width:600px\"><h1 style=\"color:#1E88E5\">Hello "
     "{{client_name}}!</h1>"
     "<p>Here is what's new at <strong>{{business_name}}</strong> this month.</p>"
     "<p style=\"color:#777\">You receive this e-mail because you joined our newsletter.</p></div>"},
    {"Email", "Order Receipt", "Thanks for your order, {{client_name}}.",
     "Your receipt from {{business_name}}",
     "<div style=\"font-family:Arial,sans-serif\"><h2>Thanks for your order, {{client_name}}!</h2><table>"
     "{{#items}}<tr><td>{{product}}</td><td>x {{qty}}</td></tr>{{/items}}</table>"
     "<p>Total: {{total}}</p></div>"},
};

const char* const kOutgoingSms[] = {
    "Your order is ready for pickup.", "Reminder: your appointment is tomorrow at 10:00.",
    "This weekend only: 20% off everything!", "Thanks for visiting us today."};
const char* const kIncomingSms[] = {"Thanks!", "Can I come at 11 instead?", "Yes please", "STOP"};

} // namespace

// m_random gets a fixed seed; it drives only the direction, body and address choices for messages
// in seedDevices.
SeedData::SeedData(SimDatabase& db, AccountStore& accounts)
    : m_db(db), m_accounts(accounts), m_random(20240501u)
{
}

// Entry order matters: seedAccounts uses index 0 for the demo account, 1 for the administrator and
// 2 to 4 for three of the customers.
QList<SeedData::Credential> SeedData::credentials()
{
    return {
        {QStringLiteral("demo business"), QStringLiteral("demo@tavri.test"), QStringLiteral("demo1234")},
        {QStringLiteral("administrator"), QStringLiteral("admin@tavri.test"), QStringLiteral("admin1234")},
        {QStringLiteral("active customer"), QStringLiteral("active@tavri.test"),
         QStringLiteral("active1234")},
        {QStringLiteral("pending customer"), QStringLiteral("pending@tavri.test"),
         QStringLiteral("pending1234")},
        {QStringLiteral("suspended customer"), QStringLiteral("suspended@tavri.test"),
         QStringLiteral("suspended1234")},
    };
}

QString SeedData::ago(double days)
{
    // Days become seconds truncated to whole seconds: ago(1.5) is 129600 seconds before now.
    return SimTime::iso(SimTime::now().addSecs(-qint64(days * 86400.0)));
}

void SeedData::seedDemo()
{
    m_db.transaction();
    const qint64 demo = seedAccounts();
    seedCampaigns(demo, seedClients(demo));
    // Devices need at least one client and mail needs twelve clients with an email; seedClients
    // provides 48 with one.
    seedDevices(demo);
    seedTemplates(demo);
    seedMail(demo);
    seedShortLinks(demo);
    m_db.commit();
}

qint64 SeedData::seedAccounts()
{
    const QList<Credential> creds = credentials();
    NewAccount demo;
    demo.name = QStringLiteral("Harbour Lane Bakery");
    demo.email = creds.at(0).email;
    demo.password = creds.at(0).password;
    demo.phone = QStringLiteral("+61298765432");
    demo.address = QStringLiteral("12 Harbour Lane, Sydney NSW 2000");
    demo.website = QStringLiteral("https://harbourlane.example");
    demo.verified = true;
    demo.premium = true;
    demo.planType = QStringLiteral("premium");
    demo.premiumExpiresAt = SimTime::isoIn(180 * 86400);
    const qint64 demoId = m_accounts.create(demo);
    // After create, the demo account's created_at is moved to 120 days back, and it alone gets a
    // webhook token: whk_ followed by 43 base64url characters.
    m_db.exec(QStringLiteral("UPDATE users SET webhook_token = ?, created_at = ? WHERE id = ?"),
              {QStringLiteral("whk_") + RandomText::token(32), ago(120), demoId});

    NewAccount admin;
    admin.name = QStringLiteral("Tavri Administrator");
    admin.email = creds.at(1).email;
    admin.password = creds.at(1).password;
    admin.userType = QStringLiteral("super_admin");
    admin.verified = true;
    admin.premium = true;
    admin.planType = QStringLiteral("custom");
    m_accounts.create(admin);

    struct Customer
    {
        const char* name;
        int credential; // index into credentials(), or -1 for a random password
        bool verified, suspended, premium;
        const char* plan;
        const char* phone;
        double age;
    };
    const Customer customers[] = {
        {"Sunrise Yoga Studio", 2, true, false, false, "free", "+61355501234", 60},
        {"Koala Car Wash", 3, false, false, false, "free", "+61755502345", 2},
        {"Quick Fix Plumbing", 4, true, true, false, "free", "+61855503456", 90},
        {"Coastal Dental", -1, true, false, true, "premium_plus", "+61255504567", 200},
        {"Bluegum Florist", -1, false, false, false, "free", nullptr, 1},
    };
    for (const Customer& c : customers) {
        NewAccount details;
        details.name = QString::fromUtf8(c.name);
        // Customers without a credential get an email built from the slug of their name and a
        // random 16-character password from token(12).
        details.email = c.credential >= 0
                            ? creds.at(c.credential).email
                            : TemplateRoutes::slugify(details.name) + QStringLiteral("@example.net");
        details.password = c.credential >= 0 ? creds.at(c.credential).password : RandomText::token(12);
        details.verified = c.verified;
        details.suspended = c.suspended;
        details.premium = c.premium;
        details.planType = QString::fromLatin1(c.plan);
        // Premium customers expire 90 days ahead; the demo account expires 180 days ahead.
        if (c.premium)
            details.premiumExpiresAt = SimTime::isoIn(90 * 86400);
        if (c.phone)
            details.phone = QString::fromLatin1(c.phone);
        details.address = QStringLiteral("Australia");
        const qint64 id = m_accounts.create(details);
        m_db.exec(QStringLiteral("UPDATE users SET created_at = ? WHERE id = ?"), {ago(c.age), id});
    }
    return demoId;
}

QList<qint64> SeedData::seedClients(qint64 userId)
{
    QList<qint64> ids;
    // Sixty clients; each field below is derived from i, so the same client list is produced on
    // every run.
    for (int i = 0; i < 60; ++i) {
        const QString first = QString::fromLatin1(kFirstNames[i % 20]);
        // Because 7 and 12 share no factor, i * 7 mod 12 visits all twelve last names in every run
        // of twelve clients.
        const QString last = QString::fromLatin1(kLastNames[(i * 7) % 12]);
        // Every fifth client (i = 4, 9, …, 59) has no email, leaving 48 with one; the index in the
        // address keeps each one distinct.
        const QString email =
            (i % 5 == 4) ? QString()
                         : QStringLiteral("%1.%2%3@example.com").arg(first.toLower(), last.toLower()).arg(i);
        // Every third client from i = 2 has no birth date; the rest get a year from 1960 to 2004,
        // month 1 to 12 and day 1 to 28, so each date exists in every month.
        const QString dob = (i % 3 == 2) ? QString()
                                         : QStringLiteral("%1-%2-%3")
                                               .arg(1960 + (i * 13) % 45)
                                               .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                               .arg(1 + (i * 5) % 28, 2, 10, QLatin1Char('0'));
        // Clients are spread from 100 days ago (i = 0) to 11.5 days ago (i = 59), so higher ids
        // are newer.
        const QString created = ago(100 - i * 1.5);
        // Mobiles are +6141 followed by 2340000 + 137 * i zero-padded to seven digits, which keeps
        // them distinct; city is null whenever i mod 7 is 6.
        ids.append(m_db.insert(
            QStringLiteral(
                "INSERT INTO clients (user_id, name, mobile, email, city, dob, created_at, updated_at)"
                " VALUES (?,?,?,?,?,?,?,?)"),
            {userId, first + QLatin1Char(' ') + last,
             QStringLiteral("+6141%1").arg(2340000 + i * 137, 7, 10, QLatin1Char('0')),
             email.isEmpty() ? QVariant() : QVariant(email),
             (i % 7 == 6) ? QVariant() : QVariant(QString::fromLatin1(kCities[i % 8])),
             dob.isEmpty() ? QVariant() : QVariant(dob), created, created}));
    }
    return ids;
}

void SeedData::seedCampaigns(qint64 userId, const QList<qint64>& clients)
{
    int n = 0;
    for (const CampaignSeed& c : kCampaigns) {
        // Campaigns are created 80, 70, …, 30 days ago in list order.
        const QString created = ago(80 - 10 * n++);
        const qint64 id = m_db.insert(
            QStringLiteral("INSERT INTO campaigns (user_id, name, created_at, updated_at) VALUES (?,?,?,?)"),
            {userId, QString::fromLatin1(c.name), created, created});
        // position restarts at 0 for each campaign and follows client order.
        int position = 0;
        for (int i = c.offset; i < clients.size(); i += c.every)
            m_db.exec(QStringLiteral(
                          "INSERT INTO campaign_clients (campaign_id, client_id, position) VALUES (?,?,?)"),
                      {id, clients.at(i), position++});
    }
}

void SeedData::seedDevices(qint64 userId)
{
    struct DeviceSeed
    {
        const char* name;
        bool active;
        double lastSeen;
    };
    // lastSeen is in days ago; the third device is inactive and last seen three weeks back.
    const DeviceSeed devices[] = {{"Pixel 7 (Front Counter)", true, 0.01},
                                  {"Galaxy A54 (Delivery Van)", true, 0.3},
                                  {"Moto G (Storeroom)", false, 21}};
    // Message addresses are drawn from these mobiles, so the user must already have clients.
    const QList<QVariantMap> clients =
        m_db.select(QStringLiteral("SELECT mobile FROM clients WHERE user_id = ?"), {userId});
    int n = 0;
    for (const DeviceSeed& d : devices) {
        const QString created = ago(110 - 20 * n);
        const qint64 deviceId = m_db.insert(
            QStringLiteral(
                "INSERT INTO devices (user_id, name, api_key, is_active, last_seen, created_at, updated_at)"
                " VALUES (?,?,?,?,?,?,?)"),
            {userId, QString::fromLatin1(d.name), QStringLiteral("gw_") + RandomText::hex(20),
             d.active ? 1 : 0, ago(d.lastSeen), created, created});
        // The devices get 45, 18 and 6 messages; n also sets their created_at to 110, 90 and 70
        // days ago.
        const int count = n == 0 ? 45 : (n == 1 ? 18 : 6);
        for (int i = count; i > 0; --i) {
            // About one message in five is incoming.
            const bool incoming = m_random.bounded(5) == 0;
            // Counting i down makes each message newer than the last: for the first device i = 45
            // lands 18.01 days back and i = 1 lands 0.41 days back, while the third device spaces
            // messages three days apart.
            const double when = d.lastSeen + i * (n == 2 ? 3.0 : 0.4);
            const QString at = ago(when);
            const QString address =
                clients.at(m_random.bounded(int(clients.size()))).value(QStringLiteral("mobile")).toString();
            const QString body = QString::fromLatin1(incoming ? kIncomingSms[m_random.bounded(4)]
                                                              : kOutgoingSms[m_random.bounded(4)]);
            // Incoming rows get type and status received with no delivered_at; outgoing rows are
            // sent and delivered, with delivered_at equal to sent_at.
            m_db.insert(QStringLiteral(
                            "INSERT INTO messages (user_id, device_id, address, body, type, status, sent_at,"
                            " delivered_at, created_at, updated_at) VALUES (?,?,?,?,?,?,?,?,?,?)"),
                        {userId, deviceId, address, body,
                         incoming ? QStringLiteral("received") : QStringLiteral("sent"),
                         incoming ? QStringLiteral("received") : QStringLiteral("delivered"), at,
                         incoming ? QVariant() : QVariant(at), at, at});
        }
        ++n;
    }
}

void SeedData::seedTemplates(qint64 userId)
{
    int n = 0;
    for (const TemplateSeed& t : kTemplates) {
        const QString name = QString::fromUtf8(t.name);
        const QString slug = TemplateRoutes::uniqueSlug(m_db, userId, name);
        // Only Email templates get an aws_template_name: a fixed prefix, the user id and the slug
        // with hyphens turned into underscores; the others store NULL.
        const bool email = QLatin1String(t.type) == QLatin1String("Email");
        // Created 70, 65, …, 45 days ago.
        const QString created = ago(70 - 5 * n++);
        m_db.insert(
            QStringLiteral("INSERT INTO templates (user_id, type, name, slug, message, subject, html_body,"
                           " aws_template_name, created_at, updated_at) VALUES (?,?,?,?,?,?,?,?,?,?)"),
            {userId, QString::fromLatin1(t.type), name, slug, QString::fromUtf8(t.message),
             t.subject ? QVariant(QString::fromUtf8(t.subject)) : QVariant(),
             t.html ? QVariant(QString::fromUtf8(t.html)) : QVariant(),
             email ? QVariant(QStringLiteral("tavri_u%1_%2")
                                  .arg(userId)
                                  .arg(QString(slug).replace(QLatin1Char('-'), QLatin1Char('_'))))
                   : QVariant(),
             created, created});
    }
}

void SeedData::seedMail(qint64 userId)
{
    const auto user = m_accounts.byId(userId);
    // The loops below read senders 0 to 11, so this query must return twelve rows.
    const QList<QVariantMap> senders = m_db.select(
        QStringLiteral(
            "SELECT name, email FROM clients WHERE user_id = ? AND email IS NOT NULL ORDER BY id LIMIT 12"),
        {userId});
    const char* const subjects[] = {
        "Question about my order", "Catering for 30 people?",   "Thank you!",      "Gluten-free options",
        "Re: Weekend Specials",    "Opening hours over Easter", "Invoice request", "Loved the sourdough"};
    // Eight received emails from the first eight senders; i < 3 stay unread, and received_at runs
    // from 0.05 to 11.95 days ago.
    for (int i = 0; i < 8; ++i) {
        const QVariantMap& from = senders.at(i);
        m_db.insert(
            QStringLiteral(
                "INSERT INTO received_emails (user_id, message_id, from_email, from_name, to_email,"
                " to_name, subject, body_text, is_read, received_at) VALUES (?,?,?,?,?,?,?,?,?,?)"),
            {userId, QStringLiteral("<seed%1@mail.example.com>").arg(i), from.value(QStringLiteral("email")),
             from.value(QStringLiteral("name")), user->value(QStringLiteral("email")),
             user->value(QStringLiteral("name")), QString::fromLatin1(subjects[i]),
             QStringLiteral("Hello,\n\n%1 — could you get back to me when you have a moment?\n\nThanks,\n%2")
                 .arg(QString::fromLatin1(subjects[i]), from.value(QStringLiteral("name")).toString()),
             i >= 3 ? 1 : 0, ago(i * 1.7 + 0.05)});
    }
    // Six sent emails go to senders 11 down to 6, with order numbers 1040 to 1045, sent 0.2 to
    // 11.7 days ago.
    for (int i = 0; i < 6; ++i) {
        const QVariantMap& to = senders.at(11 - i);
        m_db.insert(
            QStringLiteral(
                "INSERT INTO sent_emails (user_id, message_id, from_email, from_name, to_email, to_name,"
                " subject, body_text, sent_at) VALUES (?,?,?,?,?,?,?,?,?)"),
            {userId, QStringLiteral("<sent%1@tavri-sim.local>").arg(i), user->value(QStringLiteral("email")),
             user->value(QStringLiteral("name")), to.value(QStringLiteral("email")),
             to.value(QStringLiteral("name")), QStringLiteral("Your order #%1").arg(1040 + i),
             QStringLiteral("Hi %1,\n\nYour order is confirmed. See you soon!\n\nHarbour Lane Bakery")
                 .arg(to.value(QStringLiteral("name")).toString()),
             ago(i * 2.3 + 0.2)});
    }
}

void SeedData::seedShortLinks(qint64 userId)
{
    struct LinkSeed
    {
        const char* url;
        const char* title;
        int clicks;
    };
    const LinkSeed links[] = {
        {"https://harbourlane.example/menu", "Menu", 134},
        {"https://harbourlane.example/order?utm_source=sms", "Online ordering", 57},
        {"https://maps.example.com/?q=12+Harbour+Lane+Sydney", nullptr, 12},
        {"https://harbourlane.example/easter-specials", "Easter specials", 0},
    };
    int n = 0;
    for (const LinkSeed& l : links) {
        // Links are created 40, 31, 22 and 13 days ago, each with a code from
        // ShortUrlRoutes::newCode; a null title is stored as NULL.
        const QString created = ago(40 - 9 * n++);
        m_db.insert(
            QStringLiteral(
                "INSERT INTO short_urls (user_id, short_code, original_url, title, clicks, created_at,"
                " updated_at) VALUES (?,?,?,?,?,?,?)"),
            {userId, ShortUrlRoutes::newCode(m_db), QString::fromLatin1(l.url),
             l.title ? QVariant(QString::fromLatin1(l.title)) : QVariant(), l.clicks, created, created});
    }
}
