/*
 * Presents a device's message list to a view, with one row per message followed by an optional
 * "more" row. update() compares the incoming list with the current one. It emits insert signals
 * when the list grows and a full reset when it shrinks, then adds or removes the trailing row
 * separately. data() answers the custom roles for message rows and only MoreRowRole and the
 * accessible text for the trailing row.
 */
#include "views/gateway/device_message_list_model.h"

#include "core/date_format.h"

DeviceMessageListModel::DeviceMessageListModel(QObject* parent) : QAbstractListModel(parent) {}

// Example: with 20 messages and the more row at index 20, a list of 40 inserts rows 20 to 39 ahead
// of it, which moves the more row to index 40.
void DeviceMessageListModel::update(const QList<DeviceMessage>& messages, bool hasMore)
{
    const int before = messageCount();
    // A shorter list cannot be expressed as an insertion, so the model resets instead.
    if (messages.size() < before) {
        beginResetModel();
        m_messages = messages;
        m_hasMore = hasMore;
        endResetModel();
        return;
    }
    if (messages.size() > before) {
        beginInsertRows({}, before, int(messages.size()) - 1);
        m_messages = messages; // shares the state's list
        endInsertRows();
    }
    if (hasMore == m_hasMore)
        return;
    // Once the list is in place, the more row's index equals the message count.
    const int row = messageCount();
    if (hasMore) {
        beginInsertRows({}, row, row);
        m_hasMore = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        m_hasMore = false;
        endRemoveRows();
    }
}

QString DeviceMessageListModel::formatTime(const DateTime& createdAt)
{
    // The formatter is built once and reused for every call.
    static const DateFormat format(u"MMM d, HH:mm");
    return format.format(createdAt);
}

int DeviceMessageListModel::rowCount(const QModelIndex& parent) const
{
    // A list model has no children, so any valid parent gets 0 rows.
    return parent.isValid() ? 0 : messageCount() + (m_hasMore ? 1 : 0);
}

QVariant DeviceMessageListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Any row past the messages is the more row.
    if (index.row() >= messageCount()) {
        if (role == MoreRowRole)
            return true;
        if (role == Qt::AccessibleTextRole)
            return QStringLiteral("Loading more messages");
        return {};
    }
    const DeviceMessage& message = m_messages.at(index.row());
    const QString direction = message.isSent() ? QStringLiteral("Sent to") : QStringLiteral("Received from");
    switch (role) {
    case Qt::DisplayRole:
    case BodyRole:
        return message.body;
    case DirectionRole:
        return direction;
    case AddressRole:
        return message.address;
    case TimeRole:
        return formatTime(message.createdAt);
    case SentRole:
        return message.isSent();
    case MoreRowRole:
        return false;
    case Qt::AccessibleTextRole:
        // For example: "Sent to <address>, <time>, <body>".
        return direction + u' ' + message.address + QStringLiteral(", ") + formatTime(message.createdAt) +
               QStringLiteral(", ") + message.body;
    default:
        return {};
    }
}

Qt::ItemFlags DeviceMessageListModel::flags(const QModelIndex& index) const
{
    // Rows are enabled but not selectable or editable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}
