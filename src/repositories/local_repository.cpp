#include "repositories/local_repository.h"

#include "core/app_error.h"
#include "core/platform/credential_store.h"
#include "core/platform/platform_services.h"
#include "core/platform/preferences_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSession, "tavri.session", QtWarningMsg)

LocalRepository::LocalRepository(PreferencesStore& preferences, CredentialStore& credentials)
    : m_preferences(preferences), m_credentials(credentials)
{
}

QCoro::Task<LocalRepository*> LocalRepository::instance()
{
    static LocalRepository* shared = nullptr;
    if (!shared)
        shared = new LocalRepository(PlatformServices::preferences(), PlatformServices::credentialStore());
    if (!shared->isOpen())
        co_await shared->open();
    co_return shared;
}

QCoro::Task<> LocalRepository::open()
{
    if (m_open)
        co_return;
    m_open = true;
    const QString tokenKey = QString::fromLatin1(kTokenKey);
    const CredentialRead stored = co_await m_credentials.read(tokenKey);
    if (stored.status == CredentialRead::Status::Found)
        m_token = stored.value;
    else if (stored.status == CredentialRead::Status::Unavailable)
        markSecureStoreUnavailable();

    // A token that an older version kept in the preferences moves to the secure store (or to memory).
    if (m_preferences.contains(tokenKey)) {
        const QString legacy = m_preferences.value(tokenKey).toString();
        if (m_secureStoreAvailable && !(co_await m_credentials.write(tokenKey, legacy)))
            markSecureStoreUnavailable();
        m_token = legacy;
        m_preferences.remove(tokenKey);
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

void LocalRepository::write(const QString& key, const QVariant& value)
{
    if (!m_secureStoreAvailable)
        m_memoryOnly.insert(key, value);
    else
        m_preferences.setValue(key, value);
}

QCoro::Task<> LocalRepository::saveToken(QString token)
{
    m_token = token;
    if (!m_secureStoreAvailable)
        co_return;
    if (!(co_await m_credentials.write(QString::fromLatin1(kTokenKey), token))) {
        markSecureStoreUnavailable();
        // Whatever was persisted so far moves to memory: a session without its token must not be restored.
        for (const char* key : {kUserKey, kLoggedInKey}) {
            const QString k = QString::fromLatin1(key);
            if (m_preferences.contains(k)) {
                m_memoryOnly.insert(k, m_preferences.value(k));
                m_preferences.remove(k);
            }
        }
    }
}

std::optional<User> LocalRepository::getUser() const
{
    const QVariant stored = read(QString::fromLatin1(kUserKey));
    if (!stored.isValid() || stored.isNull())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(stored.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw JsonDecodeError(error.errorString());
    if (!doc.isObject())
        throw JsonDecodeError(QStringLiteral("the stored user is not a JSON object"));
    return User::fromJson(doc.object());
}

QCoro::Task<> LocalRepository::saveUser(User user)
{
    write(QString::fromLatin1(kUserKey),
          QString::fromUtf8(QJsonDocument(user.toJson()).toJson(QJsonDocument::Compact)));
    co_return;
}

QCoro::Task<> LocalRepository::setUserLoggedIn()
{
    write(QString::fromLatin1(kLoggedInKey), true);
    co_return;
}

bool LocalRepository::isUserLoggedIn() const
{
    const QVariant v = read(QString::fromLatin1(kLoggedInKey));
    return v.isValid() && v.toBool();
}

QCoro::Task<> LocalRepository::clearDatabase()
{
    m_token.clear();
    m_memoryOnly.clear();
    m_preferences.clear();
    if (m_secureStoreAvailable)
        co_await m_credentials.remove(QString::fromLatin1(kTokenKey));
}
