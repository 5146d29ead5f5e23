#pragma once

#include "models/client.h"
#include "models/device_model.h"
#include "models/sms_model.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

// The rows of the history tab: one per message in the service's order, each with the name of its device
// (the first device's name when its device is not listed), the creation time as "MMM d, y h:mm a", whether
// it came in from the number, and the name of the client whose mobile number is the message's address.
class MessageHistoryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role
    {
        AddressRole = Qt::UserRole + 1,
        BodyRole,
        DeviceNameRole,
        TimeRole,
        StatusRole,
        DeliveredRole,  // bool: the status is "delivered"
        ReceivedRole,   // bool: the number sent it (a type other than "sent")
        ClientNameRole, // the client with that number, empty for a number no client has
    };

    explicit MessageHistoryModel(QObject* parent = nullptr);

    // Replaces the rows (one reset) and the devices the tags are named from.
    void setContent(QList<SmsModel> messages, const QList<DeviceModel>& devices);
    const SmsModel& messageAt(int row) const { return m_messages.at(row); }
    // Names the rows after the clients' numbers (the first client with a number wins); one dataChanged.
    void setClients(const QList<Client>& clients);
    // The form a number is matched in: its digits only, so "+61 400 000 001" is "+61400000001".
    static QString numberKey(const QString& number);

    // The tag of a message of deviceId among devices.
    static QString deviceNameFor(qint64 deviceId, const QList<DeviceModel>& devices);
    static QString formatTime(const DateTime& createdAt);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<SmsModel> m_messages;
    QHash<qint64, QString> m_deviceNames;
    QString m_fallbackName;                // the first device's name
    QHash<QString, QString> m_clientNames; // by numberKey
};
