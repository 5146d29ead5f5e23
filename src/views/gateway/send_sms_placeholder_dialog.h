#pragma once

#include <QDialog>

// Stands in for the device's send-SMS dialog until that dialog exists: names the device and closes.
class SendSmsPlaceholderDialog : public QDialog
{
    Q_OBJECT
public:
    SendSmsPlaceholderDialog(qint64 deviceId, const QString& deviceName, QWidget* parent);

    qint64 deviceId() const { return m_deviceId; }

private:
    qint64 m_deviceId;
};
