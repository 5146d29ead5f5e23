#pragma once

#include "otp_issue_limiter.h"
#include "sign_in_throttle.h"
#include "sim_request.h"
#include "sim_response.h"

#include <optional>

struct SimServices;
class SimRouter;

// Sign-in, sign-out, sign-up with a one-time code, password reset and account deletion.
// One e-mail address gets at most OtpIssueLimiter::kMaxIssues codes per window, and after a
// few failed sign-ins on it every attempt waits for a growing delay (SignInThrottle); both
// refusals are 429 with a "message" and Retry-After.
class AuthRoutes
{
public:
    AuthRoutes(SimServices& services, SignInThrottle::Settings signIn);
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
    // The 429 answer when `email` may not have another code issued now.
    std::optional<SimResponse> issueRefusal(const QString& email);

    SimServices& m_services;
    OtpIssueLimiter m_issueLimiter;
    SignInThrottle m_signIns;
};
