#pragma once

#include "models/email_draft.h"

#include <QString>

#include <optional>

// The e-mail editor's draft of one template (or of a new one) of one account at one service address: one
// small JSON file in the application's data directory, owner-only (folder 0700, file 0600), replaced whole
// (QSaveFile). The functions touch only the file they are given, so they may run on any thread.
class EmailDraftFile
{
public:
    // A draft larger than this is neither written nor read.
    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;

    // <data dir>/drafts/<sha256 of account, address and template>.json.
    static QString pathFor(const QString& account, const QString& serviceAddress,
                           std::optional<qint64> templateId);

    // False when it could not be written whole (the file before stays as it was) or is over the cap.
    static bool write(const QString& path, const EmailDraft& draft);
    // The draft of account at path; none when there is none. A file that cannot be read as a draft of
    // this account (damaged, over the cap, another account's) is removed.
    static std::optional<EmailDraft> read(const QString& path, const QString& account);
    static bool remove(const QString& path);
};
