#pragma once

#include "blocs/plans/my_account_state.h"
#include "core/cubit.h"

class AuthRepository;

// The signed-in user's plan, read from the session store (no request).
class MyAccountCubit : public Cubit<MyAccountState>
{
    Q_OBJECT
public:
    // Reads the stored user at once.
    explicit MyAccountCubit(AuthRepository& auth, QObject* parent = nullptr);

    // Reads the stored user again (a later sign-in may have changed the plan).
    void refresh();

private:
    AuthRepository& m_auth;
};
