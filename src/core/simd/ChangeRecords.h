#pragma once

// The undo history's record of a row of cells before they change: per cell three 16-bit
// little-endian words, x, y and the cell's low 16 bits (EMPTY_CELL's are -1).

#include "simd/Simd.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace krav::simd {

inline constexpr int CHANGE_BYTES = 6;

// Writes the records of cells left to right - 1 of row (map row y) to out, a record after
// another, and nothing past the last.
namespace scalar {
inline void RecordRow(void* out, const std::uint32_t* row, int left, int right, int y) {
    static_assert(std::endian::native == std::endian::little);
    // Each as one 8-byte store whose last two bytes the next record overwrites, the last one
    // on its own.
    auto* bytes = static_cast<std::uint8_t*>(out);
    const std::uint64_t rowBits = std::uint64_t{static_cast<std::uint16_t>(y)} << 16;
    for (int x = left; x < right - 1; ++x, bytes += CHANGE_BYTES) {
        const std::uint64_t bits = rowBits | static_cast<std::uint16_t>(x) |
                                   std::uint64_t{static_cast<std::uint16_t>(row[x])} << 32;
        std::memcpy(bytes, &bits, sizeof bits);
    }
    if (left < right) {
        const std::uint16_t last[3] = {static_cast<std::uint16_t>(right - 1),
                                       static_cast<std::uint16_t>(y),
                                       static_cast<std::uint16_t>(row[right - 1])};
        std::memcpy(bytes, last, sizeof last);
    }
}
} // namespace scalar
#if KRAV_SSE2
namespace sse2 {
inline void RecordRow(void* out, const std::uint32_t* row, int left, int right, int y) {
    // Eight records (24 words, three registers) at a time: x, y and value words take turns.
    // The x and y words come from a pattern whose x words move on by eight each time; the
    // values are shuffled into their words. The rest one by one.
    constexpr int CHUNK = 8;
    alignas(16) std::int16_t pattern[3 * CHUNK] = {}, valueWords[3 * CHUNK] = {},
                                         step[3 * CHUNK] = {};
    for (int i = 0; i < CHUNK; ++i) {
        pattern[3 * i] = static_cast<std::int16_t>(left + i);
        pattern[3 * i + 1] = static_cast<std::int16_t>(y);
        valueWords[3 * i + 2] = -1;
        step[3 * i] = CHUNK;
    }
    const auto words = [](const std::int16_t* all, int k) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(all + 8 * k));
    };
    __m128i places[3] = {words(pattern, 0), words(pattern, 1), words(pattern, 2)};
    auto* bytes = static_cast<std::uint8_t*>(out);
    int x = left;
    for (; x + CHUNK <= right; x += CHUNK, bytes += 3 * 16) {
        const auto cells = [&](int k) {
            // Each cell's low 16 bits, sign-extended: the saturating pack then keeps them.
            const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + k));
            return _mm_srai_epi32(_mm_slli_epi32(four, 16), 16);
        };
        const __m128i values = _mm_packs_epi32(cells(0), cells(4)); // v0 .. v7
        // Value words: v0, v1 in words 2 and 5; v2, v3, v4 in 0, 3 and 6; v5, v6, v7 in 1, 4, 7.
        const __m128i spread[3] = {
            _mm_shufflelo_epi16(_mm_unpacklo_epi64(values, values), _MM_SHUFFLE(3, 0, 1, 0)),
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(values, _MM_SHUFFLE(3, 1, 1, 2)),
                                _MM_SHUFFLE(3, 0, 1, 0)),
            _mm_shufflehi_epi16(_mm_unpackhi_epi64(values, values), _MM_SHUFFLE(3, 2, 1, 2)),
        };
        for (int k = 0; k < 3; ++k) {
            const __m128i changes =
                _mm_or_si128(places[k], _mm_and_si128(spread[k], words(valueWords, k)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + 16 * k), changes);
            places[k] = _mm_add_epi16(places[k], words(step, k));
        }
    }
    scalar::RecordRow(bytes, row, x, right, y);
}
} // namespace sse2
#endif

} // namespace krav::simd
