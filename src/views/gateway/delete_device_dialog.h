#pragma once

#include <QDialog>

// Asks before a device is deleted: "Cancel" rejects, "Delete" (red) accepts.
class DeleteDeviceDialog : public QDialog
{
    Q_OBJECT
public:
    DeleteDeviceDialog(const QString& deviceName, QWidget* parent);
};
