// The shape tools: a preview that follows the drag without touching the map, then one pass
// that writes the shape with the flag limit and records it as one undo step.
#include "editing/ShapeTools.h"

#include "document/Messages.h"
#include "editing/EllipseShape.h"
#include "editing/FlagPolicy.h"
#include "editing/LineShape.h"
#include "editing/RectShape.h"
#include "editing/ToolContext.h"
#include "editing/ToolIds.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace krav {

namespace {

// A press right of or below this view-relative cell (a very wide window at low zoom) is
// refused with a beep.
constexpr int MAX_PRESS_CELL = 1024;

// Shift is passed to the rasterizer as its constrain flag.
bool Constrained(int flags) {
    return (flags & MK_SHIFT) != 0;
}
// Control is passed to the rasterizer as its draw-from-centre flag.
bool FromCenter(int flags) {
    return (flags & MK_CONTROL) != 0;
}

// One entry per shape tool. Line and ConnectedLine share a rasterizer and differ only in how
// presses are handled; entries that give no third value are unfilled.
constexpr ShapeDescription SHAPES[] = {
    {ToolId::Line, ShapeTrace::Line},
    {ToolId::ConnectedLine, ShapeTrace::ConnectedLine},
    {ToolId::Rectangle, ShapeTrace::Rectangle},
    {ToolId::FilledRectangle, ShapeTrace::Rectangle, true},
    {ToolId::Ellipse, ShapeTrace::Ellipse},
    {ToolId::FilledEllipse, ShapeTrace::Ellipse, true},
};

// The rasterizer of a shape drawn with a tile: lines are drawn with the tile alone, areas with
// it on their border and, filled, inside.
std::unique_ptr<TileShape> MakeShape(const ShapeDescription& shape, std::int16_t tile) {
    // NO_CELL as the inside value gives an outline only. A filled shape uses the same tile for
    // border and inside.
    const std::int32_t inside = shape.filled ? tile : NO_CELL;
    switch (shape.trace) {
    case ShapeTrace::Rectangle:
        return std::make_unique<RectShape>(tile, inside);
    case ShapeTrace::Ellipse:
        return std::make_unique<EllipseShape>(tile, inside);
    case ShapeTrace::Line:
    case ShapeTrace::ConnectedLine:
        break;
    }
    // Both line traces fall out of the switch to a LineShape, and so would any trace not listed.
    return std::make_unique<LineShape>(tile);
}

} // namespace

// A linear search of the table. Null means the current tool draws no shape, which makes Press,
// Move and Release return without effect.
const ShapeDescription* DescribeShape(ToolId tool) {
    for (const ShapeDescription& shape : SHAPES)
        if (shape.tool == tool)
            return &shape;
    return nullptr;
}

// The point buffer is sized once. Each Rasterize call is given MAX_SHAPE_POINTS as its limit and
// overwrites the buffer from the start.
ShapeTools::ShapeTools(ToolContext& context) : m_context(context), m_aPoints(MAX_SHAPE_POINTS) {}

ShapeTools::~ShapeTools() = default;

// Empty while no preview is shown, even though m_nPoints may still hold the count from a write.
std::span<const ShapePoint> ShapeTools::PreviewPoints() const {
    if (!m_bPreviewShown)
        return {};
    return {m_aPoints.data(), static_cast<std::size_t>(m_nPoints)};
}

void ShapeTools::DrawOverlay(OverlayCanvas& canvas) const {
    if (m_bPreviewShown)
        canvas.TileCells(PreviewPoints(), m_rcPreview);
}

// Turns the event's map cell into a view-relative cell: with LeftCol 32 and TopRow 5, map cell
// (40, 9) gives (8, 4).
Point ShapeTools::CellOf(const PointerEvent& event) const {
    const ViewGeometry& view = m_context.Geometry();
    return {event.cell.x - view.LeftCol(), event.cell.y - view.TopRow()};
}

// The endpoints of whichever line is being drawn. A single line is checked first; a connected line
// gives its current segment.
std::optional<ShapeTools::LineExtent> ShapeTools::ActiveLine() const {
    if (m_bLineActive)
        return LineExtent{m_ptLineStart, m_ptLineEnd};
    if (m_bPolyActive)
        return LineExtent{m_ptSegStart, m_ptSegEnd};
    return std::nullopt;
}

