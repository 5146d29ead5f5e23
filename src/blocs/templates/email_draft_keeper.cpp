/*
 * Keeps one draft file per account and template. left reads the file synchronously and drops a
 * draft stamped with another template id. keep and remove queue file work on a one-thread pool, so
 * they run in the order they were called. The destructor and waitForWrites both wait for that
 * queue to empty.
 */
#include "blocs/templates/email_draft_keeper.h"

#include "repositories/email_draft_file.h"

EmailDraftKeeper::EmailDraftKeeper(QString account, const QString& serviceAddress,
                                   std::optional<qint64> templateId, QObject* parent)
    : QObject(parent), m_account(std::move(account)), m_templateId(templateId),
      m_path(EmailDraftFile::pathFor(m_account, serviceAddress, templateId))
{
    // One thread: a removal never overtakes the write queued before it.
    m_worker.setMaxThreadCount(1);
}

EmailDraftKeeper::~EmailDraftKeeper()
{
    m_worker.waitForDone();
}

std::optional<EmailDraft> EmailDraftKeeper::left() const
{
    std::optional<EmailDraft> draft = EmailDraftFile::read(m_path, m_account);
    if (draft && draft->templateId != m_templateId)
        return std::nullopt;
    return draft;
}

void EmailDraftKeeper::keep(const QString& name, const QString& subject, const QString& html)
{
    EmailDraft draft;
    draft.account = m_account;
    draft.templateId = m_templateId;
    draft.savedAt = QDateTime::currentDateTimeUtc();
    draft.name = name;
    draft.subject = subject;
    draft.html = html;
    // The task holds a pointer to m_written; the destructor waits for the pool, so the counter
    // outlives every queued task.
    m_worker.start([path = m_path, draft = std::move(draft), written = &m_written] {
        if (EmailDraftFile::write(path, draft))
            ++*written;
    });
}

void EmailDraftKeeper::remove()
{
    m_worker.start([path = m_path] { EmailDraftFile::remove(path); });
}

void EmailDraftKeeper::waitForWrites()
{
    m_worker.waitForDone();
}
