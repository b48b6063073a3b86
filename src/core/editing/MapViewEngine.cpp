/*
 * Forwards view changes to the geometry and then tells the host which scroll bars, pixels and
 * radar views to refresh. Every cell write reaches the window through CellsChanged, which brings
 * the radar picture up to date before the host repaints. A stroke gathers its cell changes in
 * m_pendingChanges, and PushPending turns them into one Cells step of the history. OnInitialUpdate
 * has to run first, because it builds the radar picture and takes the flag count that EraseObject
 * and the tools keep up to date.
 */
#include "editing/MapViewEngine.h"

#include "editing/FlagPolicy.h"
#include "editing/ObjectGeometry.h"

#include <cstdint>

namespace krav {

MapViewEngine::MapViewEngine(CKRAVDoc& doc, ViewHost& host) : m_doc(doc), m_host(host) {}

MapViewEngine::~MapViewEngine() = default;

void MapViewEngine::OnInitialUpdate(int clientWidth, int clientHeight) {
    // The fore and back tiles and both held buttons start over for each new document.
    m_nForeTile = 0;
    m_nBackTile = 1;
    m_bLeftDown = m_bRightDown = false;
    m_view.Reset(clientWidth, clientHeight);
    m_radar.Build(m_doc.GetCells());
    m_nFlags = m_doc.GetFlagCount();
    m_host.ScrollBarsChanged();
    m_host.RadarShowDocument();
}

// --- geometry ------------------------------------------------------------------------------

void MapViewEngine::OnSize(int clientWidth, int clientHeight) {
    m_view.OnSize(clientWidth, clientHeight);
    m_host.ScrollBarsChanged();
    m_host.RadarViewRectChanged();
}

void MapViewEngine::OnVScroll(int code, int thumbPosition) {
    const int rows = m_view.ScrollVertical(code, thumbPosition);
    // Zero rows means the bar was already at its limit, so nothing is moved or repainted.
    if (rows == 0)
        return;
    m_host.ScrollBarsChanged();
    // The pixels move opposite to the scroll: 3 rows at a cell height of 16 shift the contents up
    // by 48.
    m_host.ScrollContents(0, -rows * m_view.CellHeight());
    m_host.RadarViewScrolled(true);
}

void MapViewEngine::OnHScroll(int code, int thumbPosition) {
    const int columns = m_view.ScrollHorizontal(code, thumbPosition);
    if (columns == 0)
        return;
    m_host.ScrollBarsChanged();
    m_host.ScrollContents(-columns * m_view.CellWidth(), 0);
    m_host.RadarViewScrolled(false);
}

void MapViewEngine::ZoomAt(int x, int y, bool zoomOut, ZoomAnchor place) {
    // The tools need the old geometry to map what they have in progress onto the new zoom.
    const ViewGeometry before = m_view;
    if (!m_view.ZoomAt(x, y, zoomOut, place))
        return;
    // Every family, not only the current tool's: a selection outlives a tool change.
    for (Tool* family : m_families)
        family->Zoomed(before, {x, y});
    m_host.ScrollBarsChanged();
    InvalidateAll();
    m_host.RadarShowDocument();
    m_host.RadarViewRectChanged();
}

// Moves as a scroll bar's thumb would, so the radar follows.
void MapViewEngine::ScrollToMapEdge(bool toEnd, bool bothAxes) {
    const auto edge = [toEnd](const ScrollBar& bar) { return toEnd ? bar.MaxPosition() : 0; };
    // The horizontal bar always moves; the vertical one only with bothAxes, so plain Home keeps
    // the current row.
    OnHScroll(SB_THUMBTRACK, edge(m_view.HorizontalBar()));
    if (bothAxes)
        OnVScroll(SB_THUMBTRACK, edge(m_view.VerticalBar()));
}

void MapViewEngine::SetVisibleArea(int left, int top, int right, int bottom) {
    m_view.SetVisibleArea(left, top, right, bottom);
    m_host.ScrollBarsChanged();
    InvalidateAll();
    m_host.UpdateNow();
}

void MapViewEngine::ToggleGrid() {
    if (m_view.ToggleGrid())
        InvalidateAll();
}

void MapViewEngine::OnUpdate(int hint) {
    m_view.SetScrollRanges();
    m_host.ScrollBarsChanged();
    // Hint 0, which would name cell (0, 0), repaints everything like a negative hint does.
    if (hint <= 0)
        return InvalidateAll();
    // For example, hint 0x00050003 names row 5, column 3.
    const int row = hint >> 16;
    const int column = hint & 0xFFFF;
    m_host.InvalidateClient(m_view.CellsToClient({column, row, column + 1, row + 1}), true);
}

void MapViewEngine::InvalidateAll() {
    m_host.InvalidateClient(m_view.ClientRect(), true);
}

Rect MapViewEngine::ClampIntoMap(const Rect& mapPixels) const {
    // The rectangle is shifted whole and never shrunk: at a cell width of 16 the map is 16384
    // pixels wide, so left -10, right 90 becomes 0 to 100.
    Rect map = mapPixels;
    const int mapWidth = MAP_SIZE * m_view.CellWidth();
    const int mapHeight = MAP_SIZE * m_view.CellHeight();
    if (map.left < 0)
        map = map.Offset(-map.left, 0);
    if (map.top < 0)
        map = map.Offset(0, -map.top);
    if (map.right > mapWidth)
        map = map.Offset(mapWidth - map.right, 0);
    if (map.bottom > mapHeight)
        map = map.Offset(0, mapHeight - map.bottom);
    return map;
}

// --- history and writing cells ---------------------------------------------------------------

void MapViewEngine::UndoRedo(ApplyMode mode) {
    m_history.UndoRedo(*this, mode);
}

void MapViewEngine::CellsChanged(const Rect& cells) {
    // The picture first: the view paints its low zooms from it.
    m_radar.UpdateCells(m_doc.GetCells(), cells);
    m_host.CellsChanged(cells);
}

void MapViewEngine::PushPending() {
    if (!m_pendingChanges.empty())
        m_history.PushUndo(UndoKind::Cells, std::move(m_pendingChanges));
    // A moved-from vector is only valid, not known to be empty, so it is cleared before the next
    // stroke uses it.
    m_pendingChanges.clear();
}

void MapViewEngine::EndStroke() {
    // The timer stops first so that no tick paints into a stroke that has already been pushed.
    m_host.StopTimer(ViewTimer::PaintScroll);
    PushPending();
    m_host.SetCapture(false);
}

void MapViewEngine::EraseObject(int x, int y, Cell v, ChangeList& list) {
    // A footprint broken by a file (or lying partly past the edge) is cut to the map.
    const Rect cells = ClipToMap(ObjectFootprint(x, y, v));
    for (int row = cells.top; row < cells.bottom; ++row) {
        for (int column = cells.left; column < cells.right; ++column) {
            const Cell old = m_doc.GetCell(row, column);
            // A tile painted into a footprint may be a flag; it goes with the object.
            ReleaseFlag(m_nFlags, old);
            RecordChange(list, column, row, old);
            m_doc.SetCell(row, column, EMPTY_CELL);
        }
    }
    // All cells of the footprint are announced in one notice, and none is sent when clipping left
    // nothing.
    if (!cells.IsEmpty())
        CellsChanged(cells);
}

void MapViewEngine::EraseMap() {
    // None of this is recorded; the flag count is simply zero on an empty map, and the radar
    // picture is cleared rather than rebuilt.
    m_doc.ClearMap(true);
    m_radar.Clear();
    m_host.RadarShowDocument();
    m_nFlags = 0;
    InvalidateAll();
}

// --- buttons and tiles -------------------------------------------------------------------------

bool MapViewEngine::IsHeld(MouseButton button) const {
    return button == MouseButton::Left ? m_bLeftDown : m_bRightDown;
}

void MapViewEngine::SetHeld(MouseButton button, bool held) {
    (button == MouseButton::Left ? m_bLeftDown : m_bRightDown) = held;
}

int MapViewEngine::TileOf(MouseButton button) const {
    return button == MouseButton::Left ? m_nForeTile : m_nBackTile;
}

void MapViewEngine::SetTile(MouseButton button, int tile) {
    (button == MouseButton::Left ? m_nForeTile : m_nBackTile) = tile;
}

void MapViewEngine::SetForeBack(int tile, bool isFore) {
    // Tiles travel as 16-bit values, as the palette sends them.
    SetTile(isFore ? MouseButton::Left : MouseButton::Right, static_cast<std::int16_t>(tile));
}

} // namespace krav
