#include "core/platform/keychain_credential_store.h"

#include "core/platform/session_scope.h"

#include <QLoggingCategory>
#include <QTimer>
#include <qcorotimer.h>
#include <qt6keychain/keychain.h>

#include <functional>
#include <optional>

Q_LOGGING_CATEGORY(lcKeychain, "tavri.keychain", QtWarningMsg)

// What each key should hold according to what callers were told, and the requests still running late.
// Shared with the late requests, which can outlive the store.
struct KeychainCredentialStore::Ledger
{
    struct Intent
    {
        quint64 sequence = 0;
        std::optional<QString> value; // nullopt: the key must hold nothing
    };

    QString service;
    quint64 nextSequence = 0;
    QHash<QString, Intent> intents;
    int lateRequests = 0;

    quint64 record(const QString& key, std::optional<QString> value)
    {
        intents.insert(key, Intent{++nextSequence, std::move(value)});
        return nextSequence;
    }
};

namespace {
// A locked keyring can keep a request waiting for a password prompt forever; past this the store
// counts as unavailable for that request (the session then stays in memory).
constexpr int kDeadlineMs = 15000;

using Ledger = KeychainCredentialStore::Ledger;

struct JobOutcome
{
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

QKeychain::Job* prepared(QKeychain::Job* job, const QString& key)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Makes the keyring hold what the ledger says for key. Runs without a deadline; when another request for the
// key was made meanwhile, whose effect this one may have overwritten, it runs again.
void reconcile(std::shared_ptr<Ledger> ledger, QString key)
{
    const Ledger::Intent intent = ledger->intents.value(key);
    QKeychain::Job* job = nullptr;
    if (intent.value) {
        auto* write = new QKeychain::WritePasswordJob(ledger->service);
        write->setTextData(*intent.value);
        job = write;
    } else {
        job = new QKeychain::DeletePasswordJob(ledger->service);
    }
    prepared(job, key);
    ++ledger->lateRequests;
    QObject::connect(job, &QKeychain::Job::finished, job, [ledger, key, intent](QKeychain::Job* done) {
        --ledger->lateRequests;
        if (done->error() != QKeychain::NoError && done->error() != QKeychain::EntryNotFound)
            qCWarning(lcKeychain) << "Could not correct a keyring entry after a late request:"
                                  << done->errorString();
        if (ledger->intents.value(key).sequence != intent.sequence)
            reconcile(ledger, key);
    });
    job->start();
}

// Starts job (which deletes itself once finished) and waits for it, at most deadlineMs. When the job
// finishes after the deadline, the keyring is brought back to what the ledger says for its key.
QCoro::Task<JobOutcome> run(QKeychain::Job* job, int deadlineMs, std::shared_ptr<Ledger> ledger,
                            quint64 sequence)
{
    auto outcome = std::make_shared<JobOutcome>();
    auto abandoned = std::make_shared<bool>(false);
    QTimer wake;
    wake.setSingleShot(true);
    QObject::connect(job, &QKeychain::Job::finished, &wake, [outcome, &wake](QKeychain::Job* done) {
        outcome->finished = true;
        outcome->error = done->error();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome->text = read->textData();
        wake.start(0);
    });
    if (ledger) {
        const QString key = job->key();
        QObject::connect(job, &QKeychain::Job::finished, job, [ledger, key, sequence, abandoned] {
            if (!*abandoned)
                return;
            --ledger->lateRequests;
            qCInfo(lcKeychain) << "A keyring request finished after its deadline; correcting the entry";
            Ledger::Intent& intent = ledger->intents[key];
            // The caller was told this request failed: whatever it wrote must not stay.
            if (intent.sequence == sequence)
                intent.value.reset();
            reconcile(ledger, key);
        });
    }
    wake.start(deadlineMs);
    job->start();
    // Awaited through the timer itself: awaiting its private timeout signal passes a null signal tag along.
    co_await wake;
    if (!outcome->finished) {
        qCWarning(lcKeychain) << "The keyring did not answer in time";
        *abandoned = true;
        if (ledger)
            ++ledger->lateRequests;
    }
    co_return *outcome;
}
} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service)
    : m_service(std::move(service)), m_deadlineMs(kDeadlineMs), m_ledger(std::make_shared<Ledger>())
{
    m_ledger->service = m_service;
}

KeychainCredentialStore::KeychainCredentialStore(const SessionScope& scope)
    : KeychainCredentialStore(scope.keychainService())
{
}

bool KeychainCredentialStore::hasLateRequests() const
{
    return m_ledger->lateRequests > 0;
}

QCoro::Task<CredentialRead> KeychainCredentialStore::read(QString key)
{
    auto* job = prepared(new QKeychain::ReadPasswordJob(m_service), key);
    const JobOutcome outcome = co_await run(job, m_deadlineMs, nullptr, 0);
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
    job->setTextData(value);
    prepared(job, key);
    std::shared_ptr<Ledger> ledger = m_ledger;
    const quint64 sequence = ledger->record(key, value);
    const JobOutcome outcome = co_await run(job, m_deadlineMs, ledger, sequence);
    const bool stored = outcome.finished && outcome.error == QKeychain::NoError;
    Ledger::Intent& intent = ledger->intents[key];
    if (!stored && intent.sequence == sequence)
        intent.value.reset(); // reported as not stored: a late completion is undone
    co_return stored;
}

QCoro::Task<bool> KeychainCredentialStore::remove(QString key)
{
    auto* job = prepared(new QKeychain::DeletePasswordJob(m_service), key);
    std::shared_ptr<Ledger> ledger = m_ledger;
    const quint64 sequence = ledger->record(key, std::nullopt);
    const JobOutcome outcome = co_await run(job, m_deadlineMs, ledger, sequence);
    co_return outcome.finished &&
        (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound);
}
