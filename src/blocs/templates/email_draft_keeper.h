#pragma once

#include "models/email_draft.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <optional>

// Keeps the e-mail editor's draft of one template of one account on this machine (see EmailDraftFile).
// Writing and removing run in order on a worker thread of their own; the caller only hands over the texts.
class EmailDraftKeeper : public QObject
{
    Q_OBJECT
public:
    // The draft file of account's template (none: a new one) at the service address.
    EmailDraftKeeper(QString account, const QString& serviceAddress, std::optional<qint64> templateId,
                     QObject* parent = nullptr);
    // Waits for the writes under way.
    ~EmailDraftKeeper() override;

    QString account() const { return m_account; }
    std::optional<qint64> templateId() const { return m_templateId; }
    QString path() const { return m_path; }

    // The draft left by an editor that did not end (a crash), for this account and template; none when
    // there is none or it could not be read (such a file is removed). Reads the file at once.
    std::optional<EmailDraft> left() const;
    // Replaces the kept draft with these texts, stamped now, on the worker.
    void keep(const QString& name, const QString& subject, const QString& html);
    // Removes the kept draft, after the writes queued before.
    void remove();
    // Blocks until the queued writes are done (for tests and shutdown).
    void waitForWrites();
    // How many drafts were written whole.
    int written() const { return m_written.load(); }

private:
    QString m_account;
    std::optional<qint64> m_templateId;
    QString m_path;
    QThreadPool m_worker;
    std::atomic<int> m_written{0};
};
