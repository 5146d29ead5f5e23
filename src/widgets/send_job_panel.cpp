/*
 * Builds a panel that follows the current runner of SendJobs. follow re-wires the runner's signals
 * whenever the current job changes. refresh then rebuilds the labels, the button visibility and
 * the report table from the runner's status and counts. Per-request changed signals are batched
 * through the single-shot m_refreshSoon timer, while status changes and a finished look-up refresh
 * at once. Most buttons call the runner through the QPointer guard; Retry and Export go through
 * SendJobs.
 */
#include "widgets/send_job_panel.h"

#include "blocs/send_jobs/send_jobs.h"
#include "widgets/message_bar.h"
#include "widgets/send_job_report_model.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Negative seconds give empty text. Under a minute shows seconds; otherwise minutes are rounded
// up, so 61 s and 120 s both give 2 minutes.
QString timeLeftText(qint64 seconds)
{
    if (seconds < 0)
        return QString();
    if (seconds < 60)
        return SendJobPanel::tr("about %n second(s) left", nullptr, int(seconds));
    return SendJobPanel::tr("about %n minute(s) left", nullptr, int((seconds + 59) / 60));
}

} // namespace

SendJobPanel::SendJobPanel(SendJobs& jobs, QWidget* parent) : QWidget(parent), m_jobs(jobs)
{
    setObjectName(QStringLiteral("sendJobPanel"));
    // Single-shot, so each burst of changes leads to one refresh; refresh stops it, so an
    // immediate refresh cancels a pending one.
    m_refreshSoon.setSingleShot(true);
    m_refreshSoon.setInterval(kRefreshMs);
    connect(&m_refreshSoon, &QTimer::timeout, this, &SendJobPanel::refresh);
    auto* layout = new QVBoxLayout(this);
    m_title = plainLabel(this);
    m_title->setText(tr("Sending"));
    m_title->setObjectName(QStringLiteral("sendJobTitle"));
    layout->addWidget(m_title);
    m_progress = new QProgressBar(this);
    m_progress->setAccessibleName(tr("Sending progress"));
    layout->addWidget(m_progress);
    m_counts = plainLabel(this);
    m_counts->setObjectName(QStringLiteral("sendJobCounts"));
    layout->addWidget(m_counts);
    m_pace = plainLabel(this);
    m_pace->setObjectName(QStringLiteral("sendJobPace"));
    layout->addWidget(m_pace);
    m_reason = plainLabel(this);
    m_reason->setObjectName(QStringLiteral("sendJobReason"));
    layout->addWidget(m_reason);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    // Buttons go into the row in creation order; the stretch added after them keeps them packed to
    // the left.
    auto add = [this, buttons](const QString& text) {
        QPushButton* button = addButton(text);
        buttons->addWidget(button);
        return button;
    };
    m_pause = add(tr("Pause"));
    m_resume = add(tr("Resume"));
    m_cancel = add(tr("Cancel"));
    m_lookUp = add(tr("Look up"));
    m_sendAgain = add(tr("Send again"));
    m_dontSend = add(tr("Don't send"));
    m_retry = add(tr("Retry failed"));
    m_export = add(tr("Export report"));
    buttons->addStretch();
    m_lookUp->setToolTip(tr("Look for the messages of unknown fate in the device's message log"));
    m_sendAgain->setToolTip(tr("Send the messages of unknown fate again"));
    m_dontSend->setToolTip(tr("Count the messages of unknown fate as not sent"));

    m_model = new SendJobReportModel(this);
    m_report = new QTableView(this);
    m_report->setModel(m_model);
    m_report->setAccessibleName(tr("Report"));
    m_report->verticalHeader()->hide();
    m_report->verticalHeader()->setDefaultSectionSize(m_report->fontMetrics().height() + 8);
    m_report->horizontalHeader()->setStretchLastSection(true);
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_report->setMinimumHeight(120);
    layout->addWidget(m_report);

    connect(m_pause, &QPushButton::clicked, this, [this] {
        if (m_runner)
            m_runner->pause();
    });
    connect(m_resume, &QPushButton::clicked, this, [this] {
        if (m_runner)
            m_runner->resume();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_runner)
            m_runner->cancel();
    });
    connect(m_lookUp, &QPushButton::clicked, this, [this] {
        if (m_runner) {
            // Stays disabled until the next refresh, so a second look-up cannot be started from
            // the button meanwhile.
            m_lookUp->setEnabled(false);
            m_runner->lookUpUnknown();
        }
    });
    connect(m_sendAgain, &QPushButton::clicked, this, [this] {
        if (m_runner)
            m_runner->resendUnknown();
    });
    connect(m_dontSend, &QPushButton::clicked, this, [this] {
        if (m_runner)
            m_runner->failUnknown();
    });
    connect(m_retry, &QPushButton::clicked, this, [this] { m_jobs.retryFailed(); });
    connect(m_export, &QPushButton::clicked, this, [this] { exportReport(); });
    connect(&m_jobs, &SendJobs::currentChanged, this, &SendJobPanel::follow);
    follow();
}

