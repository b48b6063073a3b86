/*
 * Builds one table of function pointers per simd namespace, so a test loops over Twins() and calls
 * the same field on each entry. The KRAV_TWIN macro fills a Twin from a namespace name, turning
 * that name into the label. The scalar entry is always present, and the sse2 entry is added only
 * when KRAV_SSE2 is set. The macro is undefined after the table is built so that it does not reach
 * the files that include this header.
 */
#pragma once

// The two versions of every operation of src/core/simd, side by side: the plain loops, which
// every build has, and the vector code, where the build has it. Tests run each case through
// every twin and check it against what the operation means.
#include "simd/CellSearch.h"
#include "simd/ChangeRecords.h"
#include "simd/LevelRecords.h"
#include "simd/PixelStores.h"

#include <cstdint>
#include <vector>

namespace krav::test {

// The macro fills these fields by position, so the field order here must match the order of its
// initialisers.
struct Twin {
    const char* name;
    bool (*anyInRange)(const std::uint32_t*, int, std::uint32_t, std::uint32_t);
    bool (*allEqual)(const std::uint32_t*, int, std::uint32_t);
    bool (*packBelow)(const std::uint32_t*, std::uint32_t, std::uint8_t*);
    unsigned (*bytesAtLeast)(const std::uint8_t*, int, std::uint8_t);
    int (*readTileRun)(const std::uint8_t*, int, std::uint32_t, std::uint32_t, std::uint32_t*,
                       int&);
    bool (*writeTileRun)(std::uint8_t*, const std::uint32_t*, std::uint32_t, std::uint32_t);
    void (*recordRow)(void*, const std::uint32_t*, int, int, int);
    void (*streamFill)(std::uint32_t*, std::size_t, std::uint32_t);
    void (*finishStreaming)();
    void (*copyTwoByTwoCells)(const std::uint32_t*, const std::uint8_t*, int, int, std::uint32_t*,
                              std::ptrdiff_t);
    // Holds PixelsOfKinds<false>; the true instantiation goes into pixelsOfKindsStreamed.
    void (*pixelsOfKinds)(const std::uint8_t*, int, std::uint32_t*, const std::uint32_t*,
                          const std::uint64_t*);
    void (*pixelsOfKindsStreamed)(const std::uint8_t*, int, std::uint32_t*, const std::uint32_t*,
                                  const std::uint64_t*);
};

// #space turns the namespace name into the Twin's name string.
#define KRAV_TWIN(space)                                                                           \
    Twin {                                                                                         \
#space, &simd::space::AnyInRange, &simd::space::AllEqual, &simd::space::PackBelow,         \
            &simd::space::BytesAtLeast, &simd::space::ReadTileRun, &simd::space::WriteTileRun,     \
            &simd::space::RecordRow, &simd::space::StreamFill, &simd::space::FinishStreaming,      \
            &simd::space::CopyTwoByTwoCells, &simd::space::PixelsOfKinds < false>,                 \
            &simd::space::PixelsOfKinds < true>                                                    \
    }

inline const std::vector<Twin>& Twins() {
    // A function-local static is built once, on the first call, and the reference returned stays
    // valid for the rest of the run.
    static const std::vector<Twin> twins = {
        KRAV_TWIN(scalar),
#if KRAV_SSE2
        KRAV_TWIN(sse2),
#endif
    };
    return twins;
}

#undef KRAV_TWIN

} // namespace krav::test
