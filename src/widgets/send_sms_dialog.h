#pragma once

#include <QDialog>
#include <qcorotask.h>

class FieldComboBox;
class LoadingButton;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class SendSmsCubit;
class SmsLengthCounter;
class TemplateDropdown;

namespace clients {

// Sends one SMS to one phone number (a client's or a customer's) through a device the user picks among the
// enabled ones, the first preselected. Shows only a progress indicator while the devices load. Accepted
// after a successful send; a failure stays open with "Error: ..." and everything typed.
class SendSmsDialog : public QDialog
{
    Q_OBJECT
public:
    // Asks "Discard changes?" first when the user changed something.
    void reject() override;
    static constexpr int kWidth = 500;

    // Takes over cubit (it becomes the dialog's child) and starts loading its devices.
    SendSmsDialog(const QString& phoneNumber, const QString& recipientName, SendSmsCubit* cubit,
                  QWidget* parent);

    QLineEdit* recipientField() const { return m_recipient; }
    FieldComboBox* deviceBox() const { return m_devices; }
    TemplateDropdown* templateDropdown() const { return m_template; }
    QPlainTextEdit* messageField() const { return m_message; }
    SmsLengthCounter* counter() const { return m_counter; }
    QPushButton* cancelButton() const { return m_cancel; }
    LoadingButton* sendButton() const { return m_send; }
    SendSmsCubit* cubit() const { return m_cubit; }
    bool isLoadingDevices() const;

private:
    QWidget* buildForm();
    void render();
    QCoro::Task<> send();

    QString m_phoneNumber;
    QString m_recipientName;
    SendSmsCubit* m_cubit;
    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_recipient = nullptr;
    FieldComboBox* m_devices = nullptr;
    TemplateDropdown* m_template = nullptr;
    QPlainTextEdit* m_message = nullptr;
    SmsLengthCounter* m_counter = nullptr;
    QPushButton* m_cancel = nullptr;
    LoadingButton* m_send = nullptr;
    int m_shownDevices = -1; // how many devices the drop-down was filled with
};

} // namespace clients
