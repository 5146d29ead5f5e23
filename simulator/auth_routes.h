#pragma once

#include "sim_request.h"
#include "sim_response.h"

struct SimServices;
class SimRouter;

// Sign-in, sign-out, sign-up with a one-time code, password reset and account deletion.
class AuthRoutes
{
public:
    explicit AuthRoutes(SimServices& services);
    void registerOn(SimRouter& router);

    static constexpr int kMinPasswordLength = 6;

private:
    SimResponse login(SimRequest& request);
    SimResponse logout(SimRequest& request);
    SimResponse deleteAccount(SimRequest& request);
    SimResponse sendSignupOtp(SimRequest& request);
    SimResponse verifySignupOtp(SimRequest& request);
    SimResponse forgotPassword(SimRequest& request);
    SimResponse resetPassword(SimRequest& request);

    SimServices& m_services;
};
