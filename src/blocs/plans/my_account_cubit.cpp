/*
 * Exposes the stored user's plan as MyAccountState, read once at construction and again on each
 * refresh().
 */
#include "blocs/plans/my_account_cubit.h"

#include "repositories/auth_repository.h"

namespace {
// With no stored user, the default state is returned: hasUser false and plan "free".
MyAccountState readState(const AuthRepository& auth)
{
    const std::optional<User> user = auth.getUser();
    if (!user)
        return {};
    MyAccountState state;
    state.hasUser = true;
    state.isPremium = user->isPremium;
    state.planType = user->planType;
    state.premiumExpiresAt = user->premiumExpiresAt;
    return state;
}
} // namespace

MyAccountCubit::MyAccountCubit(AuthRepository& auth, QObject* parent)
    : Cubit<MyAccountState>(readState(auth), parent), m_auth(auth)
{
}

void MyAccountCubit::refresh()
{
    publish(readState(m_auth));
}
