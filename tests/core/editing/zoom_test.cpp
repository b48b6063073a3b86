// Zooming while something is in hand: a selection, a floating block, a rubber band, the stamp
// preview or a shape keep their map cells, and the next operation takes exactly those.
#include "editing/MapViewEngine.h"
#include "editing/StatusTexts.h"
#include "frame/StatusPanes.h"
#include "support/SelectToolFixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace krav {
namespace {

// Fixture for the zoom tests: helpers that drive the engine as a user would (wheel, drags,
// rectangles of cells) and two checks, one on the cells the outline covers and one on the whole
// map against a numbered pattern.
class ZoomWhileHolding : public test::SelectToolFixture {
public:
    // Ctrl+wheel, notches away from the user zoom in, towards the user out.
    void WheelZoom(Point pointer, int notches) {
        // Each notch is one WHEEL_NOTCH of delta with control held, and the sign picks the
        // direction, so WheelZoom(p, -3) is three notches out around p.
        engine.OnMouseWheel(
            {.delta = {0, notches * WHEEL_NOTCH}, .client = pointer, .control = true});
    }
    // An empty map at 1:1 with nothing selected.
    void Reset() {
        // Leave lets go of whatever the select tool still holds from the last case before the map
        // is cleared and the view is set up again at 640 x 480.
        engine.Selection().Leave();
        doc.ClearMap(true);
        engine.OnInitialUpdate(640, 480);
    }
    void Drag(Point from, Point to, int flags = MK_LBUTTON) {
        engine.OnButtonDown(MouseButton::Left, flags, from);
        engine.OnMouseMove(flags, to);
        // The release reports the flags with the left button bit cleared, as a real button-up
        // does, so with the default flags it passes 0.
        engine.OnButtonUp(MouseButton::Left, flags & ~MK_LBUTTON, to);
    }
    void Select(const Rect& cells) {
        // The drag ends on the point of the exclusive right and bottom corner, so Rect{20, 5, 23,
        // 15} selects 3 x 10 cells; the assert stops the test if the band landed elsewhere.
        Drag(At(cells.left, cells.top), At(cells.right, cells.bottom));
        ASSERT_EQ(engine.Selection().SelectionCells(), cells);
    }
    // The cells the view outlines: what it paints from the selection's map pixels.
    Rect OutlinedCells() const {
        // Map pixels go to client pixels at the current zoom, are divided by the cell size and
        // offset by the scroll, so stored pixels that no longer match the zoom show up as other
        // cells.
        const Rect client = engine.Geometry().MapToClient(engine.Selection().SelectionRect());
        const ViewGeometry& view = engine.Geometry();
        return {client.left / view.CellWidth() + view.LeftCol(),
                client.top / view.CellHeight() + view.TopRow(),
                client.right / view.CellWidth() + view.LeftCol(),
                client.bottom / view.CellHeight() + view.TopRow()};
    }
    // Whether the map holds the pattern at cells and nothing else anywhere.
    bool OnlyPatternAt(const Rect& cells) const {
        // The pattern numbers the rectangle's cells from 1, row by row; every other cell must be
        // empty, so a drop that leaves lifted cells behind or writes twice fails.
        std::vector<Cell> expected(MAP_CELLS, EMPTY_CELL);
        Cell value = 1;
        for (int y = cells.top; y < cells.bottom; ++y)
            for (int x = cells.left; x < cells.right; ++x)
                expected[y * MAP_SIZE + x] = value++;
        return Map() == expected;
    }
};

// The ways a view's zoom changes with a selection kept: the wheel at a pointer, and the
// Magnify tool's zoom around the middle (pressed here without choosing the tool).
struct ZoomPath {
    std::string name;
    // The bool is true for zooming out; each call is one notch or one Magnify click.
    std::function<void(ZoomWhileHolding&, Point, bool zoomOut)> step;
};

std::vector<ZoomPath> ZoomPaths() {
    return {{"ctrl+wheel",
             [](ZoomWhileHolding& f, Point at, bool out) { f.WheelZoom(at, out ? -1 : 1); }},
            {"magnify", [](ZoomWhileHolding& f, Point at, bool out) {
                 // The host reports Magnify only for this press and release, then the old tool
                 // comes back; the left button zooms in, the right zooms out.
                 const ToolId tool = f.host.tool;
                 f.host.tool = ToolId::Magnify;
                 out ? f.engine.OnButtonDown(MouseButton::Right, MK_RBUTTON, at)
                     : f.engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, at);
                 out ? f.engine.OnButtonUp(MouseButton::Right, 0, at)
                     : f.engine.OnButtonUp(MouseButton::Left, 0, at);
                 f.host.tool = tool;
             }}};
}

