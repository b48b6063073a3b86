#pragma once

#include "document/TileCodes.h"

#include <cstdint>
#include <vector>

namespace krav {

// Cells left to right - 1 of one map row.
struct RowSpan {
    int row = 0;
    int left = 0;
    int right = 0;
};

// What a flood fill wrote: the rows of its area in the order they were filled, and how many
// cells they hold.
struct FloodArea {
    std::vector<RowSpan> spans;
    std::int64_t cells = 0;
    // The area held more than the limit: what was written so far has been put back.
    bool overLimit = false;
};

// Writes value into the 4-connected area of cells that hold the value of cell (x, y), across
// the whole 1024 x 1024 map. Stops and puts every cell back once the area holds more than
// limit cells (a fill of flags is bounded by the flags left). Writes nothing when (x, y) lies
// off the map or already holds value.
FloodArea FloodFill(Cell* map, int x, int y, Cell value, std::int64_t limit);

} // namespace krav