// --- preview and writing -------------------------------------------------------------------

void ShapeTools::Rasterize(Point start, Point end, int flags) {
    // Only m_nPoints and the point buffer change here; showing or writing the points is left to
    // the caller.
    const ViewGeometry& view = m_context.Geometry();
    // Cells are relative to the visible area, so the shape is cut at its top and left edges
    // and at the map's right and bottom edges.
    m_nPoints = m_pShape->Rasterize(m_aPoints.data(), MAX_SHAPE_POINTS, MAP_SIZE - view.LeftCol(),
                                    MAP_SIZE - view.TopRow(), start.x, start.y, end.x, end.y,
                                    Constrained(flags), FromCenter(flags));
}

// Takes the bounding box of the rasterized cells, turns it into client pixels at the current cell
// size and repaints that area at once, so the preview keeps up with the pointer. A zero-point
// result only clears m_bPreviewShown.
void ShapeTools::ShowPreview() {
    m_bPreviewShown = m_nPoints > 0;
    if (!m_bPreviewShown)
        return;
    CellBounds bounds;
    for (int i = 0; i < m_nPoints; ++i)
        bounds.Add(m_aPoints[i].column, m_aPoints[i].row);
    const Rect cells = bounds.ToRect();
    const int cw = m_context.Geometry().CellWidth();
    const int ch = m_context.Geometry().CellHeight();
    // A preview cell also covers the grid line to its right and below it.
    m_rcPreview = {cells.left * cw, cells.top * ch, cells.right * cw + 1, cells.bottom * ch + 1};
    m_context.Host().InvalidateClient(m_rcPreview, false);
    m_context.Host().UpdateNow();
}

// Repaints the last preview's area so the map under it shows again. It does nothing when no
// preview is shown, so callers may call it every time.
void ShapeTools::HidePreview() {
    if (!m_bPreviewShown)
        return;
    m_bPreviewShown = false;
    m_context.Host().InvalidateClient(m_rcPreview, true);
    m_context.Host().UpdateNow();
}

// Writes each rasterized point to the map, turning view-relative cells back into map cells. With a
// tile every point gets it; without one each point keeps the value the rasterizer stored for it
// (border or inside). The first flag refusal stops the loop, and the points before it stay written
// and recorded.
void ShapeTools::WritePoints(ChangeList& list, std::optional<Cell> tile) {
    const ViewGeometry& view = m_context.Geometry();
    CKRAVDoc& doc = m_context.Document();
    CellBounds written;
    for (int i = 0; i < m_nPoints; ++i) {
        const ShapePoint& point = m_aPoints[i];
        const int column = view.LeftCol() + point.column;
        const int row = view.TopRow() + point.row;
        const Cell old = doc.GetCell(row, column);
        const Cell value = tile.value_or(FromStoredValue(point.value));
        // The old cell's flag is given back before the new one is taken, so a flag written over a
        // flag leaves the count as it was.
        ReleaseFlag(m_context.Flags(), old);
        if (!AcquireFlag(m_context.Flags(), value)) {
            m_context.ShowMessage(messages::FLAG_LIMIT);
            break;
        }
        // No fragment of an object may stay behind.
        if (IsObjectCell(old))
            m_context.EraseObject(column, row, old, list);
        // The old value is recorded after any object erase has added its cells to the same list,
        // and before the cell is overwritten.
        m_context.History().RecordChange(list, column, row, old);
        doc.SetCell(row, column, value);
        written.Add(column, row);
    }
    // Only the written cells' bounding box is reported, and nothing at all when the first point
    // was refused.
    if (!written.IsEmpty())
        m_context.CellsChanged(written.ToRect());
}

void ShapeTools::RasterizeLine(Point start, Point end, int flags) {
    Rasterize(start, end, flags);
    // A constrained segment ends where it was drawn, and the next one starts there.
    if (m_bPolyActive && m_nPoints > 0) {
        const ShapePoint& last = m_aPoints[m_nPoints - 1];
        m_ptSegEnd = {last.column, last.row};
    }
}

