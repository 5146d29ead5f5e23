#pragma once

#include "blocs/send_jobs/send_job_builder.h"

#include <QDialog>
#include <QPointer>

class GatewayCubit;
class LoadingButton;
class QPlainTextEdit;
class RecipientDirectoryCubit;
class RecipientPicker;
class SendJobs;
class SendingOptions;
class SmsLengthCounter;
class TemplateDropdown;

namespace gateway {

// Sends one SMS through one device to any number of recipients, picked among the clients or typed. Sends
// through the gateway screen's state holder and follows it while open: busy while it loads, closed with
// "SMS sent successfully" on SmsSent, "Error: ..." on GatewayError with everything entered kept.
class SendSmsDialog : public QDialog
{
    Q_OBJECT
public:
    // Asks "Discard changes?" first when the user changed something.
    void reject() override;
    static constexpr int kMaxWidth = 500;

    // Takes over directory (it becomes the dialog's child) and starts loading the clients.
    SendSmsDialog(GatewayCubit& cubit, RecipientDirectoryCubit* directory, qint64 deviceId,
                  const QString& deviceName, QWidget* parent);

    RecipientPicker* picker() const { return m_picker; }
    TemplateDropdown* templateDropdown() const { return m_template; }
    QPlainTextEdit* messageField() const { return m_message; }
    SmsLengthCounter* counter() const { return m_counter; }
    LoadingButton* sendButton() const { return m_send; }

    // "Send SMS": one request for every recipient, or "Please add recipients and message".
    void send();

protected:
    // Follows the height of its content (suggestions shown or hidden, chips added or removed).
    bool event(QEvent* event) override;

private:
    // The picked numbers with their clients' records, for a sending job.
    QList<SendJobBuilder::Addressee> addressees() const;
    void onGatewayChanged();
    void onRecipientsChanged();

    QPointer<GatewayCubit> m_cubit;
    RecipientDirectoryCubit* m_directory;
    qint64 m_deviceId;
    RecipientPicker* m_picker = nullptr;
    TemplateDropdown* m_template = nullptr;
    QPlainTextEdit* m_message = nullptr;
    SmsLengthCounter* m_counter = nullptr;
    LoadingButton* m_send = nullptr;
    SendJobs* m_jobs = nullptr;
    SendingOptions* m_options = nullptr;
};

} // namespace gateway
