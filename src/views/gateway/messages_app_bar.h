#pragma once

#include <QWidget>

// The band at the top of a device's message log, in the style of the home shell's top bar: a back arrow,
// the device name with "Messages" under it, the notifications bell (no action) and the user's avatar.
class MessagesAppBar : public QWidget
{
    Q_OBJECT
public:
    // Looks up the AuthRepository above parent for the avatar.
    MessagesAppBar(const QString& deviceName, QWidget* parent);

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
};
