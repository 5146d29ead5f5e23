#pragma once

#include "otp_issue_limiter.h"
#include "sim_request.h"
#include "sim_response.h"

#include <optional>

struct SimServices;
class SimRouter;

// Sign-in, sign-out, sign-up with a one-time code, password reset and account deletion.
// One client address gets at most OtpIssueLimiter::kMaxIssues codes per window; further
// requests are answered 429 with a "message" and Retry-After.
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
    // The 429 answer when the caller's address may not have another code issued now.
    std::optional<SimResponse> issueRefusal(const SimRequest& request);

    SimServices& m_services;
    OtpIssueLimiter m_issueLimiter;
};
