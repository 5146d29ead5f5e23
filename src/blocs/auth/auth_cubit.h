#pragma once

#include "blocs/auth/auth_state.h"
#include "core/cubit.h"
#include "repositories/auth_repository.h"

#include <qcorotask.h>

class LocalRepository;

// The application-wide authentication flow: sign-in and the two steps of sign-up.
// Screens do not await the operations; they follow the published states.
class AuthCubit : public Cubit<AuthState>
{
    Q_OBJECT
public:
    // The session store gives the stored token with the stored user.
    AuthCubit(AuthRepository& repository, LocalRepository& localRepository, QObject* parent = nullptr);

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

    AuthRepository& m_repository;
    LocalRepository& m_local;
};
