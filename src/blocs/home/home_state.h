#pragma once

#include "enums/home_screen_type.h"

#include <variant>

// The start state, always on the dashboard.
struct HomeInitial
{
    HomeScreenType selected = HomeScreenType::dashboard;
    bool operator==(const HomeInitial&) const = default;
};

// The user selected a screen (also when it was already selected).
struct HomeTabChanged
{
    HomeScreenType selected;
    bool operator==(const HomeTabChanged&) const = default;
};

using HomeState = std::variant<HomeInitial, HomeTabChanged>;

inline HomeScreenType selectedScreen(const HomeState& state)
{
    return std::visit([](const auto& s) { return s.selected; }, state);
}
