/*
 * Keeps a square preview of the chosen special object, snapped to the cell grid under the pointer,
 * and writes that object's cells into the document on a press. PlaceStamp sets the preview's
 * client rectangle from scratch, MoveStamp shifts it by whole cells, and both keep it inside the
 * map through StampInsideMap. The first move only places the preview; later moves show and repaint
 * it. StampObject reads the footprint from m_rcStamp, so the rectangle must be placed before a
 * press writes.
 */
#include "editing/StampTool.h"

#include "document/TileSetBitmap.h"
#include "editing/FlagPolicy.h"
#include "editing/ToolContext.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace krav {

void StampTool::Press(MouseButton, const PointerEvent& event) {
    if (!m_bStampPreview)
        PlaceStamp(event.client);
    StampObject();
}

void StampTool::Move(const PointerEvent& event) {
    const Point client = event.client;
    // Taken before the move so that the old preview, with a pixel of margin, is repainted away.
    const Rect before = m_rcStamp.Inflated(1);
    if (!m_bStampPreview) {
        PlaceStamp(client);
        m_bStampPreview = true; // made now, shown from the next move on
        return;
    }
    if (client == m_ptStamp)
        return;
    m_bStampShown = true;
    MoveStamp(client);
    m_context.Host().InvalidateClient(before, true);
    m_context.Host().InvalidateClient(m_rcStamp.Inflated(1), true);
}

void StampTool::Enter() {
    DestroyPreview();
    // The old preview is dropped first, so the next move places one for the object just taken.
    SetObject(m_context.Host().GetStampObject());
}

void StampTool::Leave() {
    DestroyPreview();
}

void StampTool::Zoomed(const ViewGeometry&, Point pointer) {
    if (!m_bStampPreview)
        return;
    // The old rectangle went with the whole window's repaint.
    PlaceStamp(pointer);
}

void StampTool::DrawOverlay(OverlayCanvas& canvas) const {
    if (m_bStampShown)
        canvas.ObjectPicture(m_nStampBase, m_rcStamp);
}

void StampTool::DestroyPreview() {
    if (m_bStampShown)
        m_context.Host().InvalidateClient(m_rcStamp.Inflated(1), true);
    m_bStampPreview = m_bStampShown = false;
}

Rect StampTool::StampInsideMap(const Rect& client) const {
    const ViewGeometry& view = m_context.Geometry();
    return view.MapToClient(m_context.ClampIntoMap(view.ClientToMap(client)));
}

void StampTool::PlaceStamp(Point client) {
    const ViewGeometry& view = m_context.Geometry();
    const int cw = view.CellWidth();
    const int ch = view.CellHeight();
    const double zoom = view.Zoom();
    // Integer division snaps the pointer down to its cell's corner: with cells 32 pixels wide, x =
    // 75 gives 64.
    const int px = client.x / cw * cw;
    const int py = client.y / ch * ch;
    const std::optional<SpecialObject> object = SpecialObjectOf(m_nStampBase);
    const int side = object ? object->side : 0;
    const int offset = object ? object->stampOffset : 0;
    // A value that is no special object gives side 0 and offset 0, an empty preview at the
    // pointer's cell.
    const int size = static_cast<int>(side * TILE_SIZE * zoom);
    // The anchor lies the object's stamp offset in cells up and left of the pointer's cell.
    const int shift = static_cast<int>(offset * TILE_SIZE * zoom);
    const Point corner{px - shift, py - shift};
    m_ptStamp = client;
    m_rcStamp = StampInsideMap({corner.x, corner.y, corner.x + size, corner.y + size});
}

void StampTool::MoveStamp(Point client) {
    // Only whole cells move the preview, rounded toward zero: with cells 16 wide, 40 pixels move
    // it 32 and 16 pixels none. m_ptStamp advances only by the step, so the rest counts toward the
    // next move.
    const auto step = [](int d, int cell) { return std::abs(d) > cell ? d / cell * cell : 0; };
    const int dx = step(client.x - m_ptStamp.x, m_context.Geometry().CellWidth());
    const int dy = step(client.y - m_ptStamp.y, m_context.Geometry().CellHeight());
    m_ptStamp = {m_ptStamp.x + dx, m_ptStamp.y + dy};
    m_rcStamp = StampInsideMap(m_rcStamp.Offset(dx, dy));
}

void StampTool::StampObject() {
    // The footprint is taken from the preview's top-left cell: the preview's pixels only match
    // the object's cells at the zoom it was placed at.
    const ViewGeometry& view = m_context.Geometry();
    const Rect map = view.ClientToMap(m_rcStamp);
    const int side = ObjectSide(m_nStampBase);
    // Clamping keeps the whole side-by-side footprint on the map.
    const int left = std::clamp(map.left / view.CellWidth(), 0, MAP_SIZE - side);
    const int top = std::clamp(map.top / view.CellHeight(), 0, MAP_SIZE - side);
    const Rect cells{left, top, left + side, top + side};
    CKRAVDoc& doc = m_context.Document();
    int& flags = m_context.Flags();
    ChangeList list;
    Cell value = m_nStampBase;
    for (int row = cells.top; row < cells.bottom; ++row) {
        for (int column = cells.left; column < cells.right; ++column) {
            const Cell old = doc.GetCell(row, column);
            // An object under the footprint is emptied whole first, its other cells recorded on
            // the same list.
            if (IsObjectCell(old))
                m_context.EraseObject(column, row, old, list);
            // The old value's flag is released before the cell is overwritten.
            ReleaseFlag(flags, old);
            RecordChange(list, column, row, old);
            // Each cell gets the next value, row by row from the base, so the object's cells are
            // numbered consecutively.
            doc.SetCell(row, column, value++);
        }
    }
    m_context.CellsChanged(cells);
    // The whole footprint, erased objects included, becomes one Stamp undo step.
    m_context.History().PushUndo(UndoKind::Stamp, std::move(list));
}

} // namespace krav
