/*
 * Finds the first byte-wise occurrence of the stored needle in a haystack, starting at an offset.
 * Cases with no room, an empty needle and a one-byte needle (memchr) are settled first. Otherwise
 * an SSE2 loop screens sixteen starting places per step by their first and last bytes. A scalar
 * loop then tests the places that are left, starting where the vector loop stopped.
 */
#include "core/substring_finder.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::size_t SubstringFinder::find(std::string_view haystack, std::size_t from) const
{
    const std::size_t size = m_needle.size();
    // from is checked before the subtraction, so it cannot wrap; haystack 10, from 8, needle 3
    // leaves 2 < 3, so npos.
    if (from > haystack.size() || haystack.size() - from < size)
        return std::string_view::npos;
    if (size == 0)
        return from;
    const char* const begin = haystack.data();
    const char* const needle = m_needle.data();
    if (size == 1) {
        const void* at = std::memchr(begin + from, needle[0], haystack.size() - from);
        return at ? std::size_t(static_cast<const char*>(at) - begin) : std::string_view::npos;
    }
    // Here size is at least 2, so the middle compare below has size - 2 >= 0 bytes.
    const std::size_t last = haystack.size() - size; // the last place the needle fits
    std::size_t at = from;
#if defined(__SSE2__)
    // Sixteen places at a time: those whose first and last bytes match are compared whole.
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i end = _mm_set1_epi8(needle[size - 1]);
    // at + 15 <= last keeps both loads inside the haystack: with haystack 40 and needle 5, last is
    // 35, and the block at 20 tests places 20..35 and reads tails 24..39.
    for (; at + 15 <= last; at += 16) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + at));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + at + size - 1));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(heads, first), _mm_cmpeq_epi8(tails, end))));
        while (mask) {
            // ctz takes the lowest set bit first, so places are tried left to right and the first
            // hit returned is the leftmost.
            const std::size_t place = at + std::size_t(__builtin_ctz(mask));
            // The first and last bytes already matched; for a two-byte needle this compares zero
            // bytes and succeeds.
            if (std::memcmp(begin + place + 1, needle + 1, size - 2) == 0)
                return place;
            mask &= mask - 1;
        }
    }
#endif
    // Finishes the fewer than sixteen places after the last full block, or every place when SSE2
    // is not built.
    for (; at <= last; ++at)
        if (begin[at] == needle[0] && begin[at + size - 1] == needle[size - 1] &&
            std::memcmp(begin + at + 1, needle + 1, size - 2) == 0)
            return at;
    return std::string_view::npos;
}
