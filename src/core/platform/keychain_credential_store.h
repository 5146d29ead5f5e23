#pragma once

#include "core/platform/credential_store.h"

// Secrets in the desktop's keyring (Secret Service) through QtKeychain. Never falls back to plain files.
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("Tavri SMS"));
    QCoro::Task<CredentialRead> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

private:
    QString m_service;
};
