/*
 * Drives the simulated SMS and mail traffic directly in the database. queue() stores outgoing SMS
 * as pending rows. A repeating step timer calls advance(), which moves rows on active devices from
 * pending to sent, and from sent to delivered, once a step delay has passed since the previous
 * stage. A single-shot inbound timer is armed by start() and re-armed after each firing; each
 * firing adds either a received SMS or a received e-mail. Nothing moves until start() is called.
 */
#include "gateway_simulator.h"

#include "random_text.h"
#include "sim_database.h"
#include "sim_logging.h"
#include "sim_time.h"

#include <QRandomGenerator>

namespace {

const char* const kInboundSms[] = {
    "Thanks, see you tomorrow!", "Can I change my booking to Friday?", "STOP",
    "Got it, thank you.",        "What time do you open on Saturday?", "Yes please, count me in.",
};

struct InboundMail
{
    const char* subject;
    const char* body;
};

// Subject and body are kept in pairs so that a random pick never mixes one mail's subject with
// another mail's body.
const InboundMail kInboundMail[] = {
    {"Question about my order", "Hi,\n\nCould you tell me when my order will be ready?\n\nThanks"},
    {"Re: Weekend offer", "Hello,\n\nIs the weekend offer still available?\n\nRegards"},
    {"Booking change", "Hi there,\n\nI need to move my appointment to next week.\n\nCheers"},
    {"Thank you", "Just wanted to say thanks for the great service!"},
};

// N is deduced from the array type, so bounded() always gets the array's length and the index
// stays within 0..N-1.
template <typename T, size_t N> const T& pick(const T (&items)[N])
{
    return items[QRandomGenerator::global()->bounded(int(N))];
}

} // namespace

// Negative delays and intervals are clamped to 0. A zero step delay makes every stage due at the
// next tick, and a zero inbound interval turns inbound traffic off.
GatewaySimulator::GatewaySimulator(SimDatabase& db, int stepDelayMs, int inboundIntervalMs, QObject* parent)
    : QObject(parent), m_db(db), m_stepDelayMs(qMax(0, stepDelayMs)),
      m_inboundIntervalMs(qMax(0, inboundIntervalMs))
{
    // Polls about four times per step delay, kept between 20 and 500 ms. A 2000 ms delay gives 500
    // ms and a 40 ms delay gives 20 ms, so a message moves at most about a quarter step late.
    m_stepTimer.setInterval(qBound(20, m_stepDelayMs / 4, 500));
    connect(&m_stepTimer, &QTimer::timeout, this, &GatewaySimulator::advance);
    m_inboundTimer.setSingleShot(true);
    connect(&m_inboundTimer, &QTimer::timeout, this, [this] {
        if (QRandomGenerator::global()->bounded(2) == 0)
            receiveSms();
        else
            receiveEmail();
        scheduleInbound();
    });
}

void GatewaySimulator::start()
{
    m_stepTimer.start();
    scheduleInbound();
}

void GatewaySimulator::scheduleInbound()
{
    if (m_inboundIntervalMs <= 0)
        return;
    // Between half and one and a half times the interval.
    const int jitter = QRandomGenerator::global()->bounded(m_inboundIntervalMs + 1);
    // For a 60000 ms interval the jitter is 0..60000 inclusive, so the next arrival comes after
    // 30000 to 90000 ms.
    m_inboundTimer.start(m_inboundIntervalMs / 2 + jitter);
}

QList<qint64> GatewaySimulator::queue(qint64 userId, qint64 deviceId, const QStringList& recipients,
                                      const QString& body)
{
    QList<qint64> ids;
    const QString now = SimTime::nowIso();
    m_db.transaction();
    for (const QString& recipient : recipients) {
        // Recipients are trimmed before they are stored. The device's active flag is not checked
        // here, so rows on a disabled device stay pending until advance() finds the device active.
        ids.append(m_db.insert(
            QStringLiteral("INSERT INTO messages (user_id, device_id, address, body, type, status,"
                           " created_at, updated_at) VALUES (?,?,?,?,'sent','pending',?,?)"),
            {userId, deviceId, recipient.trimmed(), body, now, now}));
    }
    m_db.commit();
    return ids;
}

