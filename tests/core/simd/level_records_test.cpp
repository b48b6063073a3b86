// Runs of level file records, read and written, in every twin. A run is read only when its
// sixteen records place tiles on consecutive cells of one row inside the map: never a run that
// leaves the row or the map, changes row, skips or repeats a place, or holds another code, and
// then nothing of the map changes. Records start off the vectors' alignment too.
#include "core/simd/Twins.h"
#include "document/TileCodes.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace krav {
namespace {

using test::Twin;
using test::Twins;

constexpr int RUN = simd::READ_RUN;
// The map is filled with this value so that any cell a twin writes, wanted or not, shows in the
// comparison.
constexpr std::uint32_t UNTOUCHED = 0xEEEEEEEE;
using Records = std::array<std::uint32_t, RUN>;

// Puts the code in the top byte, the row from bit 12 and the column in the low 12 bits, with
// nothing masked: a column past 0xFFF carries into the row and a row past 0xFFF into the code.
// Record(1, 3, 4) is 0x01004003.
std::uint32_t Record(std::uint32_t code, std::uint32_t x, std::uint32_t y) {
    return code << 24 | y << 12 | x;
}

// Tiles 1, 2, ... on the cells from (x, y) on.
Records TileRun(std::uint32_t x, std::uint32_t y) {
    // Record k gets code k + 1, so codes 1 to RUN, on columns x to x + RUN - 1.
    Records records;
    for (int k = 0; k < RUN; ++k)
        records[k] = Record(static_cast<std::uint32_t>(k + 1), x + k, y);
    return records;
}

std::vector<std::uint8_t> Bytes(const Records& records, int start) {
    // The start zero bytes come first, so for start 1 to 3 the records sit off 4-byte alignment;
    // each record then follows low byte first.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(start));
    for (const std::uint32_t record : records)
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<std::uint8_t>(record >> (8 * b)));
    return bytes;
}

// at holds what readTileRun returns, counted the count it is given, and map the side x side cells.
// counted starts at 5, so a twin must add to it, not set it.
struct Outcome {
    int at;
    int counted;
    std::vector<std::uint32_t> map;
    bool operator==(const Outcome&) const = default;
};

Outcome Read(const Twin& twin, const Records& records, int side, int start) {
    const std::vector<std::uint8_t> bytes = Bytes(records, start);
    Outcome outcome{0, 5,
                    std::vector<std::uint32_t>(static_cast<std::size_t>(side) * side, UNTOUCHED)};
    outcome.at = twin.readTileRun(bytes.data() + start, side, TILE_COUNT, FLAG_TILE,
                                  outcome.map.data(), outcome.counted);
    return outcome;
}

