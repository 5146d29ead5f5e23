/*
 * Shows a compact progress bar only while the current send job runs. It re-attaches to whichever
 * runner SendJobs reports as current and hides at every other time.
 */
#include "widgets/send_job_indicator.h"

#include "blocs/send_jobs/send_jobs.h"

#include <QHBoxLayout>
#include <QProgressBar>

SendJobIndicator::SendJobIndicator(SendJobs& jobs, QWidget* parent) : QWidget(parent), m_jobs(jobs)
{
    setObjectName(QStringLiteral("sendJobIndicator"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bar = new QProgressBar(this);
    m_bar->setAccessibleName(tr("Sending"));
    m_bar->setFixedWidth(140);
    m_bar->setFormat(tr("Sending %v/%m"));
    layout->addWidget(m_bar);
    connect(&m_jobs, &SendJobs::currentChanged, this, &SendJobIndicator::follow);
    follow();
}

void SendJobIndicator::follow()
{
    // Drops the old runner's connections, so its signals no longer refresh this widget; QPointer
    // skips a runner already deleted.
    if (m_runner)
        disconnect(m_runner, nullptr, this, nullptr);
    m_runner = m_jobs.current();
    if (m_runner) {
        connect(m_runner, &SendJobRunner::changed, this, &SendJobIndicator::refresh);
        connect(m_runner, &SendJobRunner::statusChanged, this, &SendJobIndicator::refresh);
    }
    refresh();
}

void SendJobIndicator::refresh()
{
    const bool running = m_runner && m_runner->status() == SendJobRunner::Status::Running;
    setVisible(running);
    if (!running)
        return;
    const SendJobRunner::Counts c = m_runner->counts();
    // The range is kept at least 1, since a 0–0 range would show a busy indicator. The value is
    // the number handled, total minus left.
    m_bar->setRange(0, int(qMax<qsizetype>(1, c.total)));
    m_bar->setValue(int(c.total - c.left));
}
