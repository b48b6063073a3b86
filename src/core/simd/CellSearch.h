#pragma once

// Searches over 32-bit cells.

#include "simd/Simd.h"

#include <cstdint>

namespace krav::simd {

// Whether any of count values lies from first to last (both included, first <= last). All of
// them are looked at: it serves whole-row searches where a match is rare.
namespace scalar {
inline bool AnyInRange(const std::uint32_t* values, int count, std::uint32_t first,
                       std::uint32_t last) {
    bool found = false;
    for (int i = 0; i < count; ++i)
        found |= values[i] - first <= last - first;
    return found;
}
} // namespace scalar
#if KRAV_SSE2
namespace sse2 {
inline bool AnyInRange(const std::uint32_t* values, int count, std::uint32_t first,
                       std::uint32_t last) {
    // Unsigned "v - first < last - first + 1" for four at a time, as a signed compare of both
    // sides with their top bit flipped; the full range, whose count of values wraps to 0, holds
    // any value.
    if (last - first == UINT32_MAX)
        return count > 0;
    const __m128i sign = _mm_set1_epi32(INT32_MIN);
    const __m128i base = _mm_set1_epi32(static_cast<int>(first));
    const __m128i limit = _mm_xor_si128(_mm_set1_epi32(static_cast<int>(last - first + 1)), sign);
    __m128i any = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i));
        any = _mm_or_si128(any,
                           _mm_cmplt_epi32(_mm_xor_si128(_mm_sub_epi32(four, base), sign), limit));
    }
    return _mm_movemask_epi8(any) != 0 || scalar::AnyInRange(values + i, count - i, first, last);
}
} // namespace sse2
#endif

// Whether all count values equal value.
namespace scalar {
inline bool AllEqual(const std::uint32_t* values, int count, std::uint32_t value) {
    bool equal = true;
    for (int i = 0; i < count; ++i)
        equal &= values[i] == value;
    return equal;
}
} // namespace scalar
#if KRAV_SSE2
namespace sse2 {
inline bool AllEqual(const std::uint32_t* values, int count, std::uint32_t value) {
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(value));
    __m128i equal = _mm_set1_epi32(-1);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i));
        equal = _mm_and_si128(equal, _mm_cmpeq_epi32(four, wanted));
    }
    return _mm_movemask_epi8(equal) == 0xFFFF && scalar::AllEqual(values + i, count - i, value);
}
} // namespace sse2
#endif

// Sixteen values, when all are below limit (at most 256), as bytes into out; false, with
// nothing written, when one is not.
inline constexpr int PACKED = 16;
namespace scalar {
inline bool PackBelow(const std::uint32_t* values, std::uint32_t limit, std::uint8_t* out) {
    bool below = true;
    for (int i = 0; i < PACKED; ++i)
        below &= values[i] < limit;
    if (!below)
        return false;
    for (int i = 0; i < PACKED; ++i)
        out[i] = static_cast<std::uint8_t>(values[i]);
    return true;
}
} // namespace scalar
#if KRAV_SSE2
namespace sse2 {
inline bool PackBelow(const std::uint32_t* values, std::uint32_t limit, std::uint8_t* out) {
    // Unsigned "below limit" as a signed comparison with the sign bits flipped.
    const __m128i flip = _mm_set1_epi32(INT32_MIN);
    const __m128i top = _mm_xor_si128(_mm_set1_epi32(static_cast<int>(limit)), flip);
    __m128i four[4];
    __m128i below = _mm_set1_epi32(-1);
    for (int k = 0; k < 4; ++k) {
        four[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + 4 * k));
        below = _mm_and_si128(below, _mm_cmplt_epi32(_mm_xor_si128(four[k], flip), top));
    }
    if (_mm_movemask_epi8(below) != 0xFFFF)
        return false;
    // Values below 256 pass both saturating packs unchanged.
    const __m128i low = _mm_packs_epi32(four[0], four[1]);
    const __m128i high = _mm_packs_epi32(four[2], four[3]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
    return true;
}
} // namespace sse2
#endif

// Which of count bytes (at most 16) are at least least, as bits: bit i for bytes[i].
namespace scalar {
inline unsigned BytesAtLeast(const std::uint8_t* bytes, int count, std::uint8_t least) {
    unsigned bits = 0;
    for (int i = 0; i < count; ++i)
        bits |= static_cast<unsigned>(bytes[i] >= least) << i;
    return bits;
}
} // namespace scalar
#if KRAV_SSE2
namespace sse2 {
inline unsigned BytesAtLeast(const std::uint8_t* bytes, int count, std::uint8_t least) {
    if (count != 16)
        return scalar::BytesAtLeast(bytes, count, least);
    // A byte is at least `least` when it is the larger of the two.
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i larger = _mm_max_epu8(sixteen, _mm_set1_epi8(static_cast<char>(least)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(larger, sixteen)));
}
} // namespace sse2
#endif

} // namespace krav::simd
