// The map view's pixel stores in every twin, the wide stores on and off: lengths from 0 to 70
// around the vector widths (fills past the streamed span), lines starting off the 16-byte
// alignment that streamed stores need. Nothing is written before or after the pixels asked
// for (guards around them).
#include "core/simd/Twins.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace krav {
namespace {

using test::Twin;
using test::Twins;

constexpr int LONGEST = 70;
constexpr int GUARD = 8;
constexpr std::uint32_t UNTOUCHED = 0xEEEEEEEE;

// Runs draw with the wide stores allowed and not (the vector twins take them where allowed).
template <typename Draw> void WideAndNarrow(Draw draw) {
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide stores allowed" : "wide stores not allowed");
        simd::AllowWideStores(wide);
        draw();
    }
    // The setting outlives this call, so it is put back to allowed for the tests that follow.
    simd::AllowWideStores(true);
}

std::vector<std::uint8_t> RandomKinds(std::size_t count) {
    // A fixed seed gives the same kinds every time.
    std::mt19937 random(7);
    std::vector<std::uint8_t> kinds(count);
    for (std::uint8_t& kind : kinds)
        kind = static_cast<std::uint8_t>(random());
    // The first two kinds are forced to 0 and 255, the ends of the byte range, and the first and
    // column offsets used below start at 0, so both ends get drawn.
    kinds[0] = 0;
    kinds[1] = 255;
    return kinds;
}

TEST(SimdTwins, StreamFillFillsExactlyTheSpan) {
    // Every length up to 140 is tried, then 255, 256 and 1000 for longer spans.
    std::vector<int> counts;
    for (int count = 0; count <= 140; ++count)
        counts.push_back(count);
    counts.insert(counts.end(), {255, 256, 1000});
    for (const Twin& twin : Twins())
        for (const std::uint32_t colour : {0u, 0xFF000000u, 0x80000000u, 0xFFFFFFFFu})
            for (const int count : counts)
                for (int start = 0; start < 4; ++start) {
                    // The line has GUARD pixels on each side, plus start pixels before the span so
                    // that it begins off the alignment.
                    std::vector<std::uint32_t> line(GUARD + start + count + GUARD, UNTOUCHED);
                    std::vector<std::uint32_t> expected = line;
                    std::fill_n(expected.begin() + GUARD + start, count, colour);
                    twin.streamFill(line.data() + GUARD + start, static_cast<std::size_t>(count),
                                    colour);
                    // The line is compared only after finishStreaming, which each twin gets after
                    // its stores.
                    twin.finishStreaming();
                    ASSERT_EQ(line, expected) << twin.name << ": " << count << " pixels from "
                                              << start << " past an alignment";
                }
}

TEST(SimdTwins, CopyTwoByTwoCellsCopiesEachCellsTwoLines) {
    // Each kind has four pixels, its 2 x 2 picture in row order (top left, top right, bottom left,
    // bottom right), made opaque and spread by a multiplication so that neighbouring entries
    // differ.
    std::vector<std::uint32_t> pictures(256 * 4);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    const std::vector<std::uint8_t> kinds = RandomKinds(LONGEST + 8);
    // The stride holds 2 pixels for each of 78 cells plus the guards and start; the odd extra 3
    // leaves the second line at a different alignment than the first.
    constexpr std::ptrdiff_t STRIDE = 2 * (LONGEST + 8) + 2 * GUARD + 3;
    for (const Twin& twin : Twins())
        WideAndNarrow([&] {
            for (const int column : {0, 1, 2, 3, 5})
                for (int count = 0; count <= LONGEST; ++count)
                    for (int start = 0; start < 4; ++start) {
                        std::vector<std::uint32_t> out(2 * STRIDE, UNTOUCHED);
                        std::vector<std::uint32_t> expected = out;
                        std::uint32_t* to = out.data() + GUARD + start;
                        // Pixel i of cell c goes to line i / 2 at column 2c + i % 2; for c = 1 and
                        // i = 3 that is the second line, 3 pixels past to.
                        for (int c = 0; c < count; ++c)
                            for (int i = 0; i < 4; ++i)
                                expected[GUARD + start + (i / 2) * STRIDE + c * 2 + i % 2] =
                                    pictures[kinds[column + c] * 4 + i];
                        // Columns column to column + count - 1 are drawn, and count 0 must draw
                        // nothing.
                        twin.copyTwoByTwoCells(pictures.data(), kinds.data(), column,
                                               column + count, to, STRIDE);
                        ASSERT_EQ(out, expected) << twin.name << ": columns " << column << " to "
                                                 << column + count << ", line from " << start;
                    }
        });
}

