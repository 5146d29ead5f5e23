#pragma once

#include "core/platform/credential_store.h"

#include <QHash>
#include <qcorotimer.h>

#include <chrono>

// An in-memory credential store; `available = false` behaves like a machine without a keyring, and
// `failingRemovals` makes that many removals fail (the secret stays) before they succeed again, and
// `writesLandLate` makes writes report a failure yet store the secret (a keyring that answered too late);
// while `holdWrites` is set, writes wait (a keyring waiting to be created or unlocked by the user), and
// while `holdReads` is set, reads wait (a locked keyring at start-up).
class FakeCredentialStore : public CredentialStore
{
public:
    explicit FakeCredentialStore(bool available = true) : available(available) {}

    QCoro::Task<CredentialRead> read(QString key) override
    {
        while (holdReads)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        if (!available)
            co_return CredentialRead{CredentialRead::Status::Unavailable, {}};
        if (!secrets.contains(key))
            co_return CredentialRead{CredentialRead::Status::NotFound, {}};
        co_return CredentialRead{CredentialRead::Status::Found, secrets.value(key)};
    }
    QCoro::Task<bool> write(QString key, QString value) override
    {
        while (holdWrites)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        if (!available)
            co_return false;
        secrets.insert(key, value);
        co_return !writesLandLate;
    }
    QCoro::Task<bool> remove(QString key) override
    {
        if (!available)
            co_return false;
        if (failingRemovals > 0) {
            --failingRemovals;
            co_return false;
        }
        secrets.remove(key);
        co_return true;
    }

    bool available;
    int failingRemovals = 0;
    bool writesLandLate = false;
    bool holdWrites = false;
    bool holdReads = false;
    QHash<QString, QString> secrets;
};
