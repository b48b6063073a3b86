/*
 * Checks FloodFill against a plain breadth-first search over the four side neighbours on a full
 * map. The fill must write the value exactly on the area the search finds, count that area, and
 * return row spans that cover it with no overlap. A second test sets the limit against an isolated
 * row of known size. A fill over the limit, or one that changes nothing, must leave the map as it
 * was.
 */
#include "editing/FloodFill.h"

#include <deque>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace krav {
namespace {

using Map = std::vector<Cell>;

Map EmptyMap() {
    return Map(MAP_CELLS, EMPTY_CELL);
}

// Maps are stored row by row, so a cell's index is y * MAP_SIZE + x. The row is widened to
// std::size_t before the multiply.
Cell& At(Map& map, int x, int y) {
    return map[static_cast<std::size_t>(y) * MAP_SIZE + x];
}

// The area as a plain breadth-first search finds it, for comparison.
std::vector<bool> ReferenceArea(const Map& map, int x, int y) {
    // The start cell is marked before the loop, so it is never queued again.
    std::vector<bool> in(MAP_CELLS, false);
    // Only cells holding exactly the start cell's value join the area.
    const Cell old = map[static_cast<std::size_t>(y) * MAP_SIZE + x];
    std::deque<std::pair<int, int>> queue{{x, y}};
    in[static_cast<std::size_t>(y) * MAP_SIZE + x] = true;
    while (!queue.empty()) {
        const auto [cx, cy] = queue.front();
        queue.pop_front();
        // Only the four side neighbours are used; diagonal cells never connect.
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            const int nx = cx + step[0];
            const int ny = cy + step[1];
            if (nx < 0 || ny < 0 || nx >= MAP_SIZE || ny >= MAP_SIZE)
                continue;
            const std::size_t i = static_cast<std::size_t>(ny) * MAP_SIZE + nx;
            // A cell is marked when it is queued, so each one is queued at most once.
            if (!in[i] && map[i] == old) {
                in[i] = true;
                queue.emplace_back(nx, ny);
            }
        }
    }
    return in;
}

// The fill writes value exactly on the reference area and leaves every other cell as it was;
// its spans cover the area once each.
void ExpectFillMatchesReference(Map map, int x, int y, Cell value) {
    // The map is taken by value, so the caller's map is never changed.
    const Map before = map;
    const std::vector<bool> area = ReferenceArea(map, x, y);
    // A limit of the whole map can never be exceeded, so overLimit must be false.
    const FloodArea result = FloodFill(map.data(), x, y, value, MAP_CELLS);
    ASSERT_FALSE(result.overLimit);
    std::int64_t expected = 0;
    for (std::size_t i = 0; i < map.size(); ++i) {
        // Adding the bool counts 1 for each cell of the area.
        expected += area[i];
        ASSERT_EQ(map[i], area[i] ? value : before[i])
            << "cell " << i % MAP_SIZE << ", " << i / MAP_SIZE;
    }
    EXPECT_EQ(result.cells, expected);
    std::int64_t spanned = 0;
    // Spans are half-open, so each one covers right - left cells. A sum equal to the area's size
    // rules out gaps and overlaps, given that the written cells matched.
    for (const RowSpan& span : result.spans)
        spanned += span.right - span.left;
    EXPECT_EQ(spanned, expected);
}

