#pragma once

#include "models/user.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <qcorotask.h>

#include <optional>

class CredentialStore;
class PreferencesStore;

// The session kept on this machine: the user record and the signed-in flag in the preferences,
// the bearer token in the secure credential store. Reads are immediate from in-memory copies.
//
// When no credential store is available the token is never written in the clear: it stays in
// memory for this run and nothing of the session is persisted, so the next start shows sign-in.
//
// The writes return whether the value was persisted (it is in memory for this run either way); a failure
// is logged. Each service address has its own stores (SessionScope), handed in by whoever creates them.
class LocalRepository
{
public:
    static constexpr auto kTokenKey = "token";
    static constexpr auto kUserKey = "user";
    static constexpr auto kLoggedInKey = "UserLoggedIn";

    LocalRepository(PreferencesStore& preferences, CredentialStore& credentials);

    // The process-wide store over the registered platform services, opened on the first call.
    static QCoro::Task<LocalRepository*> instance();
    // The same store, made on the first call but not opened: start-up shows the splash screen while the
    // credential store answers.
    static LocalRepository& shared();

    // Loads the token and moves a token left in the preferences by an older version into the secure store.
    // The keyring is read only when the preferences say a session is stored (or hold an older version's
    // token); a stored session whose token the keyring no longer holds reads as signed out.
    QCoro::Task<> open();
    // True once open() has started.
    bool isOpen() const { return m_open; }
    // Runs `callback` once open() has finished: at once when it has, otherwise right after it finishes.
    void whenOpened(std::function<void()> callback);
    bool persistsSession() const { return m_secureStoreAvailable; }

    QString getToken() const { return m_token; }
    QCoro::Task<bool> saveToken(QString token);
    // Told true when saveToken starts waiting for the credential store and false when it has answered: a
    // keyring that must first be created or unlocked keeps it waiting for the user. One listener; an empty
    // function removes it.
    void setKeyringWaitListener(std::function<void(bool waiting)> listener);

    // The stored user, or nullopt when none is stored or the stored text is not a valid user record.
    std::optional<User> getUser() const;
    QCoro::Task<bool> saveUser(User user);

    QCoro::Task<bool> setUserLoggedIn();
    bool isUserLoggedIn() const;

    // Removes every preference of the application and the token; the session reads as signed out at once.
    // False (and a warning) when the preferences file or the keyring could not be cleared: the keyring
    // removal is tried twice.
    QCoro::Task<bool> clearDatabase();

private:
    QVariant read(const QString& key) const;
    bool write(const QString& key, const QVariant& value);
    QCoro::Task<bool> removeStoredToken();
    void markSecureStoreUnavailable();
    void forgetSessionWithoutToken();

    std::function<void(bool)> m_keyringWaitListener;
    PreferencesStore& m_preferences;
    CredentialStore& m_credentials;
    QString m_token;
    QVariantMap m_memoryOnly; // session values kept for this run only (no secure store)
    bool m_open = false;
    bool m_opened = false; // open() has finished
    QList<std::function<void()>> m_openedCallbacks;
    bool m_secureStoreAvailable = true;
    bool m_keyringAnswered = false; // the credential store answered at least once in this run
    bool m_tokenMayBeStored = true; // false only while the credential store is known to hold no token
};
