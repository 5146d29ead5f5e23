#pragma once

#include "models/auth_response.h"
#include "models/user.h"
#include "repositories/api_provider.h"

#include <QString>
#include <qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class EventBus;
class LocalRepository;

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

// The session context (session store + application event bus) and every account operation.
class AuthRepository
{
public:
    explicit AuthRepository(LocalRepository& localRepository);
    ~AuthRepository();

    LocalRepository& localRepository() const { return m_local; }
    EventBus* eventBus() const { return m_eventBus.get(); }

    // A fresh client with the token stored at this moment.
    ApiProvider apiProvider() const;
    // The request time-out (50 seconds; tests shorten it).
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    std::optional<User> getUser() const;
    bool isUserLoggedIn() const;

    QCoro::Task<AuthResponse> login(QString email, QString password);
    QCoro::Task<> logout();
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
    QCoro::Task<AuthResponse> storeSession(QJsonValue payload);

    LocalRepository& m_local;
    std::unique_ptr<EventBus> m_eventBus;
    std::chrono::milliseconds m_timeout = ApiProvider::kDefaultTimeout;
};
