// A scanline flood fill: each row segment is found, written and then looked along above and
// below for the segments it touches. Written cells no longer hold the old value, so the map is
// its own record of where the fill has been and nothing else is allocated per cell.
#include "editing/FloodFill.h"

#include <algorithm>

namespace krav {

namespace {

struct Seed {
    int x;
    int y;
};

// Pushes one seed for every run of `old` among cells left to right - 1 of row y.
void SeedRuns(const Cell* map, int y, int left, int right, Cell old, std::vector<Seed>& seeds) {
    const Cell* row = map + static_cast<std::ptrdiff_t>(y) * MAP_SIZE;
    int x = left;
    while (x < right) {
        const Cell* run = std::find(row + x, row + right, old);
        if (run == row + right)
            return;
        seeds.push_back({static_cast<int>(run - row), y});
        const Cell* end = std::find_if(run + 1, row + right, [old](Cell v) { return v != old; });
        x = static_cast<int>(end - row) + 1; // the cell after a run holds something else
    }
}

void PutBack(Cell* map, const std::vector<RowSpan>& spans, Cell old) {
    for (const RowSpan& span : spans) {
        Cell* row = map + static_cast<std::ptrdiff_t>(span.row) * MAP_SIZE;
        std::fill(row + span.left, row + span.right, old);
    }
}

} // namespace

FloodArea FloodFill(Cell* map, int x, int y, Cell value, std::int64_t limit) {
    FloodArea area;
    if (x < 0 || y < 0 || x >= MAP_SIZE || y >= MAP_SIZE)
        return area;
    const Cell old = map[static_cast<std::ptrdiff_t>(y) * MAP_SIZE + x];
    if (old == value)
        return area;

    std::vector<Seed> seeds{{x, y}};
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        Cell* row = map + static_cast<std::ptrdiff_t>(seed.y) * MAP_SIZE;
        if (row[seed.x] != old)
            continue; // filled from another seed meanwhile
        int left = seed.x;
        while (left > 0 && row[left - 1] == old)
            --left;
        const Cell* end =
            std::find_if(row + seed.x + 1, row + MAP_SIZE, [old](Cell v) { return v != old; });
        const int right = static_cast<int>(end - row);

        area.cells += right - left;
        area.spans.push_back({seed.y, left, right});
        std::fill(row + left, row + right, value);
        if (area.cells > limit) {
            PutBack(map, area.spans, old);
            area.overLimit = true;
            return area;
        }
        if (seed.y > 0)
            SeedRuns(map, seed.y - 1, left, right, old, seeds);
        if (seed.y + 1 < MAP_SIZE)
            SeedRuns(map, seed.y + 1, left, right, old, seeds);
    }
    return area;
}

} // namespace krav
