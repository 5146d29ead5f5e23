/*
 * Sends freedesktop Notify calls asynchronously on the session bus and remembers the caller's key
 * under the notification id the service returns. An ActionInvoked signal for a remembered id
 * becomes activated(key). NotificationClosed drops the id, so an entry lasts until the service
 * reports its notification closed.
 */
#include "core/platform/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcDesktopNotifier, "tavri.notifier", QtWarningMsg)

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

QString bounded(const QString& text)
{
    // The cut to twice the limit keeps simplified() working on bounded input. A line still over
    // kMaxChars ends at 299 characters plus "…", exactly 300.
    QString line = text.left(DesktopNotifier::kMaxChars * 2).simplified();
    if (line.size() > DesktopNotifier::kMaxChars)
        line = line.left(DesktopNotifier::kMaxChars - 1) + QChar(0x2026);
    return line;
}
} // namespace

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus nothing is connected, and notify returns early as well.
    if (!bus.isConnected())
        return;
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(uint, uint)));
}

void DesktopNotifier::notify(const QString& summary, const QString& body, const QString& key)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QStringList actions{QStringLiteral("default"), QStringLiteral("Open")};
    // Notify's arguments in order: app name, replaces-id 0 for a new notification, no icon,
    // summary, body, actions as id/label pairs, no hints, and timeout -1 for the service's
    // default.
    call << QStringLiteral("Tavri SMS") << uint(0) << QString() << bounded(summary)
         << bounded(body).toHtmlEscaped() << actions << QVariantMap() << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            qCInfo(lcDesktopNotifier) << "no desktop notification:" << reply.error().message();
            return;
        }
        // A signal that arrives before this reply finds no entry and is ignored.
        m_keys.insert(reply.value(), key);
    });
}

void DesktopNotifier::onActionInvoked(uint id, const QString& action)
{
    const auto it = m_keys.constFind(id);
    if (it == m_keys.constEnd())
        return;
    // Only the "default" action, the one offered in actions, emits.
    if (action == QLatin1String("default"))
        emit activated(*it);
}

void DesktopNotifier::onClosed(uint id, uint)
{
    m_keys.remove(id);
}
