#include "repositories/local_repository.h"

#include "core/platform/credential_store.h"
#include "core/platform/platform_services.h"
#include "core/platform/preferences_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <utility>

Q_LOGGING_CATEGORY(lcSession, "tavri.session", QtWarningMsg)

LocalRepository::LocalRepository(PreferencesStore& preferences, CredentialStore& credentials)
    : m_preferences(preferences), m_credentials(credentials)
{
}

LocalRepository& LocalRepository::shared()
{
    static LocalRepository* store = nullptr;
    if (!store)
        store = new LocalRepository(PlatformServices::preferences(), PlatformServices::credentialStore());
    return *store;
}

QCoro::Task<LocalRepository*> LocalRepository::instance()
{
    LocalRepository& store = shared();
    if (!store.isOpen())
        co_await store.open();
    co_return &store;
}

void LocalRepository::whenOpened(std::function<void()> callback)
{
    if (m_opened)
        callback();
    else
        m_openedCallbacks.append(std::move(callback));
}

QCoro::Task<> LocalRepository::open()
{
    if (m_open)
        co_return;
    m_open = true;
    const QString tokenKey = QString::fromLatin1(kTokenKey);
    // The signed-in flag in the preferences says whether a session was stored: without it (a first start, or
    // after sign-out or expiry) the keyring is not asked, so its client libraries are not even loaded before
    // sign-in. Whatever it might hold for this service is then no session; the next sign-in overwrites it.
    if (isUserLoggedIn() || m_preferences.contains(tokenKey)) {
        const CredentialRead stored = co_await m_credentials.read(tokenKey);
        m_keyringAnswered = stored.status != CredentialRead::Status::Unavailable;
        m_tokenMayBeStored = stored.status != CredentialRead::Status::NotFound;
        if (stored.status == CredentialRead::Status::Found)
            m_token = stored.value;
        else if (stored.status == CredentialRead::Status::Unavailable)
            markSecureStoreUnavailable();
        else if (!m_preferences.contains(tokenKey))
            forgetSessionWithoutToken();
    }

    // A token that an older version kept in the preferences moves to the secure store (or to memory).
    if (m_preferences.contains(tokenKey)) {
        const QString legacy = m_preferences.value(tokenKey).toString();
        if (m_secureStoreAvailable) {
            m_tokenMayBeStored = true;
            if (!(co_await m_credentials.write(tokenKey, legacy)))
                markSecureStoreUnavailable();
        }
        m_token = legacy;
        if (!m_preferences.remove(tokenKey))
            qCWarning(lcSession) << "A token left in the clear by an older version could not be removed from "
                                    "the preferences file";
    }
    m_opened = true;
    const QList<std::function<void()>> callbacks = std::exchange(m_openedCallbacks, {});
    for (const auto& callback : callbacks)
        callback();
}

// The preferences say a session was stored but the keyring holds no token for it (the keyring was reset, or
// the token was removed outside the application): signed out, as after an expiry.
void LocalRepository::forgetSessionWithoutToken()
{
    qCInfo(lcSession) << "A session was stored but the keyring holds no token for it; signed out";
    for (const char* key : {kUserKey, kLoggedInKey}) {
        const QString k = QString::fromLatin1(key);
        if (m_preferences.contains(k) && !m_preferences.remove(k))
            qCWarning(lcSession) << "Could not remove" << k << "from the preferences file";
    }
}

void LocalRepository::markSecureStoreUnavailable()
{
    if (!m_secureStoreAvailable)
        return;
    m_secureStoreAvailable = false;
    qCWarning(lcSession)
        << "No secure credential store is available: the session is kept in memory for this run only";
}

QVariant LocalRepository::read(const QString& key) const
{
    if (!m_secureStoreAvailable)
        return m_memoryOnly.value(key);
    return m_preferences.value(key);
}

bool LocalRepository::write(const QString& key, const QVariant& value)
{
    if (!m_secureStoreAvailable) {
        m_memoryOnly.insert(key, value);
        return false;
    }
    if (m_preferences.setValue(key, value))
        return true;
    qCWarning(lcSession) << "The session could not be saved; it lasts for this run only";
    return false;
}

void LocalRepository::setKeyringWaitListener(std::function<void(bool)> listener)
{
    m_keyringWaitListener = std::move(listener);
}

QCoro::Task<bool> LocalRepository::saveToken(QString token)
{
    m_token = token;
    if (!m_secureStoreAvailable)
        co_return false;
    m_tokenMayBeStored = true; // even a write reported as failed can land later
    if (m_keyringWaitListener)
        m_keyringWaitListener(true);
    const bool stored = co_await m_credentials.write(QString::fromLatin1(kTokenKey), token);
    if (m_keyringWaitListener)
        m_keyringWaitListener(false);
    if (stored) {
        m_keyringAnswered = true;
        co_return true;
    }
    markSecureStoreUnavailable();
    // Whatever was persisted so far moves to memory: a session without its token must not be restored.
    for (const char* key : {kUserKey, kLoggedInKey}) {
        const QString k = QString::fromLatin1(key);
        if (m_preferences.contains(k)) {
            m_memoryOnly.insert(k, m_preferences.value(k));
            if (!m_preferences.remove(k))
                qCWarning(lcSession) << "Could not remove" << k << "from the preferences file";
        }
    }
    co_return false;
}

std::optional<User> LocalRepository::getUser() const
{
    const QVariant stored = read(QString::fromLatin1(kUserKey));
    if (!stored.isValid() || stored.isNull())
        return std::nullopt;
    // A record that cannot be read (an older or damaged file) is no user: every reader signs in afresh
    // instead of failing.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(stored.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcSession) << "The stored user is not a JSON object; read as none";
        return std::nullopt;
    }
    try {
        return User::fromJson(doc.object());
    } catch (const std::exception& e) {
        qCWarning(lcSession) << "The stored user cannot be read; read as none:" << e.what();
        return std::nullopt;
    }
}

QCoro::Task<bool> LocalRepository::saveUser(User user)
{
    co_return write(QString::fromLatin1(kUserKey),
                    QString::fromUtf8(QJsonDocument(user.toJson()).toJson(QJsonDocument::Compact)));
}

QCoro::Task<bool> LocalRepository::setUserLoggedIn()
{
    co_return write(QString::fromLatin1(kLoggedInKey), true);
}

bool LocalRepository::isUserLoggedIn() const
{
    const QVariant v = read(QString::fromLatin1(kLoggedInKey));
    return v.isValid() && v.toBool();
}

QCoro::Task<bool> LocalRepository::clearDatabase()
{
    m_token.clear();
    m_memoryOnly.clear();
    const bool preferencesCleared = m_preferences.clear();
    if (!preferencesCleared)
        qCWarning(lcSession) << "The preferences file could not be cleared; this run is signed out";
    const bool tokenRemoved = co_await removeStoredToken();
    co_return preferencesCleared&& tokenRemoved;
}

// Also in memory-only mode: a write that missed its deadline may have stored the token after all.
QCoro::Task<bool> LocalRepository::removeStoredToken()
{
    if (!m_tokenMayBeStored)
        co_return true;
    const QString key = QString::fromLatin1(kTokenKey);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (co_await m_credentials.remove(key)) {
            m_keyringAnswered = true;
            m_tokenMayBeStored = false;
            co_return true;
        }
    }
    if (m_keyringAnswered)
        qCWarning(lcSession) << "The session token could not be removed from the keyring";
    else
        qCInfo(lcSession) << "No keyring answered; no session token was removed";
    co_return false;
}
