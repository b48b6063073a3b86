/*
 * Builds the five status bar texts from a map view: cursor cell, visible area, extent, zoom and
 * flag count. For the extent pane, a selection or floating block wins over a line being drawn.
 */
#include "frame/StatusPanes.h"

#include "editing/MapViewEngine.h"
#include "editing/StatusTexts.h"

namespace krav {

namespace {

// The selection's cells, or while it is dragged out from its anchor to the pointer's cell.
std::string SelectionExtent(const MapViewEngine& view) {
    const SelectionTool& selection = view.Selection();
    const Rect& cells = selection.SelectionCells();
    // While dragging, the extent runs from the selection's top-left anchor to the pointer's cell.
    // A finished selection gives its whole rectangle, and anything else gives an empty string.
    if (selection.IsSelecting()) {
        const Point pointer = view.Geometry().CellAt(view.LastPointer());
        return ExtentText(cells.left, cells.top, pointer.x, pointer.y);
    }
    if (selection.HasFinishedSelection())
        return ExtentText(cells.left, cells.top, cells.right, cells.bottom);
    return {};
}

// The map cells the line or segment being drawn runs between.
std::string LineExtent(const MapViewEngine& view, const ShapeTools::LineExtent& line) {
    // Line ends count from the view's top-left cell. For example, start.x 3 with LeftCol 40 gives
    // map column 43.
    const int left = view.Geometry().LeftCol();
    const int top = view.Geometry().TopRow();
    return ExtentText(line.start.x + left, line.start.y + top, line.end.x + left, line.end.y + top);
}

} // namespace

std::array<std::string, 5> StatusPaneTexts(const MapViewEngine* view) {
    // Five single spaces, so every pane shows blank without a view.
    if (!view)
        return {" ", " ", " ", " ", " "};
    const ViewGeometry& geometry = view->Geometry();
    const SelectionTool& selection = view->Selection();
    // Stays a single space when there is no selection, no floating block and no active line.
    std::string extent = " ";
    if (selection.HasSelection() || selection.IsFloating())
        extent = SelectionExtent(*view);
    else if (const auto line = view->Shapes().ActiveLine())
        extent = LineExtent(*view, *line);
    const Point cell = geometry.CellAt(view->LastPointer());
    return {CursorText(cell.x, cell.y),
            VisibleAreaText(geometry.LeftCol(), geometry.TopRow(), geometry.RightCol(),
                            geometry.BottomRow()),
            extent, ZoomText(geometry.Zoom()), FlagsText(view->FlagCount())};
}

} // namespace krav
