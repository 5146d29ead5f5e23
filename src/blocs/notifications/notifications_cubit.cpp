/*
 * Polls the service for e-mails and for SMS that the user's devices received, turns each into a
 * NotificationItem and publishes the newest unseen ones as the state. A single-shot timer drives
 * the loop: every poll, whether it succeeds or fails, ends by starting the timer with m_delayMs,
 * so only one poll is ever pending. Two key sets carry memory between polls. m_seen filters out
 * what markSeen dismissed, and m_known makes arrived() report each item once. The first successful
 * poll only fills these sets, and nothing is reported from it.
 */
#include "blocs/notifications/notifications_cubit.h"

#include "core/error_text.h"
#include "repositories/gateway_repository.h"
#include "repositories/received_email_repository.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcNotifications, "tavri.notifications", QtWarningMsg)

namespace {
// An item's identity across polls is its kind, id and arrival time, e.g. "0:42:5:" for e-mail 42
// with atMicros 5. An SMS key also adds the title and text, because its id is the device's, so two
// messages from one device at the same microsecond differ only by content.
QString key(const NotificationItem& item)
{
    return QStringLiteral("%1:%2:%3:%4")
        .arg(int(item.kind))
        .arg(item.id)
        .arg(item.atMicros)
        .arg(item.kind == NotificationItem::Kind::sms ? item.title + item.text : QString());
}

QString cut(const QString& text)
{
    // Only the first 2 × kTextChars characters are simplified, which collapses runs of whitespace.
    // A longer result keeps 139 characters plus an ellipsis, 140 in all; e.g. a 200-character
    // subject becomes 139 characters and "…".
    QString line = text.left(NotificationsCubit::kTextChars * 2).simplified();
    if (line.size() > NotificationsCubit::kTextChars)
        line = line.left(NotificationsCubit::kTextChars - 1) + QChar(0x2026);
    return line;
}

NotificationItem emailItem(const ReceivedEmail& email)
{
    NotificationItem item;
    item.kind = NotificationItem::Kind::email;
    item.id = email.id;
    // Without a receive time the sent time is used, and with neither the time is 0, which sorts
    // the item last.
    const auto at = email.receivedAt ? email.receivedAt : email.sentAt;
    item.atMicros = at ? at->toMicrosSinceEpoch() : 0;
    const QString from = email.fromName.value_or(QString());
    const QString address = email.fromEmail.value_or(QString());
    // Both present give "Name <address>"; otherwise whichever one is non-empty is used.
    item.title = cut(from.isEmpty()      ? address
                     : address.isEmpty() ? from
                                         : from + QStringLiteral(" <") + address + QLatin1Char('>'));
    item.text = cut(email.subject);
    return item;
}
} // namespace

NotificationsCubit::NotificationsCubit(ServiceClient& service, QObject* parent)
    : Cubit<NotificationsState>(NotificationsState{}, parent), m_emails(service), m_gateway(service),
      m_timer(new QTimer(this))
{
    // The timer is restarted only at the end of poll(), so the next poll counts from when the last
    // one finished.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { poll(); });
}

NotificationsCubit::~NotificationsCubit() = default;

void NotificationsCubit::start()
{
    poll();
}

// Keys of the items shown go into m_seen, so later polls drop them even though the service still
// returns them.
void NotificationsCubit::markSeen()
{
    NotificationsState next = state();
    for (const NotificationItem& item : std::as_const(next.items))
        m_seen.insert(key(item));
    next.items.clear();
    publish(next);
}

QCoro::Task<> NotificationsCubit::poll()
{
    // A poll already running, e.g. a timer tick meeting a manual call, makes this call return at
    // once.
    if (m_polling)
        co_return;
    // The cubit may be destroyed while a request is awaited. After each co_await, a null self ends
    // the coroutine without touching any member.
    QPointer<NotificationsCubit> self(this);
    m_polling = true;
    // Stopping the timer lets a manual poll replace the pending one instead of being followed by
    // it soon after.
    m_timer->stop();
    try {
        QList<NotificationItem> items;
        const std::optional<bool> unread = false;
        const EmailPage page = co_await m_emails.getEmails(unread, QString());
        if (!self)
            co_return;
        for (const ReceivedEmail& email : page.emails)
            items.append(emailItem(email));
        const QList<DeviceModel> devices = co_await m_gateway.getDevices();
        if (!self)
            co_return;
        for (const DeviceModel& device : devices) {
            // Only page 1 of each device's messages is read, one device at a time, and messages
            // the device sent are skipped.
            const QList<DeviceMessage> messages = co_await m_gateway.getDeviceMessages(device.id, 1);
            if (!self)
                co_return;
            for (const DeviceMessage& message : messages) {
                if (message.isSent())
                    continue;
                NotificationItem item;
                item.kind = NotificationItem::Kind::sms;
                item.id = device.id;
                item.atMicros = message.createdAt.toMicrosSinceEpoch();
                item.title = cut(message.address + QStringLiteral(" on ") + device.name);
                item.text = cut(message.body);
                // What the log held before this run is history, not news.
                if (m_firstPoll)
                    m_seen.insert(key(item));
                items.append(item);
            }
        }
        // Sorted newest first; the stable sort keeps e-mails ahead of SMS when their times are
        // equal.
        std::stable_sort(
            items.begin(), items.end(),
            [](const NotificationItem& a, const NotificationItem& b) { return a.atMicros > b.atMicros; });
        QList<NotificationItem> fresh;
        QList<NotificationItem> arrivedNow;
        for (const NotificationItem& item : std::as_const(items)) {
            const QString k = key(item);
            if (m_seen.contains(k))
                continue;
            // The published list stops at kMaxItems. Items past that cap still enter m_known, so
            // arrived() never reports them later.
            if (fresh.size() < kMaxItems)
                fresh.append(item);
            if (!m_known.contains(k)) {
                m_known.insert(k);
                if (!m_firstPoll)
                    arrivedNow.append(item);
            }
        }
        // This is set only on success, so after a failed first poll the next one still only fills
        // the sets.
        m_firstPoll = false;
        m_delayMs = kPollMs;
        publish(NotificationsState{fresh, false});
        if (!arrivedNow.isEmpty())
            emit arrived(arrivedNow);
    } catch (...) {
        if (!self)
            co_return;
        qCInfo(lcNotifications) << "polling failed:" << errorText(std::current_exception());
        // The wait doubles up to kMaxDelayMs: 60 s, 120 s, 240 s, 480 s, then 960 s for each
        // further failure. The shown items stay as they were.
        m_delayMs = std::min(m_delayMs * 2, kMaxDelayMs);
        NotificationsState next = state();
        next.failing = true;
        publish(next);
    }
    // This is reached after success and after failure. Only the returns taken after the cubit is
    // destroyed skip it.
    m_polling = false;
    m_timer->start(m_delayMs);
}
