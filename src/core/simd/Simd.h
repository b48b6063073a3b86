#pragma once

// Every use of the processor's vector instructions lives in this folder. Each operation is
// written twice, side by side: a plain loop in simd::scalar and the vector code in simd::sse2,
// with the same results for every input (tests compare them). simd::X is the one the build
// chose: the vector code where the compiler targets SSE2, unless the build was configured with
// -DKRAV_SIMD=OFF (KRAV_SIMD=0), which takes the plain loops everywhere, the run-time choice of
// the wide stores (WideStores.h) included.

#if !defined(KRAV_SIMD)
#define KRAV_SIMD 1
#endif

#if KRAV_SIMD && defined(__SSE2__)
#define KRAV_SSE2 1
#include <emmintrin.h>
#else
#define KRAV_SSE2 0
#endif

#include <cstdint>

namespace krav::simd {

namespace scalar {}
#if KRAV_SSE2
namespace sse2 {}
using namespace sse2;
#else
using namespace scalar;
#endif

namespace scalar {

// A little-endian 32-bit word, whatever the machine's order.
inline std::uint32_t LoadU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

inline void StoreU32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

} // namespace scalar

} // namespace krav::simd
