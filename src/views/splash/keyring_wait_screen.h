#pragma once

#include <QWidget>

class AnnouncedNote;
class QTimer;

// What the window shows while the session store opens at start-up, before the splash: the splash's
// gradient and, once reading the stored session has waited AuthCubit::kKeyringWaitMs for the keyring (one
// that must first be unlocked), the sign-in's "Waiting for the system keyring…", announced to screen readers.
class KeyringWaitScreen : public QWidget
{
    Q_OBJECT
public:
    explicit KeyringWaitScreen(QWidget* parent);

    AnnouncedNote* note() const { return m_note; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AnnouncedNote* m_note;
    QTimer* m_wait;
};