TEST(SimdTwins, ReadTileRunTakesOnlyTilesOnConsecutiveCellsOfOneRowInTheMap) {
    constexpr std::uint32_t S = 32; // the side of a small map
    struct Case {
        std::string what;
        int side;
        Records records;
        bool taken;
    };
    // Takes the records by value, so each case changes its own copy.
    const auto with = [](Records records, const std::function<void(Records&)>& change) {
        change(records);
        return records;
    };
    const auto code = [](int k, std::uint32_t c) {
        // Keeps the 24 place bits of record k and puts c in its top byte.
        return [=](Records& r) { r[k] = (r[k] & 0xFFFFFF) | c << 24; };
    };
    // Adding 0xFFFFFFFF wraps around to one place back.
    const auto moved = [](int k, std::uint32_t by) { return [=](Records& r) { r[k] += by; }; };
    std::vector<Case> cases = {
        {"tiles of one row", S, TileRun(3, 4), true},
        {"the row's first cells", S, TileRun(0, 0), true},
        {"the last cells of the last row", S, TileRun(S - RUN, S - 1), true},
        {"the last cells of the real map", MAP_SIZE, TileRun(MAP_SIZE - RUN, MAP_SIZE - 1), true},
        {"flags among them", S,
         with(TileRun(1, 2),
              [](Records& r) {
                  // Records 0, 7, 8 and 15 become flags: the two ends of the run and both sides of
                  // its middle.
                  for (const int k : {0, 7, 8, 15})
                      r[k] = (r[k] & 0xFFFFFF) | FLAG_TILE << 24;
              }),
         true},
        {"the first and last tile codes", S,
         with(TileRun(1, 2),
              [](Records& r) {
                  // The codes alternate between 1 and TILE_COUNT, the two ends of the tile codes.
                  for (int k = 0; k < RUN; ++k)
                      r[k] = (r[k] & 0xFFFFFF) | (k % 2 ? TILE_COUNT : 1u) << 24;
              }),
         true},
        {"a run one cell past the row's end", S, TileRun(S - RUN + 1, 0), false},
        {"a run half past the row's end", S, TileRun(S - RUN / 2, 0), false},
        {"a run past the real map's row", MAP_SIZE, TileRun(MAP_SIZE - RUN + 1, 5), false},
        {"a row past the map", S, TileRun(0, S), false},
        {"a row past the real map", MAP_SIZE, TileRun(0, MAP_SIZE), false},
        {"the last row and column 24 bits hold", S, TileRun(0xFFF - RUN + 1, 0xFFF), false},
        {"places running on past 24 bits into the codes", S,
         [] {
             Records r;
             // The places run up from 0xFFFFF8, so record 8 reaches 0x1000000; that carries into
             // the code byte and reads as code 2 at place 0.
             for (int k = 0; k < RUN; ++k)
                 r[k] = (1u << 24) + 0xFFFFF8u + static_cast<std::uint32_t>(k);
             return r;
         }(),
         false},
        {"columns running on past 12 bits into the row", S,
         [] {
             Records r;
             // Column 0xFF8 + 8 becomes 0x1000, which carries into the row, so record 8 lands at
             // column 0 of row 1.
             for (int k = 0; k < RUN; ++k)
                 r[k] = Record(1, 0xFF8, 0) + static_cast<std::uint32_t>(k);
             return r;
         }(),
         false},
    };
    // Each broken record is tried at the run's first, second and last places and on both sides of
    // its middle.
    for (const int k : {0, 1, 7, 8, 15}) {
        const std::string at = " at record " + std::to_string(k);
        const auto add = [&](const std::string& what, const std::function<void(Records&)>& change) {
            cases.push_back({what + at, S, with(TileRun(2, 3), change), false});
        };
        add("code 0", code(k, 0));
        add("the code past the tiles", code(k, TILE_COUNT + 1));
        add("code 255", code(k, 255));
        add("a place one further", moved(k, 1));
        add("a place one back", moved(k, 0xFFFFFFFF));
        // Adding 1u << 12 keeps the column and adds one to the row.
        add("the place of the next row", moved(k, 1u << 12));
    }
    for (const Twin& twin : Twins())
        for (const Case& c : cases)
            for (int start = 0; start < 4; ++start) {
                SCOPED_TRACE(std::string(twin.name) + ": " + c.what + ", records from byte " +
                             std::to_string(start));
                const Outcome outcome = Read(twin, c.records, c.side, start);
                // A rejected run returns -1, leaves counted at 5 and writes no cell.
                Outcome expected{-1, 5, std::vector<std::uint32_t>(outcome.map.size(), UNTOUCHED)};
                if (c.taken) {
                    const std::uint32_t place = c.records[0] & 0xFFFFFF;
                    // The run's first cell is at row * side + column, so TileRun(3, 4) on a side
                    // of 32 starts at 4 * 32 + 3 = 131.
                    expected.at = static_cast<int>((place >> 12) * c.side + (place & 0xFFF));
                    for (int k = 0; k < RUN; ++k) {
                        // Each cell takes its record's code minus 1, and each FLAG_TILE code adds
                        // one to counted.
                        expected.map[expected.at + k] = (c.records[k] >> 24) - 1;
                        expected.counted += (c.records[k] >> 24) == FLAG_TILE;
                    }
                }
                EXPECT_EQ(outcome.at, expected.at);
                EXPECT_EQ(outcome.counted, expected.counted);
                EXPECT_TRUE(outcome.map == expected.map);
            }
}