void GatewaySimulator::advance()
{
    const QDateTime now = SimTime::now();
    const QString nowIso = SimTime::iso(now);
    const QString due = SimTime::iso(now.addMSecs(-m_stepDelayMs));
    // Delivery runs before the pending-to-sent update so that a row sent in this tick cannot also
    // be delivered in it. With a step delay of 0, due equals now, and a fresh sent_at would
    // otherwise already qualify.
    const int delivered =
        m_db.exec(QStringLiteral("UPDATE messages SET status = 'delivered', delivered_at = ?, updated_at = ?"
                                 " WHERE status = 'sent' AND type = 'sent' AND sent_at <= ?"
                                 " AND device_id IN (SELECT id FROM devices WHERE is_active = 1)"),
                  {nowIso, nowIso, due});
    const int sent =
        m_db.exec(QStringLiteral("UPDATE messages SET status = 'sent', sent_at = ?, updated_at = ?"
                                 " WHERE status = 'pending' AND created_at <= ?"
                                 " AND device_id IN (SELECT id FROM devices WHERE is_active = 1)"),
                  {nowIso, nowIso, due});
    if (sent > 0 || delivered > 0) {
        // Rows stamped in this tick are found by an updated_at equal to nowIso. Only the devices
        // holding those rows get last_seen refreshed.
        m_db.exec(QStringLiteral("UPDATE devices SET last_seen = ? WHERE is_active = 1 AND id IN"
                                 " (SELECT device_id FROM messages WHERE updated_at = ?)"),
                  {nowIso, nowIso});
        qCDebug(lcSim) << "gateway:" << sent << "sent," << delivered << "delivered";
    }
}

void GatewaySimulator::receiveSms(qint64 userId)
{
    // With userId 0 the `? = 0` test is true and any active device qualifies; otherwise only that
    // user's active devices do. If no device is active, no message is created.
    const auto device = m_db.selectOne(
        QStringLiteral("SELECT id, user_id FROM devices WHERE is_active = 1 AND (? = 0 OR user_id = ?)"
                       " ORDER BY RANDOM() LIMIT 1"),
        {userId, userId});
    if (!device)
        return;
    userId = device->value(QStringLiteral("user_id")).toLongLong();
    QString from =
        m_db.scalar(QStringLiteral("SELECT mobile FROM clients WHERE user_id = ? ORDER BY RANDOM() LIMIT 1"),
                    {userId})
            .toString();
    // No client, or a client without a mobile number, gives an empty string. The sender then
    // becomes a fixed prefix followed by eight random digits.
    if (from.isEmpty())
        from = QStringLiteral("+614") + RandomText::digits(8);
    const QString now = SimTime::nowIso();
    // Inbound rows get type and status 'received'. advance() only moves 'pending' rows and 'sent'
    // rows of type 'sent', so it never changes these.
    m_db.insert(
        QStringLiteral("INSERT INTO messages (user_id, device_id, address, body, type, status, sent_at,"
                       " created_at, updated_at) VALUES (?,?,?,?,'received','received',?,?,?)"),
        {userId, device->value(QStringLiteral("id")), from, QString::fromUtf8(pick(kInboundSms)), now, now,
         now});
    m_db.exec(QStringLiteral("UPDATE devices SET last_seen = ? WHERE id = ?"),
              {now, device->value(QStringLiteral("id"))});
}

void GatewaySimulator::receiveEmail(qint64 userId)
{
    // Only verified, unsuspended accounts receive mail. A given userId that is unverified or
    // suspended gets nothing; with 0, one eligible account is chosen at random.
    const auto user =
        m_db.selectOne(QStringLiteral("SELECT id, name, email FROM users WHERE (? = 0 OR id = ?)"
                                      " AND is_verified = 1 AND is_suspended = 0 ORDER BY RANDOM() LIMIT 1"),
                       {userId, userId});
    if (!user)
        return;
    userId = user->value(QStringLiteral("id")).toLongLong();
    // A random client with a non-empty e-mail becomes the sender; when there is none, a fixed name
    // and address are used.
    auto sender = m_db.selectOne(
        QStringLiteral("SELECT name, email FROM clients WHERE user_id = ? AND email IS NOT NULL"
                       " AND email <> '' ORDER BY RANDOM() LIMIT 1"),
        {userId});
    const QString fromName =
        sender ? sender->value(QStringLiteral("name")).toString() : QStringLiteral("Sam Carter");
    const QString fromEmail =
        sender ? sender->value(QStringLiteral("email")).toString() : QStringLiteral("sam.carter@example.net");
    const InboundMail& mail = pick(kInboundMail);
    m_db.insert(
        QStringLiteral("INSERT INTO received_emails (user_id, message_id, from_email, from_name, to_email,"
                       " to_name, subject, body_text, body_html, is_read, received_at)"
                       " VALUES (?,?,?,?,?,?,?,?,NULL,0,?)"),
        {userId, QStringLiteral("<%1@mail.example.net>").arg(RandomText::hex(10)), fromEmail, fromName,
         user->value(QStringLiteral("email")), user->value(QStringLiteral("name")),
         QString::fromUtf8(mail.subject), QString::fromUtf8(mail.body), SimTime::nowIso()});
}
