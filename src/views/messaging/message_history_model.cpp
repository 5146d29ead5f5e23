#include "views/messaging/message_history_model.h"

#include "core/date_format.h"
#include "widgets/plain_tool_tip.h"

namespace {
const QLatin1StringView kDelivered("delivered");
}

MessageHistoryModel::MessageHistoryModel(QObject* parent) : QAbstractListModel(parent) {}

void MessageHistoryModel::setContent(QList<SmsModel> messages, const QList<DeviceModel>& devices)
{
    beginResetModel();
    m_messages = std::move(messages);
    m_deviceNames.clear();
    for (const DeviceModel& device : devices) {
        if (!m_deviceNames.contains(device.id))
            m_deviceNames.insert(device.id, device.name);
    }
    m_fallbackName = devices.isEmpty() ? QString() : devices.first().name;
    endResetModel();
}

QString MessageHistoryModel::deviceNameFor(qint64 deviceId, const QList<DeviceModel>& devices)
{
    for (const DeviceModel& device : devices) {
        if (device.id == deviceId)
            return device.name;
    }
    return devices.isEmpty() ? QString() : devices.first().name;
}

QString MessageHistoryModel::formatTime(const DateTime& createdAt)
{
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
    case Qt::ToolTipRole:
        return plainToolTip(message.body);
    case Qt::AccessibleTextRole:
        return message.address + QStringLiteral(", ") + message.status + QStringLiteral(", ") + message.body;
    default:
        return {};
    }
}
