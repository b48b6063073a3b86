// The searches over cells and the undo history's row records, in every twin: lengths from 0 to
// 70 around the vector widths, starts off the vectors' alignment, and values at the edges of
// the 32-bit range. Buffers are exactly as long as the operation may touch, so that the
// sanitizer build catches a read past them; writes past them show in guard bytes.
#include "core/simd/Twins.h"
#include "document/TileCodes.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace krav {
namespace {

using test::Twin;
using test::Twins;

// Lengths run from 0 through LONGEST inclusive, so each sweep builds 71 rows for each start.
constexpr int LONGEST = 70;
// Starts 0 to 3 shift the values 0, 4, 8 or 12 bytes past the start of their buffer.
constexpr int STARTS = 4; // elements past a 16-byte boundary

// These seventeen values serve three ways: as the one odd value in a row, as the filler and wanted
// value in AllEqual, and picked by (x * 7 + y) % 17 for the recorded rows.
constexpr std::array<std::uint32_t, 17> EDGES = {0,          1,          2,
                                                 189,        190,        OBJECT_6X6 - 1,
                                                 OBJECT_6X6, OBJECT_1X1, OBJECT_1X1 + 1,
                                                 0x7FFF,     0x8000,     0xFFFF,
                                                 0x10000,    0x7FFFFFFF, 0x80000000,
                                                 0xFFFFFFFE, 0xFFFFFFFF};

// Where to put the one odd value in count values: both ends, both sides of each vector's edge
// and the middle.
std::set<int> Places(int count) {
    // Candidates outside 0 to count - 1 are dropped and the set removes repeats. For count 10 the
    // candidates 0, 1, 3, 4, 7, 8, 15, 16, 5, 5, 6, 9 leave {0, 1, 3, 4, 5, 6, 7, 8, 9}, and for
    // count 0 nothing is left.
    std::set<int> places;
    for (const int p : {0, 1, 3, 4, 7, 8, 15, 16, count / 2, count - 5, count - 4, count - 1})
        if (p >= 0 && p < count)
            places.insert(p);
    return places;
}

// Runs check(values, count) over all of them filled with filler, then with one of EDGES at each
// of Places(count), at every start; check returns false at the first failure.
template <typename Check> void ForEachRow(std::uint32_t filler, Check check) {
    for (int count = 0; count <= LONGEST; ++count)
        for (int start = 0; start < STARTS; ++start) {
            // The start elements before values hold filler as well, so only a read past the last
            // value leaves the allocation.
            std::vector<std::uint32_t> buffer(static_cast<std::size_t>(start + count), filler);
            std::uint32_t* values = buffer.data() + start;
            // A false from check ends the whole sweep, not just this row, so one wrong twin
            // reports a single failure.
            if (!check(values, count))
                return;
            for (const int p : Places(count))
                for (const std::uint32_t odd : EDGES) {
                    // Putting the filler back after each odd value keeps exactly one odd value in
                    // every row checked here.
                    values[p] = odd;
                    if (!check(values, count))
                        return;
                    values[p] = filler;
                }
        }
}

// Gives space-separated decimal values for failure messages; an empty row gives an empty string.
std::string Row(const std::uint32_t* values, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(values[i]) + " ";
    return text;
}

// The full 32-bit range holds every value, a range of one value that value alone.
TEST(SimdTwins, AnyInRangeFindsAValueOfTheRangeWhereverItIs) {
    struct Range {
        std::uint32_t first, last;
    };
    // Besides the whole range and single values at both ends, one range straddles 0x7FFFFFFF and
    // 0x80000000, whose order flips under a signed comparison, and others end or start at the sign
    // bit.
    constexpr Range RANGES[] = {{0, 0xFFFFFFFF},          {0, 0},
                                {0xFFFFFFFF, 0xFFFFFFFF}, {OBJECT_6X6, OBJECT_1X1},
                                {0x7FFFFFFF, 0x80000000}, {1, 0xFFFFFFFE},
                                {0x80000000, 0xFFFFFFFF}, {0, 0x7FFFFFFF}};
    for (const Twin& twin : Twins())
        for (const Range& range : RANGES)
            for (const std::uint32_t filler : {0u, 650u, 0x80000000u, 0xFFFFFFFFu}) {
                SCOPED_TRACE(std::string(twin.name) + ", range " + std::to_string(range.first) +
                             " to " + std::to_string(range.last));
                // When the filler itself lies in the range, every row of the sweep must answer
                // true whatever its odd value.
                ForEachRow(filler, [&](const std::uint32_t* values, int count) {
                    // The reference answer is a plain scan with both ends of the range inclusive.
                    const bool expected = std::any_of(values, values + count, [&](std::uint32_t v) {
                        return v >= range.first && v <= range.last;
                    });
                    const bool found = twin.anyInRange(values, count, range.first, range.last);
                    EXPECT_EQ(found, expected) << Row(values, count);
                    return found == expected;
                });
            }
}

TEST(SimdTwins, AllEqualIsFalseForOneOtherValueAnywhere) {
    for (const Twin& twin : Twins())
        for (const std::uint32_t wanted : EDGES) {
            SCOPED_TRACE(std::string(twin.name) + ", all " + std::to_string(wanted));
            ForEachRow(wanted, [&](const std::uint32_t* values, int count) {
                // An empty row counts as all equal, so allEqual must return true for count 0; an
                // odd value equal to wanted also keeps the answer true.
                const bool expected = std::all_of(values, values + count,
                                                  [&](std::uint32_t v) { return v == wanted; });
                const bool equal = twin.allEqual(values, count, wanted);
                EXPECT_EQ(equal, expected) << Row(values, count);
                return equal == expected;
            });
        }
}

// Sixteen values below the limit become bytes; one at or past it leaves the bytes as they were.
TEST(SimdTwins, PackBelowPacksOnlyWhenEveryValueIsBelowTheLimit) {
    // The four guard bytes after the PACKED output bytes must keep their 0xA5 fill whatever
    // packBelow answers.
    constexpr int GUARD = 4;
    for (const Twin& twin : Twins())
        for (const std::uint32_t limit : {0u, 1u, 190u, 255u, 256u}) {
            SCOPED_TRACE(std::string(twin.name) + ", limit " + std::to_string(limit));
            // The STARTS extra values let each start take a full window of PACKED values.
            std::vector<std::uint32_t> below(simd::PACKED + STARTS);
            // i * 37 % limit keeps every value below the limit; with limit 190 and i = 6 it gives
            // 222 % 190 = 32. For limit 0 every value is 0, which is not below 0, so every case
            // must answer false and write nothing.
            for (std::size_t i = 0; i < below.size(); ++i)
                below[i] = limit == 0 ? 0 : static_cast<std::uint32_t>(i * 37) % limit;
            // A p of -1 leaves the window without an odd value, and the break at the loop's end
            // runs that case once rather than once per odd value.
            for (int start = 0; start < STARTS; ++start)
                for (int p = -1; p < simd::PACKED; ++p)
                    for (const std::uint32_t odd : EDGES) {
                        std::vector<std::uint32_t> values(below.begin() + start,
                                                          below.begin() + start + simd::PACKED);
                        if (p >= 0)
                            values[p] = odd;
                        std::vector<std::uint8_t> out(simd::PACKED + GUARD, 0xA5);
                        std::vector<std::uint8_t> expected = out;
                        const bool all = std::all_of(values.begin(), values.end(),
                                                     [&](std::uint32_t v) { return v < limit; });
                        // The first PACKED bytes change only when the pack succeeds, each to its
                        // value cut to a byte; a failed pack must leave all of them as they were.
                        if (all)
                            std::copy(values.begin(), values.end(), expected.begin());
                        EXPECT_EQ(twin.packBelow(values.data(), limit, out.data() + 0), all)
                            << Row(values.data(), simd::PACKED);
                        ASSERT_EQ(out, expected) << Row(values.data(), simd::PACKED);
                        if (p < 0)
                            break;
                    }
        }
}

TEST(SimdTwins, BytesAtLeastMarksEachByteFromTheLeastUp) {
    // 127 and 128 lie on either side of a byte's sign bit, and 0 and 255 at its ends.
    constexpr std::uint8_t BYTES[] = {0, 1, 2, 126, 127, 128, 129, 253, 254, 255};
    for (const Twin& twin : Twins())
        for (const std::uint8_t least : BYTES)
            for (const std::uint8_t filler :
                 {std::uint8_t{0}, std::uint8_t{128}, std::uint8_t{255}})
                for (int count = 0; count <= 16; ++count)
                    for (int start = 0; start < STARTS; ++start)
                        for (int p = 0; p < std::max(count, 1); ++p)
                            for (const std::uint8_t odd : BYTES) {
                                std::vector<std::uint8_t> buffer(
                                    static_cast<std::size_t>(start + count), filler);
                                std::uint8_t* bytes = buffer.data() + start;
                                // For count 0 the std::max in the p loop still gives one pass per
                                // odd value, with no byte to set in the empty buffer.
                                if (count > 0)
                                    bytes[p] = odd;
                                // Bit i is set when byte i reaches least: least 128 over bytes {0,
                                // 200, 128} gives 0b110, that is 6. With 16 bytes at most, the
                                // mask stays within 16 bits.
                                unsigned expected = 0;
                                for (int i = 0; i < count; ++i)
                                    expected |= (bytes[i] >= least ? 1u : 0u) << i;
                                ASSERT_EQ(twin.bytesAtLeast(bytes, count, least), expected)
                                    << twin.name << ": " << count << " bytes, least " << +least
                                    << ", " << +odd << " at " << p << " among " << +filler;
                            }
}

// Each cell of left to right - 1 as x, y and its low 16 bits, three 16-bit words, and not a
// byte past the last.
TEST(SimdTwins, RecordRowWritesEachCellsPlaceAndValueAndNothingPastThem) {
    constexpr int GUARD = 16;
    for (const Twin& twin : Twins())
        for (const int left : {0, 1, 2, 3, 5, 8, MAP_SIZE - 8, 32760})
            for (const int y : {0, 1, MAP_SIZE - 1, 0x7FFF, 0xFFFF})
                for (int count = 0; count <= LONGEST; ++count)
                    for (const int byteStart : {0, 2}) {
                        // right reaches 32760 + 70 = 32830, past 0x7FFF, so the column word
                        // crosses the sign bit of a 16-bit value, and y 0xFFFF fills its word.
                        const int right = left + count;
                        // The row is indexed by x itself, so entries below left stay 0 and are
                        // never read.
                        std::vector<std::uint32_t> row(static_cast<std::size_t>(right));
                        for (int x = left; x < right; ++x)
                            row[x] = EDGES[static_cast<std::size_t>(x * 7 + y) % EDGES.size()];
                        // Each cell takes six bytes: three 16-bit words.
                        const std::size_t size = static_cast<std::size_t>(count) * 6;
                        // A byteStart of 2 places the output off 4-byte alignment, and the 0xCD
                        // guard after it must survive.
                        std::vector<std::uint8_t> out(byteStart + size + GUARD, 0xCD);
                        std::vector<std::uint8_t> expected = out;
                        for (int i = 0; i < count; ++i) {
                            // The value word keeps only the low 16 bits, so 0x10000 is recorded as
                            // 0 and 0xFFFFFFFF as 0xFFFF.
                            const std::uint16_t words[3] = {
                                static_cast<std::uint16_t>(left + i), static_cast<std::uint16_t>(y),
                                static_cast<std::uint16_t>(row[left + i])};
                            for (int w = 0; w < 3; ++w) {
                                // Each word goes in little-endian, low byte first.
                                expected[byteStart + i * 6 + w * 2] =
                                    static_cast<std::uint8_t>(words[w]);
                                expected[byteStart + i * 6 + w * 2 + 1] =
                                    static_cast<std::uint8_t>(words[w] >> 8);
                            }
                        }
                        twin.recordRow(out.data() + byteStart, row.data(), left, right, y);
                        ASSERT_EQ(out, expected) << twin.name << ": cells " << left << " to "
                                                 << right << " of row " << y;
                    }
}

} // namespace
} // namespace krav
