#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// One needle made ready to be looked for many times (Horspool's shift table, built once): in one client's
// text after another, or in one long buffer that holds them all. Byte-wise, so UTF-8 text finds UTF-8 text.
class SubstringFinder
{
public:
    SubstringFinder() = default;
    explicit SubstringFinder(std::string needle);

    const std::string& needle() const { return m_needle; }
    bool isEmpty() const { return m_needle.empty(); }

    // The offset of the first occurrence at or after from, or std::string_view::npos. An empty needle is
    // found at from.
    std::size_t find(std::string_view haystack, std::size_t from = 0) const;
    bool foundIn(std::string_view haystack) const { return find(haystack) != std::string_view::npos; }

private:
    std::string m_needle;
    std::array<std::size_t, 256> m_shift{};
};
