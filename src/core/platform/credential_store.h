#pragma once

#include <QString>
#include <qcorotask.h>

// Result of reading a secret from the credential store.
struct CredentialRead
{
    enum class Status
    {
        Found,
        NotFound,
        Unavailable
    };
    Status status = Status::NotFound;
    QString value;
};

// The operating system's secure credential store (asynchronous).
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;
    virtual QCoro::Task<CredentialRead> read(QString key) = 0;
    // Returns false when the secret could not be stored.
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    virtual QCoro::Task<bool> remove(QString key) = 0;
};