void ShapeTools::PreviewLine(Point start, Point end, int flags) {
    RasterizeLine(start, end, flags);
    ShowPreview();
}

// Rasterizes once more at full length, then writes with the given tile. A connected line appends a
// new segment with its own change list; a single line reuses m_lineSegment.
void ShapeTools::WriteLine(Point start, Point end, int flags, int tile) {
    RasterizeLine(start, end, flags);
    if (m_nPoints == 0)
        return;
    // The tile of the button that clicked, whichever button began the line.
    const Cell value = FromStoredValue(static_cast<std::int16_t>(tile));
    if (m_bPolyActive) {
        const Point from = m_ptSegStart;
        const Point to = m_ptSegEnd;
        // The segment keeps its endpoints so that Zoomed can shift them and TakeBackSegment can
        // restart from x0 and y0.
        m_segments.push_back({from.x, from.y, to.x, to.y, {}});
        WritePoints(m_segments.back().changes, value);
    } else {
        m_lineSegment = {};
        WritePoints(m_lineSegment.changes, value);
    }
}

// The same rasterization serves both ways: committing writes each point's stored value into
// m_areaChanges, otherwise the points are only previewed.
void ShapeTools::ApplyArea(Point start, Point end, bool commit, int flags) {
    Rasterize(start, end, flags);
    if (commit)
        WritePoints(m_areaChanges, std::nullopt);
    else
        ShowPreview();
}

// --- the tools -----------------------------------------------------------------------------

void ShapeTools::Press(MouseButton button, const PointerEvent& event) {
    const int flags = event.flags;
    // The tile belongs to the button that was pressed, so the right button draws with the right
    // tile.
    const int tile = m_context.TileOf(button);
    const ShapeDescription* shape = DescribeShape(m_context.CurrentTool());
    const Point cell = CellOf(event);
    // This check comes before the tool lookup, so such a press beeps even when the current tool
    // draws no shape.
    if (cell.x > MAX_PRESS_CELL || cell.y > MAX_PRESS_CELL) {
        m_context.Host().Beep(BeepType::Warning);
        return;
    }
    if (shape == nullptr)
        return;
    // A connected line does not close the shape first, because a press that continues the chain
    // goes through its own handler.
    if (shape->trace == ShapeTrace::ConnectedLine) {
        PressConnectedLine(flags, cell, *shape, tile);
        return;
    }
    // Any other shape first ends what is in progress. An unfinished connected line is pushed as
    // its undo step; an unwritten line or area is dropped.
    CloseShape();
    if (shape->trace == ShapeTrace::Line)
        PressLine(flags, cell, *shape, tile);
    else
        PressArea(flags, cell, *shape, tile);
}

void ShapeTools::Move(const PointerEvent& event) {
    const int flags = event.flags;
    const ShapeDescription* shape = DescribeShape(m_context.CurrentTool());
    const Point cell = CellOf(event);
    if (shape == nullptr)
        return;
    // Each trace follows only while its own drag is active. A connected line is the only one that
    // also tracks the pointer with no button held.
    if (shape->trace == ShapeTrace::Line) {
        if (m_bLineActive)
            FollowLine(flags, cell, m_ptLineStart, m_ptLineEnd);
    } else if (shape->trace == ShapeTrace::ConnectedLine) {
        // The rubber band follows with or without a button held.
        if (m_bPolyActive)
            FollowLine(flags, cell, m_ptSegStart, m_ptSegEnd);
    } else if (AreaDrag* drag = AreaOf(shape->trace); drag != nullptr && drag->active) {
        FollowArea(flags, cell, *drag);
    }
}

// Returns true when the release finished a line or an area. A connected line never ends on a
// release, so for it this returns false.
bool ShapeTools::Release(MouseButton button, const PointerEvent& event) {
    const int flags = event.flags;
    const int tile = m_context.TileOf(button);
    const ShapeDescription* shape = DescribeShape(m_context.CurrentTool());
    const Point cell = CellOf(event);
    if (shape == nullptr)
        return false;
    if (shape->trace == ShapeTrace::Line && m_bLineActive) {
        FinishLine(flags, cell, tile);
        return true;
    }
    if (AreaDrag* drag = AreaOf(shape->trace); drag != nullptr && drag->active) {
        FinishArea(flags, cell, *drag);
        return true;
    }
    return false;
}

