// The renderer's shared parts: the pictures prepared for a zoom, the queue of objects drawn
// whole, and the choice of a drawing mode. The modes have files of their own: the tiles'
// pictures (MapRendererTiles.cpp), shrunk pictures at the low zooms (MapRendererShrunk.cpp)
// and radar colours at the low zooms (RadarCells.cpp).
#include "render/MapRenderer.h"

#include "render/BoxFilter.h"
#include "render/Canvas.h"
#include "render/GridLines.h"
#include "render/KeptCellPicture.h"
#include "render/RadarCells.h"

#include <algorithm>
#include <cstddef>

namespace krav {

namespace {

constexpr std::uint32_t EDGE_WHITE = 0xFFFFFFFFu;

// How far an anchor can lie from a cell of its object: one less than the largest side.
constexpr int ANCHOR_REACH_COLS = LARGEST_OBJECT_SIDE - 1;
constexpr int ANCHOR_REACH_ROWS = LARGEST_OBJECT_SIDE - 1;

// Nearest-neighbour scaling as a stretched copy without smoothing does it: destination pixel
// d takes source pixel d x source size / destination size.
template <typename Source>
std::vector<std::uint32_t> Scale(int sourceSize, int size, Source source) {
    std::vector<std::uint32_t> scaled(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            scaled[static_cast<std::size_t>(y) * size + x] =
                source(x * sourceSize / size, y * sourceSize / size);
    return scaled;
}

// Pictures for the cells of the low zooms are shrunk by averaging, so that they keep their
// colours; for the larger cells they are scaled as a stretched copy without smoothing does.
template <typename Source>
std::vector<std::uint32_t> Resize(int cellSize, int sourceSize, int size, Source source) {
    if (cellSize <= TILE_SIZE * LOW_ZOOM_LIMIT)
        return BoxFilter(sourceSize, size, source);
    return Scale(sourceSize, size, source);
}

// The grid lines are the last pixel column and row of each cell, shown only where a cell is
// left black (the view draws the grid first and the cells over it); those are drawn with the
// cells (FillEmptyCell). The map's edge lies past its last cell, at every zoom and with the
// grid or without: it is what tells the map from the black beyond it.
void DrawMapEdge(const Canvas& canvas, const ViewGeometry& view) {
    const MapEdges edges = ComputeMapEdges(view, canvas.clip);
    canvas.Fill(edges.right, EDGE_WHITE);
    canvas.Fill(edges.bottom, EDGE_WHITE);
}

// Pixels of the clip around the cells drawn (past the map's last column and row) are black.
void FillAroundCells(const Canvas& canvas, const Rect& cells) {
    const Rect& clip = canvas.clip;
    canvas.Fill({clip.left, clip.top, clip.right, cells.top}, BLACK);
    canvas.Fill({clip.left, cells.bottom, clip.right, clip.bottom}, BLACK);
    canvas.Fill({clip.left, cells.top, cells.left, cells.bottom}, BLACK);
    canvas.Fill({cells.right, cells.top, clip.right, cells.bottom}, BLACK);
}

} // namespace

void MapRenderer::ForgetTiles() {
    m_shrunk.Forget();
    m_tiles.clear();
    m_tilesFrom = nullptr;
    m_tilesCellSize = 0;
    m_objectsFrom = nullptr;
    m_objectsCellSize = 0;
}

void MapRenderer::PrepareTiles(const TileSetBitmap& tileSet, int cellSize) {
    if (m_tilesFrom == &tileSet && m_tilesCellSize == cellSize)
        return;
    const std::size_t tilePixels = static_cast<std::size_t>(cellSize) * cellSize;
    m_tiles.resize(tilePixels * (TILE_COUNT + 1)); // the kept cells' picture last
    std::array<std::uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i)
        colours[i] = BLACK | tileSet.ColourRgb(i);
    for (int t = 0; t < TILE_COUNT; ++t) {
        const TileRect rect = TileRectOf(t);
        const auto scaled = Resize(cellSize, TILE_SIZE, cellSize, [&](int x, int y) {
            return colours[tileSet.PixelAt(rect.x + x, rect.y + y)];
        });
        std::copy(scaled.begin(), scaled.end(), m_tiles.begin() + tilePixels * t);
    }
    const auto kept = Resize(cellSize, KEPT_PICTURE_SIZE, cellSize, KeptCellPixel);
    std::copy(kept.begin(), kept.end(), m_tiles.begin() + tilePixels * TILE_COUNT);
    m_tilesFrom = &tileSet;
    m_tilesCellSize = cellSize;
}

void MapRenderer::PrepareObjects(const ObjectPictureSet& objects, int cellSize) {
    if (m_objectsFrom == &objects && m_objectsCellSize == cellSize)
        return;
    for (std::size_t i = 0; i < objects.pictures.size(); ++i) {
        const ObjectPictureSet::Picture& picture = objects.pictures[i];
        // Whole pictures at the zoom (cell size / 16), the 1 x 1 object onto its cell.
        const int size = picture.size <= 0         ? 0
                         : i == OBJECT_1X1_PICTURE ? cellSize
                                                   : picture.size * cellSize / 16;
        m_objectSizes[i] = size;
        m_objectPictures[i] = Resize(cellSize, std::max(picture.size, 1), size, [&](int x, int y) {
            return objects.colours[picture.pixels[static_cast<std::size_t>(y) * picture.size + x]];
        });
    }
    m_objectsFrom = &objects;
    m_objectsCellSize = cellSize;
}

void MapRenderer::StartQueue(int firstCol, int firstRow, int endCol, int endRow) {
    m_queue.clear();
    m_queued.firstCol = firstCol - ANCHOR_REACH_COLS;
    m_queued.firstRow = firstRow - ANCHOR_REACH_ROWS;
    m_queued.columns = std::max(endCol - m_queued.firstCol, 0);
    const int rows = std::max(endRow - m_queued.firstRow, 0);
    const std::size_t size = static_cast<std::size_t>(m_queued.columns) * rows;
    // A new paint's marks are a new number: the marks of earlier paints need no clearing
    // (a megabyte at the lowest zoom), but when the numbers start again.
    if (++m_queued.paint == 0) {
        std::fill(m_queued.marks.begin(), m_queued.marks.end(), 0);
        m_queued.paint = 1;
    }
    if (m_queued.marks.size() < size)
        m_queued.marks.resize(size, 0);
}

// Objects are drawn once each, whole, after the cells: a cell only notes its anchor.
void MapRenderer::QueueObject(int col, int row, Cell v) {
    const ObjectCellPlace place = *LocateInObject(v);
    QueueAnchor({col - place.column, row - place.row, place.object.picture});
}

void MapRenderer::QueueAnchor(const QueuedObject& object) {
    std::uint16_t& mark =
        m_queued.marks[static_cast<std::size_t>(object.row - m_queued.firstRow) * m_queued.columns +
                       (object.col - m_queued.firstCol)];
    if (mark == m_queued.paint)
        return;
    mark = m_queued.paint;
    m_queue.push_back(object);
}

void MapRenderer::DrawQueuedObjects(const RenderSource& source, const Canvas& canvas, int cell,
                                    Point origin) const {
    if (!source.objects)
        return;
    for (const QueuedObject& object : m_queue) {
        const int size = m_objectSizes[object.picture];
        canvas.Copy(m_objectPictures[object.picture].data(), size, size,
                    origin.x + object.col * cell, origin.y + object.row * cell);
    }
}

void MapRenderer::Render(const RenderSource& source, const ViewGeometry& view, const Rect& clip,
                         std::uint32_t* out, int stride) {
    if (clip.IsEmpty())
        return;
    RenderCells(source, view, clip, out, stride);
    // Last, so that nothing drawn whole from an anchor hides it.
    DrawMapEdge(Canvas{out, stride, clip, Fills::Streamed}, view);
    simd::FinishStreaming();
}

void MapRenderer::RenderCells(const RenderSource& source, const ViewGeometry& view,
                              const Rect& clip, std::uint32_t* out, int stride) {
    // Cells are square: both cell sizes are 16 x zoom.
    const int cell = view.CellWidth();
    const int firstCol = std::max(clip.left / cell, 0);
    const int endCol = std::min({clip.right / cell + 1, MAP_SIZE, MAP_SIZE - view.LeftCol()});
    const int firstRow = std::max(clip.top / cell, 0);
    const int endRow = std::min({clip.bottom / cell + 1, MAP_SIZE, MAP_SIZE - view.TopRow()});
    // The view erases to black and then draws the cells; every pixel is written once here
    // instead: the cells' own pixels by the cells, black only past them.
    FillAroundCells(Canvas{out, stride, clip, Fills::Streamed},
                    {firstCol * cell, firstRow * cell, std::max(endCol, firstCol) * cell,
                     std::max(endRow, firstRow) * cell});
    const Rect cells{firstCol, firstRow, endCol, endRow};
    if (view.IsLowZoom() && source.detailedTiles)
        return RenderShrunk(source, view, clip, cells, out, stride);
    if (view.IsLowZoom())
        return DrawRadarCells(source.radar, view, cells, clip, out, stride);
    RenderTiles(source, view, clip, cells, out, stride);
}

} // namespace krav
