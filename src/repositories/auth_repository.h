#pragma once

#include "models/auth_response.h"
#include "models/user.h"

#include <QByteArray>
#include <QString>
#include <qcorotask.h>

#include <functional>
#include <optional>

class LocalRepository;
class ServiceClient;

// Values entered on the sign-up form, sent to complete a sign-up.
struct SignupDetails
{
    QString address;
    QString email;
    std::optional<QString> photoPath;
    QString name;
    QString otp;
    QString password;
    QString phone;
    std::optional<QString> website;
};

// Every account operation, keeping the session store in step (sign-in and sign-up store the session,
// profile changes rewrite the user, sign-out and account deletion clear it).
class AuthRepository
{
public:
    AuthRepository(ServiceClient& service, LocalRepository& localRepository);

    std::optional<User> getUser() const;
    bool isUserLoggedIn() const;

    QCoro::Task<AuthResponse> login(QString email, QString password);
    // Ends the session whatever the service answers: the session store is cleared, then the sign-out hook
    // runs.
    QCoro::Task<> logout();
    // Ends a session the service no longer accepts, without asking it: the session store is cleared, then
    // the sign-out hook runs.
    QCoro::Task<> forgetSession();
    // Runs at the end of every sign-out (account deletion included), once the session store is cleared.
    void setSignOutHook(std::function<void()> hook) { m_signOutHook = std::move(hook); }
    QCoro::Task<> deleteAccount(QString password);
    QCoro::Task<> sendSignupOtp(QString email);
    QCoro::Task<AuthResponse> verifySignupOtp(SignupDetails details);
    QCoro::Task<> forgotPassword(QString email);
    QCoro::Task<> resetPassword(QString email, QString otp, QString password);
    QCoro::Task<> changePassword(QString oldPassword, QString newPassword);
    QCoro::Task<User> updateProfile(QString name, std::optional<QString> phone,
                                    std::optional<QString> address, std::optional<QString> website);
    QCoro::Task<User> uploadProfileImage(QString imagePath);
    // The webhook token, or nullopt when the service has none.
    QCoro::Task<std::optional<QString>> getWebhookToken();
    QCoro::Task<QString> generateWebhookToken();

private:
    // Reads a sign-in answer's body, then stores the session.
    QCoro::Task<AuthResponse> storeSession(QByteArray answer);

    ServiceClient& m_service;
    LocalRepository& m_local;
    std::function<void()> m_signOutHook;
};
