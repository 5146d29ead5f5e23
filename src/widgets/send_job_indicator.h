#pragma once

#include <QPointer>
#include <QWidget>

class QProgressBar;
class SendJobRunner;
class SendJobs;

// The top bar's sign of a sending job under way: a small progress bar named "Sending" with the count
// sent. Shown only while the job runs.
class SendJobIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit SendJobIndicator(SendJobs& jobs, QWidget* parent = nullptr);

private:
    void follow();
    void refresh();

    SendJobs& m_jobs;
    QPointer<SendJobRunner> m_runner;
    QProgressBar* m_bar = nullptr;
};
