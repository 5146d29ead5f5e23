#pragma once

#include <variant>

// The start state; the decision is pending.
struct SplashInitial
{
    bool operator==(const SplashInitial&) const = default;
};

// No usable session is stored: go to sign-in.
struct NavigateToLoginScreenState
{
    bool operator==(const NavigateToLoginScreenState&) const = default;
};

// A session is stored: go to the home shell.
struct NavigateToHomeState
{
    bool operator==(const NavigateToHomeState&) const = default;
};

using SplashState = std::variant<SplashInitial, NavigateToLoginScreenState, NavigateToHomeState>;
