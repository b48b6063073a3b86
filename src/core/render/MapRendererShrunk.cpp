// The low zooms with detailed tiles: the cells from their pictures shrunk by averaging
// (ShrunkTiles), then the objects larger than one cell whole.
#include "render/Canvas.h"
#include "render/MapRenderer.h"
#include "simd/CellSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace krav {

namespace {

// Where a cell lies in its special object, for the values from FIRST_OBJECT_VALUE to
// LAST_OBJECT_VALUE; side 0 for values of no object larger than one cell.
struct ObjectStep {
    std::int8_t column, row, side, picture;
};

constexpr std::size_t OBJECT_VALUES = LAST_OBJECT_VALUE - FIRST_OBJECT_VALUE + 1;

constexpr std::array<ObjectStep, OBJECT_VALUES> MakeObjectSteps() {
    std::array<ObjectStep, OBJECT_VALUES> steps{};
    for (Cell v = FIRST_OBJECT_VALUE; v <= LAST_OBJECT_VALUE; ++v) {
        const std::optional<ObjectCellPlace> place = LocateInObject(v);
        if (place && place->object.side > 1)
            steps[v - FIRST_OBJECT_VALUE] = {static_cast<std::int8_t>(place->column),
                                             static_cast<std::int8_t>(place->row),
                                             static_cast<std::int8_t>(place->object.side),
                                             static_cast<std::int8_t>(place->object.picture)};
    }
    return steps;
}

constexpr std::array<ObjectStep, OBJECT_VALUES> OBJECT_STEPS = MakeObjectSteps();

// Which of up to 16 kinds are a larger object's cells, as bits (bit i for kinds[i]): most rows
// of a map hold no object, and these bits find those that do sixteen cells at a time.
unsigned LargeObjectKinds(const std::uint8_t* kinds, int count) {
    return simd::BytesAtLeast(kinds, count, FIRST_LARGE_OBJECT_KIND);
}

} // namespace

void MapRenderer::RenderShrunk(const RenderSource& source, const ViewGeometry& view,
                               const Rect& clip, const Rect& cells, std::uint32_t* out,
                               int stride) {
    const Canvas canvas{out, stride, clip, Fills::Streamed};
    const int cell = view.CellWidth();
    const bool drawTiles = source.cells && source.tileSet;
    if (drawTiles)
        m_shrunk.Prepare(*source.tileSet, source.objects, cell);
    if (source.objects)
        PrepareObjects(*source.objects, cell);
    const int left = std::max(cells.left * cell, clip.left);
    const int right = std::min(cells.right * cell, clip.right);
    if (left >= right)
        return;
    StartQueue(cells.left, cells.top, cells.right, cells.bottom);
    for (int r = cells.top; r < cells.bottom; ++r) {
        const int top = std::max(r * cell, clip.top);
        const int bottom = std::min(r * cell + cell, clip.bottom);
        if (!source.cells) {
            canvas.Fill({left, top, right, bottom}, BLACK);
            continue;
        }
        const Cell* values =
            source.cells + static_cast<std::size_t>(view.TopRow() + r) * MAP_SIZE + view.LeftCol();
        const std::uint8_t* kinds =
            RowKinds(source, view.TopRow() + r, view.LeftCol(), values, cells.right);
        // Rows of no object can go straight to memory: no object is drawn over them, but
        // for the rare object whose cells there were overwritten.
        const bool objectsInRow = source.objects && QueueRowObjects(values, kinds, r, cells);
        if (drawTiles)
            m_shrunk.DrawLines(kinds, top - r * cell, bottom - r * cell, left, right,
                               canvas.At(left, top), stride, !objectsInRow);
        else
            canvas.Fill({left, top, right, bottom}, BLACK);
    }
    DrawQueuedObjects(source, canvas, cell, {0, 0});
}

// Queues the anchors of the objects larger than one cell with a cell in row r, in the order
// their cells come: the order they are drawn in, later ones over earlier ones.
bool MapRenderer::QueueRowObjects(const Cell* values, const std::uint8_t* kinds, int r,
                                  const Rect& cells) {
    // Which cells of the row are objects' first, asking early for the values of those cells
    // (a row of a map's cells is too large to be in the cache): their memory is then fetched
    // all at once instead of one cell after another.
    std::array<unsigned, MAP_SIZE / 16 + 1> found;
    int chunks = 0;
    unsigned any = 0;
    for (int from = cells.left; from < cells.right; from += 16) {
        found[chunks] = LargeObjectKinds(kinds + from, std::min(16, cells.right - from));
        any |= found[chunks];
        if (found[chunks++] != 0) {
            __builtin_prefetch(values + from);
            __builtin_prefetch(values + std::min(from + 15, cells.right - 1));
        }
    }
    for (int chunk = 0; chunk < chunks; ++chunk) {
        const int from = cells.left + chunk * 16;
        for (unsigned bits = found[chunk]; bits != 0; bits &= bits - 1) {
            const int c = from + std::countr_zero(bits);
            const Cell v = values[c];
            // A kind that does not match its cell (which the radar never leaves) is not
            // trusted: the cell decides.
            if (v - FIRST_OBJECT_VALUE > LAST_OBJECT_VALUE - FIRST_OBJECT_VALUE)
                continue;
            const ObjectStep step = OBJECT_STEPS[v - FIRST_OBJECT_VALUE];
            if (step.side == 0)
                continue;
            // The same object's cell on the left or above has the same anchor and queues it
            // (or leaves it to one of its own): only the top-left visible cells need to.
            const bool leftOfIt = step.column > 0 && c > cells.left && values[c - 1] == v - 1;
            const bool aboveIt = step.row > 0 && r > cells.top &&
                                 values[c - MAP_SIZE] == v - static_cast<Cell>(step.side);
            if (!leftOfIt && !aboveIt)
                QueueAnchor({c - step.column, r - step.row, step.picture});
        }
    }
    return any != 0;
}

// The kinds of a row's cells from column `leftCol` on: the radar picture's, or worked out
// here when there is none.
const std::uint8_t* MapRenderer::RowKinds(const RenderSource& source, int row, int leftCol,
                                          const Cell* values, int count) {
    if (source.radar)
        return source.radar->KindRow(row) + leftCol;
    m_rowKinds.resize(static_cast<std::size_t>(count));
    std::transform(values, values + count, m_rowKinds.begin(), CellKind);
    return m_rowKinds.data();
}

} // namespace krav
