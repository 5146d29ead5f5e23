#pragma once

#include <QWidget>

class DeviceSelector;
class LoadingButton;
class MessageComposer;
class MessagingCubit;
class RecipientDirectoryCubit;
class RecipientPicker;

// The "Send" tab: the device, recipients picked among the clients or typed, a template and the message,
// and "Send Message". Reacts to the shared state while it exists: shows "SMS sent successfully!" and empties
// itself after a send (acknowledged with clearSuccess), and shows "Error: ..." once (clearError). Built
// afresh each time the tab is shown; loads the clients when built.
class SendSmsTab : public QWidget
{
    Q_OBJECT
public:
    SendSmsTab(MessagingCubit& cubit, QWidget* parent);

    DeviceSelector* deviceSelector() const { return m_devices; }
    RecipientPicker* picker() const { return m_picker; }
    MessageComposer* composer() const { return m_composer; }
    LoadingButton* sendButton() const { return m_send; }

    // "Send Message": one request for all recipients, or "Please add recipients and message".
    void send();

private:
    // Draws the state: the devices and the busy button.
    void render();
    // Draws, then shows a new success or error once and acknowledges it.
    void onStateChanged();

    MessagingCubit* m_cubit;
    RecipientDirectoryCubit* m_directory;
    DeviceSelector* m_devices = nullptr;
    RecipientPicker* m_picker = nullptr;
    MessageComposer* m_composer = nullptr;
    LoadingButton* m_send = nullptr;
};
