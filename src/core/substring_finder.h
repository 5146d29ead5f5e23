#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One needle looked for many times: in one client's text after another, or in one long buffer that holds
// them all. Nothing is prepared per call (unlike memmem), and sixteen places are tried at once by their
// first and last bytes. Byte-wise, so UTF-8 text finds UTF-8 text.
class SubstringFinder
{
public:
    SubstringFinder() = default;
    explicit SubstringFinder(std::string needle) : m_needle(std::move(needle)) {}

    const std::string& needle() const { return m_needle; }
    bool isEmpty() const { return m_needle.empty(); }

    // The offset of the first occurrence at or after from, or std::string_view::npos. An empty needle is
    // found at from.
    std::size_t find(std::string_view haystack, std::size_t from = 0) const;
    bool foundIn(std::string_view haystack) const { return find(haystack) != std::string_view::npos; }

private:
    std::string m_needle;
};
