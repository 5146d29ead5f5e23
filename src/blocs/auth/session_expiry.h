#pragma once

#include "enums/home_screen_type.h"

#include <QObject>
#include <QString>

#include <optional>
#include <qcorotask.h>

class AuthCubit;
class AuthRepository;
class EventBus;

// Ends a session the service stopped accepting: a 401 (or "Invalid token") on a signed-in request clears the
// session kept on this machine and asks for the sign-in screen, which shows why, with the e-mail filled in.
// Signing in again as the same user returns to the home entry that was open; another user starts fresh.
class SessionExpiry : public QObject
{
    Q_OBJECT
public:
    SessionExpiry(EventBus& bus, AuthCubit& auth, AuthRepository& repository, QObject* parent = nullptr);

    static QString expiredText() { return QStringLiteral("Your session has expired. Please sign in again."); }

    // What the sign-in screen shows after an expiry, until the next sign-in.
    struct Notice
    {
        QString message;
        QString email;
    };
    std::optional<Notice> notice() const;

    // The home shell tells which entry is open, so that an expiry can return to it.
    void noteOpenEntry(HomeScreenType entry) { m_openEntry = entry; }
    // The entry to reopen for the user who just signed in (once), or nullopt for a fresh start.
    std::optional<HomeScreenType> takeReturnEntry(const QString& email);

signals:
    // The session ended on the service and was cleared here: show the sign-in screen.
    void expired();

private:
    QCoro::Task<> onSignedOut();

    AuthCubit& m_auth;
    AuthRepository& m_repository;
    std::optional<HomeScreenType> m_openEntry;
    std::optional<HomeScreenType> m_returnEntry;
    QString m_email;
    bool m_ending = false;
};
