#pragma once

#include "blocs/send_jobs/send_job_builder.h"
#include "models/send_job_pacing.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

// "Sending options", collapsed under a dialog's text: closed, the dialog sends as it always did (one
// request). Open, "Personalise for each recipient" (with the fallback for a missing value and a preview of
// the first recipients' texts) and "Pace sending" (batch size, pause in seconds, spread over the enabled
// devices) make the send a sending job.
class SendingOptions : public QWidget
{
    Q_OBJECT

public:
    explicit SendingOptions(QWidget* parent = nullptr);

    // True when the section is open with an option on: the send becomes a job.
    bool makesJob() const;
    // The builder's settings for these devices (the first is the one chosen in the dialog).
    SendJobBuilder::Settings settings(const QList<qint64>& devices) const;
    SendJobPacing pacing() const;
    // Shows the first recipients' texts (missing values flagged) and the parts all texts take.
    void preview(const QString& text, const QList<SendJobBuilder::Addressee>& addressees);

private:
    void updateShown();

    QToolButton* m_toggle = nullptr;
    QWidget* m_body = nullptr;
    QCheckBox* m_personalise = nullptr;
    QLineEdit* m_fallback = nullptr;
    QLabel* m_preview = nullptr;
    QCheckBox* m_pace = nullptr;
    QSpinBox* m_batch = nullptr;
    QSpinBox* m_pause = nullptr;
    QCheckBox* m_spread = nullptr;
};