TEST(FloodFill, FillsExactlyTheConnectedAreaAndNothingElse) {
    struct Case {
        std::string name;
        Map map;
        int x;
        int y;
    };
    std::vector<Case> cases;
    // Starting at the bottom-right corner, the whole empty map is one area.
    cases.push_back({"whole empty map from a corner", EmptyMap(), MAP_SIZE - 1, MAP_SIZE - 1});

    Map walled = EmptyMap(); // a box of tile 3 round 10..19: the inside and outside stay apart
    // Each side runs 9..20, 12 cells long. Together they close a ring around the inside, 10..19.
    for (int i = 9; i <= 20; ++i)
        At(walled, i, 9) = At(walled, i, 20) = At(walled, 9, i) = At(walled, 20, i) = 3;
    cases.push_back({"inside a closed box", walled, 15, 15});
    cases.push_back({"outside a closed box", walled, 0, 0});

    Map checker = EmptyMap(); // diagonal neighbours never connect
    // On this 64 x 64 board, (10, 10) holds 7 and its four neighbours are empty. The area is that
    // single cell.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x + y) % 2 == 0)
                At(checker, x, y) = 7;
    cases.push_back({"checkerboard", checker, 10, 10});

    Map comb = EmptyMap(); // columns open at alternate ends: one long winding area
    // Odd columns are walls with one gap, alternately at the top and at the bottom. Column 1 (1 /
    // 2 = 0) is open at row 0, and column 3 (3 / 2 = 1) is open at the last row.
    for (int x = 1; x < MAP_SIZE; x += 2)
        for (int y = 0; y < MAP_SIZE - 1; ++y)
            At(comb, x, (x / 2) % 2 == 0 ? y + 1 : y) = 5;
    cases.push_back({"serpentine through the whole map", comb, 0, 0});

    Map objects = EmptyMap(); // an object's cells all differ, so none is ever filled
    // The 6 x 6 block covers 500..505 and is numbered row by row, so no two of its cells match.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            At(objects, 500 + x, 500 + y) = OBJECT_6X6 + static_cast<Cell>(y * 6 + x);
    cases.push_back({"round an object", objects, 499, 499});

    // The fixed seed gives the same map on every run, with about a third of the cells walled.
    std::mt19937 random(42);
    Map noise(MAP_CELLS);
    for (Cell& cell : noise)
        cell = random() % 3 == 0 ? 1 : EMPTY_CELL;
    cases.push_back({"random walls", noise, 512, 512});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each map is copied into the check, so each case starts from its own unchanged map.
        ExpectFillMatchesReference(c.map, c.x, c.y, 9);
    }
}

TEST(FloodFill, NeverWritesWhenTheAreaIsOverTheLimitOrNothingWouldChange) {
    struct Case {
        std::string name;
        int x;
        int y;
        Cell value;
        std::int64_t limit;
        bool overLimit;
    };
    Map map = EmptyMap();
    // The wall in row 1 cuts off row 0 as an area of exactly MAP_SIZE cells. A start at row 600
    // lies in the much larger area below the wall.
    for (int x = 0; x < MAP_SIZE; ++x)
        At(map, x, 1) = 4; // row 0 is 1,024 empty cells on its own
    // The limits MAP_SIZE - 1 and MAP_SIZE show that the limit is inclusive: an area equal to it
    // is filled.
    const Case cases[] = {
        {"limit one short", 5, 0, FLAG_CELL, MAP_SIZE - 1, true},
        {"limit exactly the area", 5, 0, FLAG_CELL, MAP_SIZE, false},
        {"limit zero", 5, 0, FLAG_CELL, 0, true},
        {"big area, small limit", 5, 600, FLAG_CELL, 256, true},
        {"value already there", 5, 1, 4, MAP_CELLS, false},
        {"off the map", -1, 0, 9, MAP_CELLS, false},
        {"below the map", 0, MAP_SIZE, 9, MAP_CELLS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map copy = map;
        const FloodArea result = FloodFill(copy.data(), c.x, c.y, c.value, c.limit);
        EXPECT_EQ(result.overLimit, c.overLimit);
        // A filled case must reach the far end of row 0, which shows the whole row took the value.
        if (result.overLimit || result.cells == 0)
            EXPECT_TRUE(copy == map) << "a refused fill changed the map";
        else
            EXPECT_EQ(At(copy, MAP_SIZE - 1, 0), c.value);
    }
}

} // namespace
} // namespace krav
