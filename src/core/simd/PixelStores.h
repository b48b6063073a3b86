#pragma once

// Writing the pixels of the map view (32-bit, rows stride pixels apart).

#include "simd/Simd.h"
#include "simd/WideStores.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace krav::simd {

// Filling large parts of a picture too large for the cache (a 1920 x 1080 view is 8 MB):
// streaming stores go straight to memory, where ordinary stores first fetch each line's old
// contents, doubling the traffic for pixels that are only overwritten. Call FinishStreaming()
// before the picture is handed on. Spans shorter than STREAMED_SPAN are written the ordinary
// way.
inline constexpr std::size_t STREAMED_SPAN = 64;
namespace scalar {
inline void StreamFill(std::uint32_t* to, std::size_t count, std::uint32_t colour) {
    std::fill_n(to, count, colour);
}
inline void FinishStreaming() {}
} // namespace scalar
#if KRAV_SSE2
namespace sse2 {
inline void StreamFill(std::uint32_t* to, std::size_t count, std::uint32_t colour) {
    if (count >= STREAMED_SPAN) {
        for (; reinterpret_cast<std::uintptr_t>(to) % 16 != 0; --count)
            *to++ = colour;
        const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
        for (; count >= 4; count -= 4, to += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(to), four);
    }
    std::fill_n(to, count, colour);
}
// Makes the streamed pixels visible to every reader, as ordinary stores are.
inline void FinishStreaming() {
    _mm_sfence();
}
} // namespace sse2
#endif

// Cells of 2 x 2 pixels, columns `column` up to `endColumn`, each from pictures + 4 x its
// kind (its top line, then its bottom one); line 0 to `to`, line 1 to to + stride.
namespace scalar {
inline void CopyTwoByTwoCells(const std::uint32_t* pictures, const std::uint8_t* kinds, int column,
                              int endColumn, std::uint32_t* to, std::ptrdiff_t stride) {
    for (; column < endColumn; ++column, to += 2) {
        const std::uint32_t* picture = pictures + kinds[column] * 4;
        std::memcpy(to, picture, 2 * sizeof(std::uint32_t));
        std::memcpy(to + stride, picture + 2, 2 * sizeof(std::uint32_t));
    }
}
} // namespace scalar
#if KRAV_SSE2
namespace sse2 {
inline void CopyTwoByTwoCells(const std::uint32_t* pictures, const std::uint8_t* kinds, int column,
                              int endColumn, std::uint32_t* to, std::ptrdiff_t stride) {
    // Four cells to a store on each line where the processor has the wide stores.
    if (WideStoresAvailable()) {
        const int done = CopyTwoByTwoCellsWide(pictures, kinds, column, endColumn, to, stride);
        to += (done - column) * 2;
        column = done;
    }
    // Else (and for the last cells) two to a store: a cell's whole picture is one load, its
    // top line the low half, its bottom the high.
    const auto whole = [&](int c) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pictures + kinds[c] * 4));
    };
    for (; column + 2 <= endColumn; column += 2, to += 4) {
        const __m128i first = whole(column);
        const __m128i second = whole(column + 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_unpacklo_epi64(first, second));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + stride),
                         _mm_unpackhi_epi64(first, second));
    }
    scalar::CopyTwoByTwoCells(pictures, kinds, column, endColumn, to, stride);
}
} // namespace sse2
#endif

// The line of count cells a pixel each: line[i] = pixelOf[kinds[i]]. pairOf holds the pixels
// of two kinds at once (the first in the low byte of the index, its pixel in the low half).
// Streamed: with streaming stores (see StreamFill).
namespace scalar {
template <bool Streamed>
void PixelsOfKinds(const std::uint8_t* kinds, int count, std::uint32_t* line,
                   const std::uint32_t* pixelOf, const std::uint64_t*) {
    for (int i = 0; i < count; ++i)
        line[i] = pixelOf[kinds[i]];
}
} // namespace scalar
#if KRAV_SSE2
namespace sse2 {
template <bool Streamed>
void PixelsOfKinds(const std::uint8_t* kinds, int count, std::uint32_t* line,
                   const std::uint32_t* pixelOf, const std::uint64_t* pairOf) {
    // Eight at a time: one load of eight kinds, and one lookup for each two of them. Streamed
    // stores need 16-byte alignment, which the first pixels reach one by one.
    int i = 0;
    for (; Streamed && i < count && reinterpret_cast<std::uintptr_t>(line + i) % 16 != 0; ++i)
        line[i] = pixelOf[kinds[i]];
    for (const int last = count - 8; i <= last; i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, kinds + i, sizeof eight);
        const auto pair = [&](int k) {
            return _mm_loadl_epi64(
                reinterpret_cast<const __m128i*>(pairOf + (eight >> (16 * k) & 0xFFFFu)));
        };
        auto* to = reinterpret_cast<__m128i*>(line + i);
        if constexpr (Streamed) {
            _mm_stream_si128(to, _mm_unpacklo_epi64(pair(0), pair(1)));
            _mm_stream_si128(to + 1, _mm_unpacklo_epi64(pair(2), pair(3)));
        } else {
            _mm_storeu_si128(to, _mm_unpacklo_epi64(pair(0), pair(1)));
            _mm_storeu_si128(to + 1, _mm_unpacklo_epi64(pair(2), pair(3)));
        }
    }
    scalar::PixelsOfKinds<Streamed>(kinds + i, count - i, line + i, pixelOf, pairOf);
}
} // namespace sse2
#endif

} // namespace krav::simd