TEST_F(ZoomWhileHolding, ASelectionKeepsItsCellsAndCutTakesOnlyThem) {
    // Flags in the 3 x 10 selection and all around it, tiles beyond.
    const Rect selected{20, 5, 23, 15};
    struct Case {
        int steps; // negative: out
        Point pointer;
    };
    for (const ZoomPath& path : ZoomPaths()) {
        // Pointers at the middle, near the top-right corner and at the origin anchor the zoom both
        // near and far from the selection, with up to four notches out.
        for (const Case c : {Case{-4, {100, 100}}, {-2, {631, 7}}, {1, {300, 200}}, {-1, {0, 0}}}) {
            SCOPED_TRACE(path.name + " " + std::to_string(c.steps));
            Reset();
            FillCells({0, 0, 60, 40}, 7);
            // The flags form a ring two cells wide around the selection, so a cut that took even
            // one neighbour would change both the map and the flag count.
            FillCells({18, 3, 25, 17}, FLAG_CELL);
            Select(selected);
            for (int i = 0; i < std::abs(c.steps); ++i)
                path.step(*this, c.pointer, c.steps < 0);
            EXPECT_EQ(engine.Selection().SelectionCells(), selected);
            EXPECT_EQ(OutlinedCells(), selected);
            EXPECT_EQ(StatusPaneTexts(&engine)[2], ExtentText(20, 5, 23, 15));

            // The expected map is the current one with only the 3 x 10 selected cells emptied.
            std::vector<Cell> expected = Map();
            for (int y = selected.top; y < selected.bottom; ++y)
                for (int x = selected.left; x < selected.right; ++x)
                    expected[y * MAP_SIZE + x] = EMPTY_CELL;
            const int flags = engine.FlagCount();
            CopyBuffer buffer;
            engine.Selection().CopySelection(buffer, true);
            EXPECT_EQ(Map(), expected);
            EXPECT_EQ(engine.FlagCount(), flags - 3 * 10);
            // The buffer is measured in map pixels, 16 per cell, so 48 x 160 whatever zoom the cut
            // came at.
            EXPECT_EQ(buffer.Extents(), (Rect{0, 0, 3 * 16, 10 * 16}));
        }
    }
}

TEST_F(ZoomWhileHolding, AFloatingBlockIsDrawnAtTheNewZoomAndDropsWhole) {
    const Rect cells{4, 3, 7, 13};
    for (const int steps : {1, -1, -4}) {
        SCOPED_TRACE(steps);
        Reset();
        PutPattern(cells);
        Select(cells);
        // Lifted and held: the zoom comes while the button is down.
        engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(5, 8));
        ASSERT_TRUE(engine.Selection().IsFloating());
        WheelZoom(At(5, 8), steps);
        EXPECT_EQ(engine.Selection().SelectionCells(), cells);
        EXPECT_EQ(OutlinedCells(), cells);
        // Dragged two cells right at the new zoom, then dropped.
        const Point to{At(7, 8).x, At(7, 8).y};
        engine.OnMouseMove(MK_LBUTTON, to);
        engine.OnButtonUp(MouseButton::Left, 0, to);
        EXPECT_EQ(engine.Selection().SelectionCells(), cells.Offset(2, 0));
        engine.Selection().DropSelection();
        EXPECT_TRUE(OnlyPatternAt(cells.Offset(2, 0)));
    }
}