QPushButton* SendJobPanel::addButton(const QString& text)
{
    auto* button = new QPushButton(text, this);
    // With autoDefault off, the button never becomes the default button that Enter presses.
    button->setAutoDefault(false);
    button->setAccessibleName(text);
    return button;
}

void SendJobPanel::follow()
{
    if (m_runner)
        disconnect(m_runner, nullptr, this, nullptr);
    m_runner = m_jobs.current();
    if (m_runner) {
        // A running job changes after every request: those changes are shown together, at most every
        // kRefreshMs, so that a long job does not copy its whole report into the table each time.
        connect(m_runner, &SendJobRunner::changed, this, [this] {
            // The timer is started only when idle, so it runs from the first change of a burst
            // rather than being pushed back by later ones.
            if (!m_refreshSoon.isActive())
                m_refreshSoon.start();
        });
        connect(m_runner, &SendJobRunner::statusChanged, this, &SendJobPanel::refresh);
        connect(m_runner, &SendJobRunner::lookUpDone, this, &SendJobPanel::refresh);
    }
    refresh();
}

void SendJobPanel::refresh()
{
    // A pending batched refresh is dropped, because this call already shows the latest state.
    m_refreshSoon.stop();
    setVisible(m_runner != nullptr);
    if (!m_runner) {
        // With no job the table is emptied, so no old report stays in the model.
        m_model->setRecipients({});
        return;
    }
    using Status = SendJobRunner::Status;
    const Status status = m_runner->status();
    const SendJobRunner::Counts c = m_runner->counts();
    // Same range rule as the top-bar indicator: at least 1, with the value set to the number
    // handled.
    m_progress->setRange(0, int(qMax<qsizetype>(1, c.total)));
    m_progress->setValue(int(c.total - c.left));
    m_counts->setText(tr("Sent %1 · Failed %2 · Left %3").arg(c.sent).arg(c.failed).arg(c.left) +
                      (c.unknown ? tr(" · Unknown %1").arg(c.unknown) : QString()));
    const double rate = m_runner->ratePerMinute();
    // Rate and time left are shown only while running with a positive rate; otherwise the label is
    // emptied.
    m_pace->setText(status == Status::Running && rate > 0
                        ? tr("%1 per minute").arg(rate, 0, 'f', 1) + QStringLiteral(" · ") +
                              timeLeftText(m_runner->secondsLeft())
                        : QString());
    QString title = tr("Sending");
    if (status == Status::Paused)
        title = tr("Sending paused");
    else if (status == Status::Finished)
        title = tr("Sending finished");
    else if (status == Status::Cancelled)
        title = tr("Sending cancelled");
    m_title->setText(title);
    // The reason is capped at 500 characters and shown only while the job is paused with a
    // non-empty reason.
    m_reason->setText(m_runner->pauseReason().left(500));
    m_reason->setVisible(status == Status::Paused && !m_runner->pauseReason().isEmpty());
    const bool ended = status == Status::Finished || status == Status::Cancelled;
    m_pause->setVisible(status == Status::Running);
    // Resume needs a paused job with recipients left; a paused job with none left shows neither
    // Pause nor Resume.
    m_resume->setVisible(status == Status::Paused && c.left > 0);
    m_cancel->setVisible(!ended);
    // The three unknown-fate buttons show only with some unknown recipients while the runner is
    // neither busy nor running.
    const bool unknown = c.unknown > 0 && !m_runner->isBusy() && status != Status::Running;
    m_lookUp->setVisible(unknown);
    // Re-enables Look up after its click disabled it, once lookUpDone or any later refresh
    // arrives.
    m_lookUp->setEnabled(true);
    m_sendAgain->setVisible(unknown);
    m_dontSend->setVisible(unknown);
    m_retry->setVisible(ended && c.failed > 0);
    m_export->setVisible(true);
    // The whole recipient list is handed to the model, which resets the table.
    m_model->setRecipients(m_runner->recipients());
}

QCoro::Task<> SendJobPanel::exportReport()
{
    // A path set with setExportPath skips the save dialog; an empty path from a cancelled dialog
    // ends the export.
    QString path = m_exportPath;
    if (path.isEmpty())
        path = QFileDialog::getSaveFileName(this, tr("Export report"), QStringLiteral("sending-report.csv"),
                                            tr("CSV files (*.csv)"));
    if (path.isEmpty())
        co_return;
    // The panel may be destroyed while the export is awaited. The QPointer lets the code after
    // co_await check for that before touching members.
    QPointer<SendJobPanel> self(this);
    // Disabled while an export is under way, so two cannot run at once.
    m_export->setEnabled(false);
    const QString error = co_await m_jobs.exportReport(path);
    if (!self)
        co_return;
    m_export->setEnabled(true);
    // An empty error means success; any other text is shown in a message bar.
    if (!error.isEmpty())
        MessageBar::showError(this, error);
}
