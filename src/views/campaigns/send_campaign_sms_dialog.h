#pragma once

#include "blocs/send_jobs/send_job_builder.h"
#include "core/action_result.h"
#include "models/campaign.h"

#include <QDialog>
#include <optional>
#include <qcorotask.h>

class CampaignSmsCubit;
class FieldComboBox;
class LoadingButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class SendJobs;
class SendingOptions;
class SmsLengthCounter;
class TemplateDropdown;

// "Send Campaign SMS": loads the active gateway devices and the campaign's current members (a spinner
// meanwhile), then shows the campaign, the number of recipient numbers, the device choice (or "No active
// devices available"), the template selector, the message and its length counter. "Send to All" checks
// the message, the device and the recipients in that order, then sends one SMS to every number through
// the chosen device and accepts. Under the message, when the app runs sending jobs, the collapsed "Sending
// options": open with an option on, "Send to All" starts a sending job over the members instead (each
// member's text filled from their client record when personalised) and accepts. Takes the state holder
// over.
class SendCampaignSmsDialog : public QDialog
{
    Q_OBJECT
public:
    // Asks "Discard changes?" first when the user changed something.
    void reject() override;
    static constexpr int kWidth = 500;
    static constexpr int kMessageLines = 5;

    SendCampaignSmsDialog(const Campaign& campaign, CampaignSmsCubit* cubit, QWidget* parent);

    CampaignSmsCubit* cubit() const { return m_cubit; }
    QLineEdit* campaignField() const { return m_campaignField; }
    QLineEdit* recipientsField() const { return m_recipientsField; }
    FieldComboBox* deviceBox() const { return m_devices; }
    QLabel* noDevicesLabel() const { return m_noDevices; }
    TemplateDropdown* templateDropdown() const { return m_templates; }
    QPlainTextEdit* messageField() const { return m_message; }
    SmsLengthCounter* counter() const { return m_counter; }
    LoadingButton* sendButton() const { return m_send; }
    QPushButton* cancelButton() const { return m_cancel; }
    // None when the app runs no sending jobs.
    SendingOptions* sendingOptions() const { return m_options; }
    // True once "Send to All" started a sending job (rather than the one request).
    bool startedJob() const { return m_startedJob; }
    bool isLoading() const;
    // The chosen device's id; none while there is no active device.
    std::optional<qint64> selectedDeviceId() const;

    QCoro::Task<> loadData();
    // The "Send to All" press.
    QCoro::Task<> handleSend();

private:
    void render();
    // The members' numbers with their client records, for the sending options.
    QList<SendJobBuilder::Addressee> addressees() const;
    // Starts the sending job over the members; false (with the reason shown) when none started.
    bool startJob(const QString& message, qint64 deviceId);

    CampaignSmsCubit* m_cubit;
    QStackedWidget* m_pages;
    QLineEdit* m_campaignField;
    QLineEdit* m_recipientsField;
    FieldComboBox* m_devices;
    QLabel* m_noDevices;
    TemplateDropdown* m_templates = nullptr;
    QPlainTextEdit* m_message;
    SmsLengthCounter* m_counter;
    QPushButton* m_cancel;
    LoadingButton* m_send;
    SendJobs* m_jobs = nullptr;
    SendingOptions* m_options = nullptr;
    bool m_startedJob = false;
};
