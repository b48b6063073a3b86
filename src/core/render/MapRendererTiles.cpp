// The map view's cells drawn from the tiles' and objects' pictures scaled to the cell size:
// the zooms above the low ones, and floating blocks.
#include "render/Canvas.h"
#include "render/MapRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

namespace krav {

namespace {

constexpr std::uint32_t GRID_GREY = 0xFF5F5F5Fu;
// The placeholder drawn for a floating block's cells at the low zooms.
constexpr std::uint32_t PLACEHOLDER_GREY = 0xFFC0C0C0u;

// Objects larger than one cell are queued by their anchor and drawn whole; a value no object
// holds is not an object cell and is never queued.
bool IsQueuedObjectValue(Cell v) {
    const std::optional<SpecialObject> object = SpecialObjectHolding(v);
    return object && object->side > 1;
}

// Which of the prepared pictures a tile or kept cell shows.
std::size_t TilePicture(Cell v) {
    return IsKeptCell(v) ? TILE_COUNT : v;
}

// A cell nothing covers is black; with the grid, its last pixel column and row are grid
// lines, except in the map's last column and row, whose lines the map's edge replaces.
void FillEmptyCell(const Canvas& canvas, int x, int y, int cell, bool columnLine, bool rowLine) {
    const int lineX = columnLine ? x + cell - 1 : x + cell;
    const int lineY = rowLine ? y + cell - 1 : y + cell;
    canvas.Fill({x, y, lineX, lineY}, BLACK);
    if (columnLine)
        canvas.Fill({lineX, y, x + cell, lineY}, GRID_GREY);
    if (rowLine)
        canvas.Fill({x, lineY, x + cell, y + cell}, GRID_GREY);
}

// One whole cell's picture, the copies of a constant size so that they inline.
template <int N>
void CopyWholeCell(const Canvas& canvas, const std::uint32_t* picture, int x, int y) {
    std::uint32_t* to = canvas.At(x, y);
    for (int row = 0; row < N; ++row, to += canvas.stride, picture += N)
        std::memcpy(to, picture, N * sizeof(std::uint32_t));
}

void CopyCell(const Canvas& canvas, const std::uint32_t* picture, int cell, int x, int y) {
    const Rect& clip = canvas.clip;
    if (x < clip.left || y < clip.top || x + cell > clip.right || y + cell > clip.bottom)
        return canvas.Copy(picture, cell, cell, x, y);
    switch (cell) {
    case 1:
        *canvas.At(x, y) = *picture;
        return;
    case 2:
        return CopyWholeCell<2>(canvas, picture, x, y);
    case 4:
        return CopyWholeCell<4>(canvas, picture, x, y);
    case 8:
    case 16:
    case 32:
        if (canvas.wide)
            return simd::CopyCellWide(canvas.At(x, y), canvas.stride, picture, cell);
        if (cell == 8)
            return CopyWholeCell<8>(canvas, picture, x, y);
        if (cell == 16)
            return CopyWholeCell<16>(canvas, picture, x, y);
        return CopyWholeCell<32>(canvas, picture, x, y);
    default:
        return canvas.Copy(picture, cell, cell, x, y);
    }
}

} // namespace

void MapRenderer::RenderTiles(const RenderSource& source, const ViewGeometry& view,
                              const Rect& clip, const Rect& cells, std::uint32_t* out, int stride) {
    const Canvas canvas{out, stride, clip, Fills::Streamed};
    const int cell = view.CellWidth();
    const int firstCol = cells.left, endCol = cells.right;
    const int firstRow = cells.top, endRow = cells.bottom;
    const bool drawTiles = source.cells && source.tileSet;
    if (drawTiles)
        PrepareTiles(*source.tileSet, cell);
    if (source.objects)
        PrepareObjects(*source.objects, cell);
    const bool drawSmallObjects = source.objects && m_objectSizes[OBJECT_1X1_PICTURE] == cell;
    // Tiles, kept cells and 1 x 1 objects cover their whole cell, grid line included. Kept
    // cells are rare: they are asked for only off the tiles' path.
    const auto coversCell = [&](Cell v) {
        return (drawTiles && IsTileCell(v)) || (drawSmallObjects && v == OBJECT_1X1);
    };
    const Cell keptPicture = static_cast<Cell>(TILE_COUNT);
    const bool grid = view.IsGridShown() && !view.IsLowZoom();
    // The client columns and rows of the map's last column and row.
    const int lastCol = MAP_SIZE - 1 - view.LeftCol();
    const int lastRow = MAP_SIZE - 1 - view.TopRow();
    StartQueue(firstCol, firstRow, endCol, endRow);
    const std::size_t tilePixels = static_cast<std::size_t>(cell) * cell;
    for (int r = firstRow; r < endRow; ++r) {
        const Cell* values =
            source.cells ? source.cells + static_cast<std::size_t>(view.TopRow() + r) * MAP_SIZE +
                               view.LeftCol()
                         : nullptr;
        for (int c = firstCol; c < endCol; ++c) {
            const Cell v = values ? values[c] : EMPTY_CELL;
            if (!coversCell(v)) {
                if (drawTiles && IsKeptCell(v)) {
                    CopyCell(canvas, &m_tiles[tilePixels * keptPicture], cell, c * cell, r * cell);
                    continue;
                }
                FillEmptyCell(canvas, c * cell, r * cell, cell, grid && c < lastCol,
                              grid && r < lastRow);
                if (IsQueuedObjectValue(v))
                    QueueObject(c, r, v);
            } else if (v == OBJECT_1X1) {
                CopyCell(canvas, m_objectPictures[OBJECT_1X1_PICTURE].data(), cell, c * cell,
                         r * cell);
            } else {
                CopyCell(canvas, &m_tiles[tilePixels * v], cell, c * cell, r * cell);
            }
        }
    }
    // The other objects are drawn whole, after all cells.
    DrawQueuedObjects(source, canvas, cell, {0, 0});
}

void MapRenderer::RenderBlock(const RenderSource& source, const ViewGeometry& view,
                              const Cell* block, int columns, int rows, Point at, const Rect& clip,
                              std::uint32_t* out, int stride) {
    if (clip.IsEmpty() || !block)
        return;
    const Canvas canvas{out, stride, clip};
    const int cell = view.CellWidth();
    // Only the block's cells that meet the clip.
    const int firstCol = std::max(FloorDiv(clip.left - at.x, cell), 0);
    const int endCol = std::min(FloorDiv(clip.right - at.x - 1, cell) + 1, columns);
    const int firstRow = std::max(FloorDiv(clip.top - at.y, cell), 0);
    const int endRow = std::min(FloorDiv(clip.bottom - at.y - 1, cell) + 1, rows);
    if (firstCol >= endCol || firstRow >= endRow)
        return;

    if (view.IsLowZoom() && !source.detailedTiles) {
        // No pictures at these sizes: every tile and object cell is a grey block.
        for (int r = firstRow; r < endRow; ++r)
            for (int c = firstCol; c < endCol; ++c) {
                const Cell v = block[static_cast<std::size_t>(r) * columns + c];
                if (IsTileCell(v) || IsKeptCell(v) || SpecialObjectHolding(v))
                    canvas.Fill({at.x + c * cell, at.y + r * cell, at.x + c * cell + cell,
                                 at.y + r * cell + cell},
                                PLACEHOLDER_GREY);
            }
        return;
    }

    if (source.tileSet)
        PrepareTiles(*source.tileSet, cell);
    if (source.objects)
        PrepareObjects(*source.objects, cell);
    StartQueue(firstCol, firstRow, endCol, endRow);
    const std::size_t tilePixels = static_cast<std::size_t>(cell) * cell;
    for (int r = firstRow; r < endRow; ++r)
        for (int c = firstCol; c < endCol; ++c) {
            const Cell v = block[static_cast<std::size_t>(r) * columns + c];
            const int x = at.x + c * cell;
            const int y = at.y + r * cell;
            if (IsTileCell(v) || IsKeptCell(v)) {
                if (source.tileSet)
                    CopyCell(canvas, &m_tiles[tilePixels * TilePicture(v)], cell, x, y);
            } else if (v == OBJECT_1X1) {
                if (source.objects && m_objectSizes[OBJECT_1X1_PICTURE] == cell)
                    CopyCell(canvas, m_objectPictures[OBJECT_1X1_PICTURE].data(), cell, x, y);
            } else if (IsQueuedObjectValue(v)) {
                QueueObject(c, r, v);
            }
        }
    DrawQueuedObjects(source, canvas, cell, at);
}

} // namespace krav