TEST_F(ZoomWhileHolding, APastedBlockKeepsItsCellsAcrossZooms) {
    const Rect cells{2, 2, 5, 12};
    PutPattern(cells);
    Select(cells);
    CopyBuffer buffer;
    engine.Selection().CopySelection(buffer, true);
    // The paste lands at the top-left visible cell, (100, 200), so the 3 x 10 block covers
    // 100..103 by 200..210.
    engine.SetVisibleArea(100, 200, 140, 230);
    engine.Selection().PasteBlock(buffer);
    const Rect pasted{100, 200, 103, 210};
    EXPECT_EQ(engine.Selection().SelectionCells(), pasted);
    // Three notches out at the middle and four in at a corner move the anchor as well as the zoom,
    // yet the block keeps its cells.
    WheelZoom({320, 240}, -3);
    WheelZoom({10, 10}, 4);
    EXPECT_EQ(engine.Selection().SelectionCells(), pasted);
    engine.Selection().DropSelection();
    EXPECT_TRUE(OnlyPatternAt(pasted));
}

TEST_F(ZoomWhileHolding, TheStampPreviewIsMadeAgainUnderThePointerAndStampsThere) {
    host.tool = ToolId::Stamp;
    struct Case {
        Cell base;
        int steps;
        Rect footprint; // around the pointer's cell (530, 520)
    };
    // Each footprint starts side / 2 cells before the pointer's cell, except the 5 x 5, which
    // starts 2 before: 530 - 3 = 527 for the 6 x 6, 528 for the 5 x 5, 529 for the 2 x 2.
    for (const Case c : {Case{OBJECT_1X1, -4, {530, 520, 531, 521}},
                         {OBJECT_6X6, 1, {527, 517, 533, 523}},
                         {OBJECT_5X5, -2, {528, 518, 533, 523}},
                         {OBJECT_2X2, -1, {529, 519, 531, 521}}}) {
        SCOPED_TRACE(c.base);
        Reset();
        engine.SetVisibleArea(500, 500, 540, 530);
        host.stampObject = c.base;
        engine.ChangeTool(ToolId::Select, ToolId::Stamp);
        // The pointer moves less than a cell on, to where the wheel turns; the zoom keeps its
        // cell under it.
        engine.OnMouseMove(0, At(529, 519));
        const Point pointer = At(530, 520);
        engine.OnMouseMove(0, pointer);
        WheelZoom(pointer, c.steps);
        // The expected footprint holds only if the zoom kept cell (530, 520) under the pointer, so
        // the test stops here otherwise.
        ASSERT_EQ(engine.Geometry().CellAt(pointer), (Point{530, 520}));
        EXPECT_EQ(engine.Stamp().PreviewRect(), engine.Geometry().CellsToClient(c.footprint));
        engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, pointer);
        engine.OnButtonUp(MouseButton::Left, 0, pointer);
        // The stamp writes consecutive values from the base row by row, so the last cell of a 6 x
        // 6 holds base + 35.
        EXPECT_EQ(doc.GetCell(c.footprint.top, c.footprint.left), c.base);
        const int side = c.footprint.Width();
        EXPECT_EQ(doc.GetCell(c.footprint.bottom - 1, c.footprint.right - 1),
                  c.base + static_cast<Cell>(side * side - 1));
        // Switching back to Select leaves the next case without a stamp preview.
        engine.ChangeTool(ToolId::Stamp, ToolId::Select);
    }
}

TEST_F(ZoomWhileHolding, ARubberBandKeepsItsAnchorCell) {
    // The band starts at cell (10, 10); after a zoom in at (14, 12) the pointer moves on at the
    // new scale, and the band must still span from that anchor cell.
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(10, 10));
    engine.OnMouseMove(MK_LBUTTON, At(14, 12));
    WheelZoom(At(14, 12), 1);
    engine.OnMouseMove(MK_LBUTTON, At(16, 13));
    engine.OnButtonUp(MouseButton::Left, 0, At(16, 13));
    EXPECT_EQ(engine.Selection().SelectionCells(), (Rect{10, 10, 16, 13}));
    EXPECT_EQ(OutlinedCells(), (Rect{10, 10, 16, 13}));
}

