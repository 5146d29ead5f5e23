/*
 * Holds the message list and two lookup tables, device id to name and number key to client name,
 * and data() answers each role from them. setContent resets everything in one go. setClients only
 * refills the client table and signals a change to the name roles, so the rows keep their places
 * when the clients arrive after the messages.
 */
#include "views/messaging/message_history_model.h"

#include "core/date_format.h"
#include "widgets/plain_tool_tip.h"

namespace {
const QLatin1StringView kDelivered("delivered");
const QLatin1StringView kSent("sent");

bool isReceived(const SmsModel& message)
{
    // Any type other than "sent" counts as received; an empty type counts as sent.
    return !message.type.isEmpty() && message.type != kSent;
}
} // namespace

MessageHistoryModel::MessageHistoryModel(QObject* parent) : QAbstractListModel(parent) {}

void MessageHistoryModel::setContent(QList<SmsModel> messages, const QList<DeviceModel>& devices)
{
    beginResetModel();
    m_messages = std::move(messages);
    m_deviceNames.clear();
    for (const DeviceModel& device : devices) {
        // The first device with a given id keeps it; later duplicates are ignored.
        if (!m_deviceNames.contains(device.id))
            m_deviceNames.insert(device.id, device.name);
    }
    // Rows whose device is not listed show the first device's name; with no devices they show an
    // empty tag.
    m_fallbackName = devices.isEmpty() ? QString() : devices.first().name;
    endResetModel();
}

void MessageHistoryModel::setClients(const QList<Client>& clients)
{
    m_clientNames.clear();
    for (const Client& client : clients) {
        const QString key = numberKey(client.mobile);
        if (!key.isEmpty() && !m_clientNames.contains(key))
            m_clientNames.insert(key, client.name);
    }
    // No signal on an empty model, where the range would run from row 0 to row -1.
    if (!m_messages.isEmpty())
        emit dataChanged(index(0), index(int(m_messages.size()) - 1),
                         {ClientNameRole, Qt::AccessibleTextRole});
}

QString MessageHistoryModel::numberKey(const QString& number)
{
    QString key;
    key.reserve(number.size());
    for (const QChar c : number) {
        // Only a plus before the first digit is kept: "61+4" gives "614", while "(+61)" gives
        // "+61".
        if (c.isDigit() || (c == u'+' && key.isEmpty()))
            key.append(c);
    }
    // A number with a plus but no digits gives an empty key, which matches no client because
    // setClients skips empty keys.
    return key == QStringLiteral("+") ? QString() : key;
}

QString MessageHistoryModel::deviceNameFor(qint64 deviceId, const QList<DeviceModel>& devices)
{
    for (const DeviceModel& device : devices) {
        if (device.id == deviceId)
            return device.name;
    }
    // Uses the same fallback as m_fallbackName in setContent.
    return devices.isEmpty() ? QString() : devices.first().name;
}

QString MessageHistoryModel::formatTime(const DateTime& createdAt)
{
    // Built on the first call and reused after that.
    static const DateFormat format(u"MMM d, y h:mm a");
    return format.format(createdAt);
}

int MessageHistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_messages.size());
}

QVariant MessageHistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_messages.size())
        return {};
    const SmsModel& message = m_messages.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case AddressRole:
        return message.address;
    case BodyRole:
        return message.body;
    case DeviceNameRole:
        return m_deviceNames.value(message.deviceId, m_fallbackName);
    case TimeRole:
        return formatTime(message.createdAt);
    case StatusRole:
        return message.status;
    case DeliveredRole:
        return message.status == kDelivered;
    case ReceivedRole:
        return isReceived(message);
    case ClientNameRole:
        return m_clientNames.value(numberKey(message.address));
    case Qt::ToolTipRole:
        return plainToolTip(message.body);
    case Qt::AccessibleTextRole: {
        const QString client = m_clientNames.value(numberKey(message.address));
        return (isReceived(message) ? QStringLiteral("Received from ") : QStringLiteral("Sent to ")) +
               message.address + (client.isEmpty() ? QString() : QStringLiteral(" (") + client + u')') +
               QStringLiteral(", ") + message.status + QStringLiteral(", ") + message.body;
    }
    default:
        return {};
    }
}
