#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <qcorotask.h>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class SendJobReportModel;
class SendJobRunner;
class SendJobs;

// "Sending": the current sending job as it goes (progress, sent / failed / left, rate, time left) with
// Pause / Resume / Cancel; for recipients of unknown fate "Look up", "Send again" and "Don't send"; after
// the job its per-recipient report, "Retry failed" and "Export report". Hidden while there is no job.
class SendJobPanel : public QWidget
{
    Q_OBJECT

public:
    explicit SendJobPanel(SendJobs& jobs, QWidget* parent = nullptr);
    // The longest a change of the running job waits before it is shown.
    static constexpr int kRefreshMs = 100;

    // The report goes to this file instead of asking for one (tests).
    void setExportPath(const QString& path) { m_exportPath = path; }

private:
    void follow();
    void refresh();
    QCoro::Task<> exportReport();
    QPushButton* addButton(const QString& text);

    SendJobs& m_jobs;
    QPointer<SendJobRunner> m_runner;
    QLabel* m_title = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_counts = nullptr;
    QLabel* m_pace = nullptr;
    QLabel* m_reason = nullptr;
    QPushButton* m_pause = nullptr;
    QPushButton* m_resume = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_lookUp = nullptr;
    QPushButton* m_sendAgain = nullptr;
    QPushButton* m_dontSend = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_export = nullptr;
    QTableView* m_report = nullptr;
    SendJobReportModel* m_model = nullptr;
    QString m_exportPath;
    QTimer m_refreshSoon;
};
