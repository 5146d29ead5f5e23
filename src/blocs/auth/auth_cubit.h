#pragma once

#include "blocs/auth/auth_state.h"
#include "core/cubit.h"
#include "repositories/auth_repository.h"

#include <qcorotask.h>

class LocalRepository;
class QTimer;

// The application-wide authentication flow: sign-in and the two steps of sign-up.
// Screens do not await the operations; they follow the published states.
class AuthCubit : public Cubit<AuthState>
{
    Q_OBJECT
public:
    // The session store gives the stored token with the stored user.
    AuthCubit(AuthRepository& repository, LocalRepository& localRepository, QObject* parent = nullptr);
    ~AuthCubit() override;

    // The note of AuthLoading while storing the session waits for the keyring longer than kKeyringWaitMs.
    static QString keyringWaitNote() { return QStringLiteral("Waiting for the system keyring\u2026"); }
    static constexpr int kKeyringWaitMs = 1000;
    // Shown once a run, when a sign-in could not be stored.
    static QString sessionNotKeptText()
    {
        return QStringLiteral(
            "Your sign-in could not be saved in the system keyring, so you will need to sign "
            "in again next time.");
    }

    // Publishes AuthSuccess when the store holds the signed-in flag and a readable user; otherwise nothing.
    void checkAuthStatus();
    // AuthLoading, then AuthSuccess or AuthError.
    QCoro::Task<> login(QString email, QString password);
    // AuthLoading, then OtpSent or AuthError.
    QCoro::Task<> sendSignupOtp(QString email);
    // AuthLoading, then AuthSuccess or AuthError.
    QCoro::Task<> verifySignupOtp(SignupDetails details);

private:
    void publishError(std::exception_ptr error);
    void publishSignedIn(const AuthResponse& response);
    void onKeyringWait(bool waiting);

    AuthRepository& m_repository;
    LocalRepository& m_local;
    QTimer* m_keyringWait;
    bool m_toldSessionNotKept = false;
};