TEST(SimdTwins, PixelsOfKindsGivesEachCellItsKindsPixel) {
    std::vector<std::uint32_t> pixelOf(256);
    for (std::size_t i = 0; i < pixelOf.size(); ++i)
        pixelOf[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    // Index two holds two kinds, the first in its low byte: the low 32 bits hold the first kind's
    // pixel and the high 32 bits the second's, so 0x0102 pairs kind 2 and then kind 1.
    std::vector<std::uint64_t> pairOf(256 * 256);
    for (std::size_t two = 0; two < pairOf.size(); ++two)
        pairOf[two] = pixelOf[two & 0xFF] | std::uint64_t{pixelOf[two >> 8]} << 32;
    const std::vector<std::uint8_t> kinds = RandomKinds(LONGEST + 8);
    for (const Twin& twin : Twins())
        for (const bool streamed : {false, true})
            for (int first = 0; first < 8; ++first)
                for (int count = 0; count <= LONGEST; ++count)
                    for (int start = 0; start < 4; ++start) {
                        std::vector<std::uint32_t> line(GUARD + start + count + GUARD, UNTOUCHED);
                        std::vector<std::uint32_t> expected = line;
                        for (int i = 0; i < count; ++i)
                            expected[GUARD + start + i] = pixelOf[kinds[first + i]];
                        // Both draws take the same arguments, so one call covers either.
                        const auto draw =
                            streamed ? twin.pixelsOfKindsStreamed : twin.pixelsOfKinds;
                        draw(kinds.data() + first, count, line.data() + GUARD + start,
                             pixelOf.data(), pairOf.data());
                        twin.finishStreaming();
                        ASSERT_EQ(line, expected)
                            << twin.name << (streamed ? ", streamed" : "") << ": " << count
                            << " kinds from " << first << ", line from " << start;
                    }
}

TEST(SimdTwins, CopyCellWideCopiesEveryRowAndNothingAround) {
    if (!simd::WideStoresAvailable())
        GTEST_SKIP() << "no wide stores in this build or on this processor";
    for (const int size : {8, 16, 32})
        for (int start = 0; start < 4; ++start) {
            std::vector<std::uint32_t> picture(static_cast<std::size_t>(size) * size);
            for (std::size_t i = 0; i < picture.size(); ++i)
                picture[i] = static_cast<std::uint32_t>(i * 2654435761u);
            // The odd stride puts each picture row at a different alignment.
            const std::ptrdiff_t stride = size + 2 * GUARD + 3;
            // There is one guard row above and one below the size picture rows.
            std::vector<std::uint32_t> out(static_cast<std::size_t>(stride) * (size + 2),
                                           UNTOUCHED);
            std::vector<std::uint32_t> expected = out;
            // first is one row down, past the left guard and the start.
            const std::ptrdiff_t first = stride + GUARD + start;
            for (int y = 0; y < size; ++y)
                std::copy_n(picture.begin() + y * size, size,
                            expected.begin() + first + y * stride);
            simd::CopyCellWide(out.data() + first, stride, picture.data(), size);
            ASSERT_EQ(out, expected) << size << " x " << size << " from " << start;
        }
}

} // namespace
} // namespace krav
