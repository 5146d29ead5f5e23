#pragma once

#include "models/device_model.h"

#include <QDateTime>
#include <QFrame>

class ToggleSwitch;

// One gateway device, 350 × 180: its name and enabled flag with a switch and a menu holding "Delete", when it
// was last seen (or created), the "API Key" button when it has a key, and "Messages" and "Send SMS". Draws
// only: the four actions are reported to the creator (the API key dialog it opens itself).
class DeviceCard : public QFrame
{
    Q_OBJECT
public:
    static constexpr QSize kSize{350, 180};

    // now is the instant "Last seen" counts from (the local clock by default).
    explicit DeviceCard(const DeviceModel& device, QWidget* parent = nullptr,
                        const QDateTime& now = QDateTime::currentDateTime());

    const DeviceModel& device() const { return m_device; }

signals:
    void sendSmsRequested();
    void messagesRequested();
    // The switch was turned; the flag to ask for is the negation of device().isActive.
    void statusToggleRequested();
    void deleteRequested();

private:
    QWidget* buildTopRow();
    QWidget* buildLastSeenRow(const QDateTime& now);
    QWidget* buildButtonRow();
    void showApiKey();

    DeviceModel m_device;
    ToggleSwitch* m_switch = nullptr;
};
