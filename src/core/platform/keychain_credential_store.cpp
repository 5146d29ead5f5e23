#include "core/platform/keychain_credential_store.h"

#include <QLoggingCategory>
#include <QTimer>
#include <qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <memory>

Q_LOGGING_CATEGORY(lcKeychain, "tavri.keychain", QtWarningMsg)

namespace {
// A locked keyring can keep a request waiting for a password prompt forever; past this the store
// counts as unavailable for that request (the session then stays in memory).
constexpr int kDeadlineMs = 15000;

struct JobOutcome
{
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Starts job (which deletes itself once finished) and waits for it, at most the deadline.
QCoro::Task<JobOutcome> run(QKeychain::Job* job)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    auto outcome = std::make_shared<JobOutcome>();
    QTimer wake;
    wake.setSingleShot(true);
    QObject::connect(job, &QKeychain::Job::finished, &wake, [outcome, &wake](QKeychain::Job* done) {
        outcome->finished = true;
        outcome->error = done->error();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome->text = read->textData();
        wake.start(0);
    });
    wake.start(kDeadlineMs);
    job->start();
    co_await qCoro(&wake, &QTimer::timeout);
    if (!outcome->finished)
        qCWarning(lcKeychain) << "The keyring did not answer in time";
    co_return *outcome;
}
} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<CredentialRead> KeychainCredentialStore::read(QString key)
{
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    const JobOutcome outcome = co_await run(job);
    if (!outcome.finished)
        co_return CredentialRead{CredentialRead::Status::Unavailable, {}};
    switch (outcome.error) {
    case QKeychain::NoError:
        co_return CredentialRead{CredentialRead::Status::Found, outcome.text};
    case QKeychain::EntryNotFound:
        co_return CredentialRead{CredentialRead::Status::NotFound, {}};
    default:
        co_return CredentialRead{CredentialRead::Status::Unavailable, {}};
    }
}

QCoro::Task<bool> KeychainCredentialStore::write(QString key, QString value)
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(value);
    const JobOutcome outcome = co_await run(job);
    co_return outcome.finished&& outcome.error == QKeychain::NoError;
}

QCoro::Task<bool> KeychainCredentialStore::remove(QString key)
{
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    const JobOutcome outcome = co_await run(job);
    co_return outcome.finished &&
        (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound);
}
