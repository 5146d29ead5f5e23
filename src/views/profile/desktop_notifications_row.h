#pragma once

#include <QWidget>

class ToggleSwitch;
class WindowSettings;

// "Desktop notifications": the switch that lets new e-mail and SMS also show on the desktop.
class DesktopNotificationsRow : public QWidget
{
    Q_OBJECT
public:
    DesktopNotificationsRow(WindowSettings& settings, QWidget* parent);

    ToggleSwitch* toggle() const { return m_switch; }

private:
    ToggleSwitch* m_switch;
};