TEST_F(ZoomWhileHolding, AShapeInProgressKeepsItsCells) {
    struct Case {
        ToolId tool;
        int steps;
        int written; // cells the shape writes from (10, 10) to (14, 12)
    };
    // A line from (10, 10) to (14, 12) writes one cell per column, 5; the filled 5 x 3 rectangle
    // writes 15, its outline 15 minus the 3 inside, 12.
    for (const Case c : {Case{ToolId::Line, 1, 5},
                         {ToolId::Line, -2, 5},
                         {ToolId::FilledRectangle, 1, 15},
                         {ToolId::Rectangle, -3, 12}}) {
        SCOPED_TRACE(CommandOf(c.tool));
        Reset();
        engine.SetVisibleArea(5, 5, 45, 35);
        host.tool = c.tool;
        engine.SetForeBack(9, true);
        engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(10, 10));
        engine.OnMouseMove(MK_LBUTTON, At(13, 11));
        WheelZoom(At(13, 11), c.steps);
        // The preview shows the same map cells at the new size.
        const ViewGeometry& view = engine.Geometry();
        // Preview columns count from the view's left column, so adding LeftCol gives map columns,
        // which must stay between the press at 10 and the pointer at 13.
        for (const ShapePoint& p : engine.Shapes().PreviewPoints()) {
            EXPECT_GE(p.column + view.LeftCol(), 10);
            EXPECT_LE(p.column + view.LeftCol(), 13);
        }
        engine.OnMouseMove(MK_LBUTTON, At(14, 12));
        engine.OnButtonUp(MouseButton::Left, 0, At(14, 12));
        // GetCell takes the row first, so (12, 14) is the end cell x = 14, y = 12.
        EXPECT_EQ(doc.GetCell(10, 10), 9u);
        EXPECT_EQ(doc.GetCell(12, 14), 9u);
        EXPECT_EQ(static_cast<int>(std::count(doc.GetCells(), doc.GetCells() + MAP_CELLS, 9u)),
                  c.written);
        host.tool = ToolId::Select;
    }
}

TEST_F(ZoomWhileHolding, AConnectedLineKeepsItsSegmentsAcrossAZoom) {
    for (const int steps : {-2, 1}) {
        SCOPED_TRACE(steps);
        Reset();
        engine.SetVisibleArea(100, 100, 140, 130);
        host.tool = ToolId::ConnectedLine;
        engine.SetForeBack(9, true);
        // The first click sets the start; the second, at (114, 110), writes a 5-cell segment along
        // row 110.
        engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(110, 110));
        engine.OnButtonUp(MouseButton::Left, MK_LBUTTON, At(110, 110));
        engine.OnButtonDown(MouseButton::Left, MK_LBUTTON,
                            At(114, 110)); // writes the first segment
        engine.OnButtonUp(MouseButton::Left, MK_LBUTTON, At(114, 110));
        WheelZoom(At(114, 110), steps);
        engine.OnMouseMove(MK_LBUTTON, At(114, 113));
        // The double-click ends the chain at (114, 113): 4 cells down column 114 sharing (114,
        // 110) with the first segment, so 5 + 4 - 1 = 8 in all.
        engine.OnDoubleClick(MouseButton::Left, MK_LBUTTON, At(114, 113));
        engine.OnButtonUp(MouseButton::Left, 0, At(114, 113));
        for (const Point p : {Point{110, 110}, {114, 110}, {114, 111}, {114, 113}})
            EXPECT_EQ(doc.GetCell(p.y, p.x), 9u) << p.x << "," << p.y;
        EXPECT_EQ(std::count(doc.GetCells(), doc.GetCells() + MAP_CELLS, 9u), 8);
        // Both segments are one step.
        engine.UndoRedo(ApplyMode::Undo);
        // A single undo clears all 8 cells.
        EXPECT_EQ(std::count(doc.GetCells(), doc.GetCells() + MAP_CELLS, 9u), 0);
        host.tool = ToolId::Select;
    }
}

} // namespace
} // namespace krav