// Runs from real ones with a bit of a record changed: what the plain loop takes, every twin
// takes, with the same cells and count.
TEST(SimdTwins, ReadTileRunOfEveryTwinAgreesOnRunsWithABitChanged) {
    constexpr int SIDE = 32;
    // A fixed seed keeps the 20000 runs the same every time the test runs.
    std::mt19937 random(24);
    for (int i = 0; i < 20000; ++i) {
        // Columns up to SIDE - RUN + 1 and rows up to SIDE let some runs end past the row or lie
        // below the map, so rejected runs occur even without a changed bit.
        Records records = TileRun(random() % (SIDE - RUN + 2), random() % (SIDE + 1));
        for (std::uint32_t& record : records)
            record = (record & 0xFFFFFF) | (1 + random() % TILE_COUNT) << 24;
        // Seven runs in eight get one bit flipped somewhere in one record; every eighth run stays
        // as built.
        if (i % 8 != 0)
            records[random() % RUN] ^= 1u << (random() % 32);
        // The first twin, reading from byte 0, sets the reference; every twin, that one included,
        // then reads the same records from byte i % 4.
        const Outcome plain = Read(Twins().front(), records, SIDE, 0);
        for (const Twin& twin : Twins())
            ASSERT_TRUE(Read(twin, records, SIDE, static_cast<int>(i % 4)) == plain)
                << twin.name << ", run " << i;
    }
}

// Each cell as code cell + 1 at its place; true when all were tiles. Whatever it answers, all
// eight records are written, and nothing past them.
TEST(SimdTwins, WriteTileRunWritesEveryRecordAndTellsWhetherAllWereTiles) {
    constexpr int W = simd::WRITE_RUN, GUARD = 8;
    constexpr std::uint32_t ODD[] = {0,        1,          189,        190,        191,
                                     0x7FFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
    for (const Twin& twin : Twins())
        for (const std::uint32_t tiles : {190u, 0u, 1u, 0x7FFFFFFFu})
            for (const std::uint32_t place :
                 {0u, Record(0, 8, 3), Record(0, MAP_SIZE - W, MAP_SIZE - 1), 0xFFFFF8u, 0xFFFFFFu})
                for (int p = -1; p < W; ++p)
                    for (const std::uint32_t odd : ODD)
                        for (int start = 0; start < 4; ++start) {
                            std::array<std::uint32_t, W> cells;
                            // i * 23 % 190 keeps every cell below 190, so only the odd value can
                            // reach a limit of 190.
                            for (int i = 0; i < W; ++i)
                                cells[i] = static_cast<std::uint32_t>(i * 23) % 190;
                            if (p >= 0)
                                cells[p] = odd;
                            bool all = true;
                            std::vector<std::uint8_t> expected(start + W * 4 + GUARD, 0xCD);
                            for (int i = 0; i < W; ++i) {
                                // all turns false at the first cell not below tiles; with tiles 0
                                // it is always false, yet every record must still be written.
                                all &= cells[i] < tiles;
                                // The code is cell + 1 shifted into the top byte, so only its low
                                // 8 bits survive: 0x7FFFFF + 1 = 0x800000 gives code 0, and
                                // 0xFFFFFFFF wraps to 0 before the shift. With place 0xFFFFF8 or
                                // 0xFFFFFF, place + i passes 24 bits and the carry is simply ORed
                                // into the code byte.
                                const std::uint32_t record =
                                    (cells[i] + 1) << 24 | (place + static_cast<std::uint32_t>(i));
                                for (int b = 0; b < 4; ++b)
                                    expected[start + i * 4 + b] =
                                        static_cast<std::uint8_t>(record >> (8 * b));
                            }
                            // The output starts with the same 0xCD fill as the expected bytes, so
                            // the start bytes and the GUARD bytes must be left alone.
                            std::vector<std::uint8_t> out(expected.size(), 0xCD);
                            const bool written =
                                twin.writeTileRun(out.data() + start, cells.data(), place, tiles);
                            ASSERT_EQ(written, all) << twin.name << ", " << odd << " at " << p;
                            ASSERT_EQ(out, expected) << twin.name << ", " << odd << " at " << p;
                        }
}

} // namespace
} // namespace krav
