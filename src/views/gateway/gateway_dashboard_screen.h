#pragma once

#include "models/device_model.h"

#include <QUrl>
#include <QWidget>

#include <optional>

class DevicesList;
class GatewayCubit;
class LoadingOverlay;
class QAbstractButton;

// The gateway screen of the home shell: "SMS Gateway / My Devices" with "Refresh", "Download App" and
// "Register Device", and the device list. Creates its own GatewayCubit (around the provided AuthRepository)
// and loads the devices at once; while an operation runs a dark layer covers the screen.
class GatewayDashboardScreen : public QWidget
{
    Q_OBJECT
public:
    explicit GatewayDashboardScreen(QWidget* parent);
    ~GatewayDashboardScreen() override;

    GatewayCubit& cubit() const { return *m_cubit; }
    DevicesList* devicesList() const { return m_list; }

    // The service's web address followed by "/downloads/tavri_sms_mobile.apk".
    static QUrl downloadUrl();

    // Opens the download address in the browser when the system can open it; otherwise does nothing.
    void openDownloadPage();
    void openRegisterDialog();
    // Shows the device's message log over the home shell.
    void openMessages(const DeviceModel& device);
    void openSendSms(const DeviceModel& device);
    // Shows the message log of the device with that id once the device list is loaded (again, unless a load
    // is under way); a device that is not in the list says "This device is no longer available" in the
    // message bar.
    void openDeviceLog(qint64 deviceId);

private:
    QWidget* buildHeading();
    void render();
    void openPendingLog();

    GatewayCubit* m_cubit;
    DevicesList* m_list = nullptr;
    LoadingOverlay* m_overlay = nullptr;
    QAbstractButton* m_refresh = nullptr;
    QAbstractButton* m_register = nullptr;
    std::optional<qint64> m_pendingLog; // the device whose log waits for the list
};
