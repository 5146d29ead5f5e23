#pragma once

#include "models/device_message.h"

#include <QAbstractListModel>

// The rows of a device's message log: one per message in arrival order, then, while more pages may follow,
// one row that holds the progress indicator. Only grows: a new page is inserted before that last row.
class DeviceMessageListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        DirectionRole = Qt::UserRole + 1, // "Sent to" or "Received from"
        AddressRole,
        BodyRole,
        TimeRole,    // "MMM d, HH:mm" in the value's own zone
        SentRole,    // bool
        MoreRowRole, // bool: the trailing progress row
    };

    explicit DeviceMessageListModel(QObject* parent = nullptr);

    // Takes the messages read so far (an earlier list followed by new ones) and the more-pages flag.
    void update(const QList<DeviceMessage>& messages, bool hasMore);
    int messageCount() const { return int(m_messages.size()); }
    bool hasMoreRow() const { return m_hasMore; }

    // The time as a card shows it.
    static QString formatTime(const DateTime& createdAt);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<DeviceMessage> m_messages;
    bool m_hasMore = false;
};
