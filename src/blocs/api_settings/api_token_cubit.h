#pragma once

#include "blocs/api_settings/api_token_state.h"
#include "core/action_result.h"
#include "core/cubit.h"

#include <qcorotask.h>

class AuthRepository;

// The account's webhook token: read it, generate a new one (which replaces the old one at once).
class ApiTokenCubit : public Cubit<ApiTokenState>
{
    Q_OBJECT
public:
    explicit ApiTokenCubit(AuthRepository& auth, QObject* parent = nullptr);

    // Reads the token. A failure is kept in the state's error and otherwise looks like "no token".
    QCoro::Task<> loadToken();
    // Generates a new token; ignored while a generation runs.
    QCoro::Task<ActionResult> generateToken();

private:
    AuthRepository& m_auth;
};
