#include "core/substring_finder.h"

#include <cstring>

SubstringFinder::SubstringFinder(std::string needle) : m_needle(std::move(needle))
{
    const std::size_t size = m_needle.size();
    m_shift.fill(size);
    for (std::size_t i = 0; i + 1 < size; ++i)
        m_shift[static_cast<unsigned char>(m_needle[i])] = size - 1 - i;
}

std::size_t SubstringFinder::find(std::string_view haystack, std::size_t from) const
{
    const std::size_t size = m_needle.size();
    if (from > haystack.size() || haystack.size() - from < size)
        return std::string_view::npos;
    if (size == 0)
        return from;
    const char* const begin = haystack.data();
    if (size == 1) {
        const void* at = std::memchr(begin + from, m_needle[0], haystack.size() - from);
        return at ? std::size_t(static_cast<const char*>(at) - begin) : std::string_view::npos;
    }
    const char* const needle = m_needle.data();
    const unsigned char last = static_cast<unsigned char>(needle[size - 1]);
    const std::size_t end = haystack.size() - size; // the last start that fits
    std::size_t at = from;
    while (at <= end) {
        const unsigned char tail = static_cast<unsigned char>(begin[at + size - 1]);
        if (tail == last && std::memcmp(begin + at, needle, size - 1) == 0)
            return at;
        at += m_shift[tail];
    }
    return std::string_view::npos;
}
