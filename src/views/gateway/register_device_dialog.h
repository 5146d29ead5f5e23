#pragma once

#include <QDialog>
#include <QPointer>
#include <qcorotask.h>

#include <optional>

class GatewayCubit;
class LoadingButton;
class QLineEdit;
class QStackedWidget;

// Registers a new device under the name typed by the user and then shows its API key as a QR code and as
// text. Switches once, from the name form to the key view; the device list behind it reloads meanwhile.
class RegisterDeviceDialog : public QDialog
{
    Q_OBJECT
public:
    RegisterDeviceDialog(GatewayCubit& cubit, QWidget* parent);

    static constexpr int kMaxWidth = 600;
    static constexpr int kCopiedMessageMs = 2000;

    // Registers the device under the name as typed (spaces count), unless the name is empty.
    QCoro::Task<> generateApiKey();
    // Puts the received key on the clipboard and says so for 2 seconds.
    void copyKey();

    const std::optional<QString>& apiKey() const { return m_apiKey; }
    bool isBusy() const { return m_busy; }

private:
    QWidget* buildForm();
    QWidget* buildKeyView(const QString& key);
    void onStateChanged();
    void setBusy(bool busy);

    QPointer<GatewayCubit> m_cubit;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_name = nullptr;
    LoadingButton* m_generate = nullptr;
    std::optional<QString> m_apiKey;
    bool m_busy = false;
};