// Writes the last segment up to the double-clicked cell, then pushes the whole chain as one undo
// step and ends the shape.
void ShapeTools::DoubleClick(MouseButton button, const PointerEvent& event) {
    if (!m_bPolyActive)
        return;
    HidePreview();
    m_ptSegEnd = CellOf(event);
    WriteLine(m_ptSegStart, m_ptSegEnd, event.flags, m_context.TileOf(button));
    PushSegments();
    EndShape();
}

void ShapeTools::Escape() {
    // With segments already written, Escape takes back only the newest one and the chain goes on.
    // Once none are left, the next Escape ends the shape.
    if (m_bPolyActive && !m_segments.empty()) {
        TakeBackSegment();
        return;
    }
    // Nothing of any other shape was written yet.
    if (InProgress())
        EndShape();
}

// Every stored point is view-relative, so a zoom that moves the view's corner shifts them by the
// difference. For example, LeftCol 10 before and 6 after gives dx 4: a start at view column 3 (map
// 13) becomes 7, still map 13.
void ShapeTools::Zoomed(const ViewGeometry& before, Point) {
    if (!InProgress())
        return;
    const ViewGeometry& after = m_context.Geometry();
    const int dx = before.LeftCol() - after.LeftCol();
    const int dy = before.TopRow() - after.TopRow();
    for (Point* p : {&m_ptLineStart, &m_ptLineEnd, &m_ptSegStart, &m_ptSegEnd, &m_rect.start,
                     &m_rect.end, &m_ellipse.start, &m_ellipse.end})
        *p = {p->x + dx, p->y + dy};
    for (StrokeSegment& segment : m_segments) {
        segment.x0 += dx;
        segment.y0 += dy;
        segment.x1 += dx;
        segment.y1 += dy;
    }
    // The previewed cells stay the same map cells, drawn at the new size.
    for (int i = 0; i < m_nPoints; ++i) {
        // ShapePoint holds 16-bit columns and rows, hence the narrowing cast.
        m_aPoints[i].column = static_cast<std::int16_t>(m_aPoints[i].column + dx);
        m_aPoints[i].row = static_cast<std::int16_t>(m_aPoints[i].row + dy);
    }
    // ShowPreview recomputes the preview's pixel rectangle at the new cell size.
    if (m_bPreviewShown)
        ShowPreview();
}

void ShapeTools::PressLine(int flags, Point cell, const ShapeDescription& shape, int tile) {
    m_pShape = MakeShape(shape, static_cast<std::int16_t>(tile));
    // The mouse is captured so that a release outside the window still reaches Release.
    m_ptLineStart = m_ptLineEnd = cell;
    m_context.Host().SetCapture(true);
    m_nPoints = 0;
    m_bLineActive = true;
    PreviewLine(cell, cell, flags);
}

void ShapeTools::PressConnectedLine(int flags, Point cell, const ShapeDescription& shape,
                                    int tile) {
    // The first click only starts the chain and its rubber band. Each later click writes from the
    // segment start to that cell.
    if (m_bPolyActive) {
        // Every further click writes the segment up to it at once.
        HidePreview();
        m_ptSegEnd = cell;
        WriteLine(m_ptSegStart, cell, flags, tile);
        // The next segment starts where the written one ended, which under Shift may not be the
        // clicked cell.
        m_ptSegStart = m_ptSegEnd;
        return;
    }
    CloseShape();
    m_pShape = MakeShape(shape, static_cast<std::int16_t>(tile));
    m_ptSegStart = m_ptSegEnd = cell;
    m_context.Host().SetCapture(true);
    PreviewLine(cell, cell, flags);
    m_bPolyActive = true;
}

