#pragma once

#include "core/platform/credential_store.h"

#include <QHash>

#include <memory>

class SessionScope;

// Secrets in the desktop's keyring (Secret Service) through QtKeychain. Never falls back to plain files.
//
// A request that misses its deadline is reported as failed, yet the keyring may still carry it out later
// (a locked keyring answers once the user unlocks it). Such a late request is reconciled with what callers
// were told: a write reported as failed is undone, and a later write or removal is applied again, so a
// token removed at sign-out never reappears.
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("Tavri SMS"));
    // The entry of the session of scope's service.
    explicit KeychainCredentialStore(const SessionScope& scope);

    QCoro::Task<CredentialRead> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    QString service() const { return m_service; }
    // How long a request may wait for the keyring before it counts as failed.
    void setDeadline(int milliseconds) { m_deadlineMs = milliseconds; }
    // True while requests that missed their deadline, or their corrections, are still running.
    bool hasLateRequests() const;

    struct Ledger;

private:
    QString m_service;
    int m_deadlineMs;
    std::shared_ptr<Ledger> m_ledger;
};
