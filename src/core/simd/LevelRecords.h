#pragma once

// Runs of the records of a level file: 32-bit little-endian words, code << 24 | y << 12 | x.

#include "simd/Simd.h"

#include <cstdint>

namespace krav::simd {

// When the READ_RUN records at `records` place codes 1 to lastCode (below 256) on consecutive
// cells of one row of a side x side map (side at most 4096), writes their cells (code - 1) to
// map from the first one's place, adds how many codes equal countedCode to counted and returns
// that place, y * side + x. Otherwise it returns -1 and changes nothing.
inline constexpr int READ_RUN = 16;
namespace scalar {
inline int ReadTileRun(const std::uint8_t* records, int side, std::uint32_t lastCode,
                       std::uint32_t countedCode, std::uint32_t* map, int& counted) {
    const std::uint32_t place = LoadU32(records) & 0xFFFFFF;
    const std::uint32_t x = place & 0xFFF, y = place >> 12;
    const auto size = static_cast<std::uint32_t>(side);
    if (x + READ_RUN > size || y >= size)
        return -1;
    bool tiles = true;
    int count = 0;
    for (int k = 0; k < READ_RUN; ++k) {
        const std::uint32_t record = LoadU32(records + k * 4);
        const std::uint32_t code = record >> 24;
        tiles &= ((record & 0xFFFFFF) == place + k) & (code - 1 < lastCode);
        count += code == countedCode;
    }
    if (!tiles)
        return -1;
    counted += count;
    const int at = static_cast<int>(y * size + x);
    for (int k = 0; k < READ_RUN; ++k)
        map[at + k] = (LoadU32(records + k * 4) >> 24) - 1;
    return at;
}
} // namespace scalar
#if KRAV_SSE2
namespace sse2 {
inline int ReadTileRun(const std::uint8_t* records, int side, std::uint32_t lastCode,
                       std::uint32_t countedCode, std::uint32_t* map, int& counted) {
    const std::uint32_t place = scalar::LoadU32(records) & 0xFFFFFF;
    const std::uint32_t x = place & 0xFFF, y = place >> 12;
    const auto size = static_cast<std::uint32_t>(side);
    if (x + READ_RUN > size || y >= size)
        return -1;
    // Eight records at a time (x86 is little-endian, as the file is). A record less the place
    // expected for it leaves its code alone when the place is right; codes go on in 16-bit
    // lanes, eight to a register, for the checks of the code range.
    const __m128i expected0 =
        _mm_add_epi32(_mm_set1_epi32(static_cast<int>(place)), _mm_setr_epi32(0, 1, 2, 3));
    __m128i misplaced = _mm_setzero_si128();
    __m128i notTile = _mm_setzero_si128();
    __m128i found = _mm_setzero_si128(); // counted codes per lane, counted down
    __m128i tiles[READ_RUN / 4];
    for (int k = 0; k < READ_RUN / 4; k += 2) {
        const __m128i expected = _mm_add_epi32(expected0, _mm_set1_epi32(k * 4));
        const __m128i a = _mm_sub_epi32(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(records + k * 16)), expected);
        const __m128i b =
            _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(records + k * 16 + 16)),
                          _mm_add_epi32(expected, _mm_set1_epi32(4)));
        misplaced =
            _mm_or_si128(misplaced, _mm_or_si128(_mm_slli_epi32(a, 8), _mm_slli_epi32(b, 8)));
        const __m128i codeA = _mm_srli_epi32(a, 24), codeB = _mm_srli_epi32(b, 24);
        const __m128i codes = _mm_packs_epi32(codeA, codeB);
        notTile = _mm_or_si128(notTile, _mm_cmplt_epi16(codes, _mm_set1_epi16(1)));
        notTile = _mm_or_si128(
            notTile, _mm_cmpgt_epi16(codes, _mm_set1_epi16(static_cast<short>(lastCode))));
        found = _mm_add_epi16(
            found, _mm_cmpeq_epi16(codes, _mm_set1_epi16(static_cast<short>(countedCode))));
        tiles[k] = _mm_sub_epi32(codeA, _mm_set1_epi32(1));
        tiles[k + 1] = _mm_sub_epi32(codeB, _mm_set1_epi32(1));
    }
    const __m128i fine = _mm_cmpeq_epi32(_mm_or_si128(misplaced, notTile), _mm_setzero_si128());
    if (_mm_movemask_epi8(fine) != 0xFFFF)
        return -1;
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(found, _mm_setzero_si128())) != 0xFFFF) {
        alignas(16) std::int16_t perLane[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(perLane), found);
        for (const std::int16_t lane : perLane)
            counted -= lane;
    }
    const int at = static_cast<int>(y * size + x);
    for (int k = 0; k < READ_RUN / 4; ++k)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(map + at + k * 4), tiles[k]);
    return at;
}
} // namespace sse2
#endif

// Writes WRITE_RUN cells as records, code cell + 1 at places place, place + 1, ..., and tells
// whether the cells were all below `tiles` (at most 2^31). When they were not, what it wrote
// is to be written over.
inline constexpr int WRITE_RUN = 8;
namespace scalar {
inline bool WriteTileRun(std::uint8_t* out, const std::uint32_t* cells, std::uint32_t place,
                         std::uint32_t tiles) {
    bool below = true;
    for (int i = 0; i < WRITE_RUN; ++i) {
        below &= cells[i] < tiles;
        StoreU32(out + i * 4, (cells[i] + 1) << 24 | (place + static_cast<std::uint32_t>(i)));
    }
    return below;
}
} // namespace scalar
#if KRAV_SSE2
namespace sse2 {
inline bool WriteTileRun(std::uint8_t* out, const std::uint32_t* cells, std::uint32_t place,
                         std::uint32_t tiles) {
    // Four at a time (x86 is little-endian, as the file is); "below" as signed values.
    __m128i below = _mm_set1_epi32(-1);
    const __m128i first =
        _mm_add_epi32(_mm_set1_epi32(static_cast<int>(place)), _mm_setr_epi32(0, 1, 2, 3));
    for (int i = 0; i < WRITE_RUN; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i));
        below = _mm_and_si128(below, _mm_cmpgt_epi32(four, _mm_set1_epi32(-1)));
        below =
            _mm_and_si128(below, _mm_cmplt_epi32(four, _mm_set1_epi32(static_cast<int>(tiles))));
        const __m128i places = _mm_add_epi32(first, _mm_set1_epi32(i));
        const __m128i codes = _mm_slli_epi32(_mm_add_epi32(four, _mm_set1_epi32(1)), 24);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4), _mm_or_si128(codes, places));
    }
    return _mm_movemask_epi8(below) == 0xFFFF;
}
} // namespace sse2
#endif

} // namespace krav::simd