void ShapeTools::PressArea(int flags, Point cell, const ShapeDescription& shape, int tile) {
    m_pShape = MakeShape(shape, static_cast<std::int16_t>(tile));
    // Press sends only Rectangle and Ellipse here, so AreaOf never returns null at this point.
    AreaDrag& drag = *AreaOf(shape.trace);
    drag = {cell, cell, true};
    m_context.Host().SetCapture(true);
    ApplyArea(cell, cell, false, flags);
}

void ShapeTools::FollowLine(int flags, Point cell, Point start, Point& end) {
    // An unchanged cell skips both the hide and the repaint, so the preview is not redrawn on
    // every pixel of movement.
    if (cell == end)
        return;
    HidePreview();
    end = cell;
    PreviewLine(start, end, flags);
}

void ShapeTools::FollowArea(int flags, Point cell, AreaDrag& drag) {
    if (cell == drag.end)
        return;
    HidePreview();
    drag.end = cell;
    ApplyArea(drag.start, drag.end, false, flags);
}

void ShapeTools::FinishLine(int flags, Point cell, int tile) {
    HidePreview();
    m_ptLineEnd = cell;
    m_lineSegment = {};
    WriteLine(m_ptLineStart, cell, flags, tile);
    SegmentList segments;
    if (!m_lineSegment.changes.empty())
        segments.push_back(std::move(m_lineSegment));
    // A Line undo step is pushed even when no cell changed and the segment list is empty.
    m_context.History().PushUndo(UndoKind::Line, std::move(segments));
    m_context.SetHeld(MouseButton::Left, false);
    EndShape();
}

void ShapeTools::FinishArea(int flags, Point cell, AreaDrag& drag) {
    HidePreview();
    drag.end = cell;
    m_areaChanges.clear();
    ApplyArea(drag.start, drag.end, true, flags);
    // Only an area that changed cells marks the document modified and becomes an undo step.
    if (!m_areaChanges.empty()) {
        m_context.Document().SetModifiedFlag();
        m_context.History().PushUndo(UndoKind::Cells, std::move(m_areaChanges));
    }
    m_context.SetHeld(MouseButton::Left, false);
    EndShape();
}

void ShapeTools::TakeBackSegment() {
    // The newest segment stays referenced until the history has applied it; only then is it
    // popped.
    StrokeSegment& newest = m_segments.back();
    m_context.History().ApplySegment(m_context, newest, nullptr);
    HidePreview();
    m_ptSegStart = {newest.x0, newest.y0};
    m_segments.pop_back();
    // The rubber band is redrawn without modifier flags, from the segment's start to the end last
    // previewed.
    PreviewLine(m_ptSegStart, m_ptSegEnd, 0);
}

ShapeTools::AreaDrag* ShapeTools::AreaOf(ShapeTrace trace) {
    if (trace == ShapeTrace::Rectangle)
        return &m_rect;
    if (trace == ShapeTrace::Ellipse)
        return &m_ellipse;
    return nullptr;
}

bool ShapeTools::InProgress() const {
    return m_bLineActive || m_bPolyActive || m_rect.active || m_ellipse.active;
}

// Ends a shape in progress. Only a connected line keeps its written segments, as one undo step;
// other shapes have written nothing yet.
void ShapeTools::CloseShape() {
    if (!InProgress())
        return;
    if (m_bPolyActive)
        PushSegments();
    EndShape();
}

void ShapeTools::PushSegments() {
    // A segment refused at its first cell by the flag limit changed nothing.
    std::erase_if(m_segments, [](const StrokeSegment& segment) { return segment.changes.empty(); });
    m_context.History().PushUndo(UndoKind::ConnectedLine, std::move(m_segments));
    m_segments.clear();
}

// Resets every piece of shape state, releases capture and drops the rasterizer. Shapes are written
// as they go, so this never undoes cells already written.
void ShapeTools::EndShape() {
    HidePreview();
    m_context.Host().SetCapture(false);
    m_pShape.reset();
    m_nPoints = 0;
    m_bLineActive = m_bPolyActive = false;
    m_ptLineStart = m_ptLineEnd = {};
    m_ptSegStart = m_ptSegEnd = {};
    m_rect = m_ellipse = {};
    m_lineSegment = {};
    m_segments.clear();
    m_areaChanges.clear();
}

} // namespace krav
