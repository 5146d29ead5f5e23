#pragma once

#include <QMessageBox>

class SendJobs;

// Offers a sending job that the app left unfinished: "Resume" makes it the current job again (going on
// with the recipients never sent; those whose request was out when the app ended stay "unknown" until
// looked up) and "Discard" forgets it.
class InterruptedJobPrompt : public QMessageBox
{
    Q_OBJECT

public:
    // Opens the signed-in account's journal; when it holds an unfinished job, opens a prompt for it.
    static InterruptedJobPrompt* offer(SendJobs& jobs, QWidget* parent);

private:
    InterruptedJobPrompt(SendJobs& jobs, qint64 jobId, const QString& summary, QWidget* parent);
};
