/*
 * Decides at run time whether cell pictures are copied with 32-byte AVX2 stores, and provides
 * those copies. ProcessorHasWideStores asks the processor, WideStoresAvailable caches its answer
 * and combines it with g_allowed (set by AllowWideStores), and callers check WideStoresAvailable
 * before calling CopyCellWide or CopyTwoByTwoCellsWide. Only those copy functions carry the avx2
 * target attribute, so the rest of the file keeps the build's baseline instructions. Without
 * KRAV_WIDE_STORES the copies fall back to memcpy, or copy nothing.
 */
#include "simd/WideStores.h"

#include "simd/Simd.h"

#include <cstring>

#if KRAV_SIMD && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
// Only GCC-compatible compilers on x86 offer __builtin_cpu_supports and the target attribute, and
// KRAV_SIMD=0 leaves this undefined as well.
#define KRAV_WIDE_STORES 1
#include <immintrin.h>
#endif

namespace krav::simd {

namespace {

// Starts true, so the processor's answer alone decides until AllowWideStores(false) is called.
bool g_allowed = true;

bool ProcessorHasWideStores() {
#if defined(KRAV_WIDE_STORES)
    // Fills in the processor data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

} // namespace

bool WideStoresAvailable() {
    // The static is initialised once, so the processor is asked once; g_allowed is read on every
    // call, so a switch takes effect at once.
    static const bool has = ProcessorHasWideStores();
    return has && g_allowed;
}

void AllowWideStores(bool allowed) {
    g_allowed = allowed;
}

#if defined(KRAV_WIDE_STORES)

namespace {

// Each of the N rows is N pixels, copied in 8-pixel (32-byte) stores: one store a row for N = 8,
// four for N = 32. Picture rows lie N apart, output rows stride apart.
template <int N>
__attribute__((target("avx2"))) void CopyCellWide(std::uint32_t* to, std::ptrdiff_t stride,
                                                  const std::uint32_t* picture) {
    for (int row = 0; row < N; ++row, to += stride, picture += N)
        for (int x = 0; x < N; x += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(picture + x)));
}

} // namespace

__attribute__((target("avx2"))) void CopyCellWide(std::uint32_t* to, std::ptrdiff_t stride,
                                                  const std::uint32_t* picture, int size) {
    // Any size other than 8 or 16 is copied as 32.
    switch (size) {
    case 8:
        return CopyCellWide<8>(to, stride, picture);
    case 16:
        return CopyCellWide<16>(to, stride, picture);
    default:
        return CopyCellWide<32>(to, stride, picture);
    }
}

__attribute__((target("avx2"))) int CopyTwoByTwoCellsWide(const std::uint32_t* pictures,
                                                          const std::uint8_t* kinds, int column,
                                                          int endColumn, std::uint32_t* to,
                                                          std::ptrdiff_t stride) {
    // A cell's whole picture is one 16-byte load: its top line the low half, its bottom the
    // high one. Cells 0 and 2 side by side with 1 and 3 give both lines of all four.
    const auto whole = [&](int c) {
        // Each 2 x 2 picture is four pixels (16 bytes), hence kinds[c] * 4.
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pictures + kinds[c] * 4));
    };
    // Four cells are eight pixels, so one 32-byte store per line. With column 0 and endColumn 10,
    // columns 0..7 are copied and 8 is returned.
    for (; column + 4 <= endColumn; column += 4, to += 8) {
        // The unpacks work within each 128-bit half: the low half pairs cell 0 with cell 1 and the
        // high half pairs cell 2 with cell 3, so each line comes out in column order.
        const __m256i evens = _mm256_setr_m128i(whole(column), whole(column + 2));
        const __m256i odds = _mm256_setr_m128i(whole(column + 1), whole(column + 3));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), _mm256_unpacklo_epi64(evens, odds));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + stride),
                            _mm256_unpackhi_epi64(evens, odds));
    }
    // The caller copies the last one to three columns with narrower stores.
    return column;
}

#else

// Never called without the wide stores; the plain copy all the same.
void CopyCellWide(std::uint32_t* to, std::ptrdiff_t stride, const std::uint32_t* picture,
                  int size) {
    // A row holds size pixels, and the picture's rows lie size apart.
    for (int row = 0; row < size; ++row, to += stride, picture += size)
        std::memcpy(to, picture, static_cast<std::size_t>(size) * sizeof(std::uint32_t));
}

int CopyTwoByTwoCellsWide(const std::uint32_t*, const std::uint8_t*, int column, int,
                          std::uint32_t*, std::ptrdiff_t) {
    // Returning column unchanged leaves every cell to the caller.
    return column;
}

#endif

} // namespace krav::simd
