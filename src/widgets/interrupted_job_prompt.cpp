/*
 * Builds and opens a message box for an unfinished sending job of the signed-in account. offer()
 * takes the first job of the journal and returns null when there is none or when a job is already
 * current. The buttons act on SendJobs through the job's id, since the journal entry lives only
 * during offer().
 */
#include "widgets/interrupted_job_prompt.h"

#include "blocs/send_jobs/send_jobs.h"

#include <QPushButton>

InterruptedJobPrompt* InterruptedJobPrompt::offer(SendJobs& jobs, QWidget* parent)
{
    const QList<SendJobJournal::Job> unfinished = jobs.openForSignedInAccount();
    if (unfinished.isEmpty() || jobs.current())
        return nullptr;
    const SendJobJournal::Job& job = unfinished.first();
    auto* prompt = new InterruptedJobPrompt(jobs, job.id,
                                            tr("A sending job started %1 was interrupted.")
                                                .arg(job.createdAt.toLocalTime().toString(Qt::TextDate)),
                                            parent);
    // open() shows the box window-modal without blocking; with WA_DeleteOnClose, the returned
    // pointer is valid only until the box closes.
    prompt->open();
    return prompt;
}

InterruptedJobPrompt::InterruptedJobPrompt(SendJobs& jobs, qint64 jobId, const QString& summary,
                                           QWidget* parent)
    : QMessageBox(parent)
{
    setObjectName(QStringLiteral("interruptedJobPrompt"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Sending interrupted"));
    setTextFormat(Qt::PlainText);
    setText(summary);
    setInformativeText(tr("Messages whose request was under way are marked unknown and are not sent again "
                          "unless you choose to."));
    QPushButton* resume = addButton(tr("Resume"), QMessageBox::AcceptRole);
    QPushButton* discard = addButton(tr("Discard"), QMessageBox::DestructiveRole);
    resume->setAccessibleName(resume->text());
    discard->setAccessibleName(discard->text());
    setDefaultButton(resume);
    // Resume calls resume() only when reopen succeeded and a current job exists. With &jobs as the
    // context, both connections go if jobs is destroyed first.
    connect(resume, &QPushButton::clicked, &jobs, [&jobs, jobId] {
        if (jobs.reopen(jobId) && jobs.current())
            jobs.current()->resume();
    });
    connect(discard, &QPushButton::clicked, &jobs, [&jobs, jobId] { jobs.discard(jobId); });
}
