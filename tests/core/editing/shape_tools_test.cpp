// The shape tools driven through a map view's engine: what they preview, what they write and
// how they are undone.
#include "document/Messages.h"
#include "editing/StatusTexts.h"
#include "frame/StatusPanes.h"
#include "support/EditorFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace krav {
namespace {

// The foreground tile. It differs from the tile that SetUp leaves in place as the background,
// which is 1 in the right-button test.
constexpr Cell TILE = 42;
// Drives the shape tools through the engine, setting the tool on the host directly rather than
// through ChangeTool. Map() and FlagCells() come from EditorView and are used to compare whole
// maps and flag counts.
class ShapeTool : public ::testing::Test, public test::EditorView {
protected:
    void SetUp() override { engine.SetForeBack(TILE, true); }

    // The middle of a view-relative cell at 1:1.
    static Point At(Point cell) { return {cell.x * 16 + 8, cell.y * 16 + 8}; }

    // A left-button drag from one cell to another, the modifier flags held throughout.
    void Drag(ToolId tool, Point from, Point to, int flags = 0) {
        // Only the host's tool is changed here. Nothing is dropped, as it would be by ChangeTool.
        host.tool = tool;
        engine.OnButtonDown(MouseButton::Left, MK_LBUTTON | flags, At(from));
        engine.OnMouseMove(MK_LBUTTON | flags, At(to));
        // The release flags lack MK_LBUTTON because the button is up by then.
        engine.OnButtonUp(MouseButton::Left, flags, At(to));
    }

    void Click(Point cell) {
        engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(cell));
        engine.OnButtonUp(MouseButton::Left, 0, At(cell));
    }

    // A double-click as the window delivers it: press, release, double-click, release.
    void DoubleClick(Point cell) {
        Click(cell);
        engine.OnDoubleClick(MouseButton::Left, MK_LBUTTON, At(cell));
        engine.OnButtonUp(MouseButton::Left, 0, At(cell));
    }

    // The map cells that differ from an earlier copy of the map, row by row.
    std::vector<Point> ChangedSince(const std::vector<Cell>& before) const {
        std::vector<Point> changed;
        // Index i is row-major: column i % MAP_SIZE, row i / MAP_SIZE. This is what keeps the
        // expected lists in row-by-row order.
        for (int i = 0; i < MAP_CELLS; ++i)
            if (doc.GetCells()[i] != before[i])
                changed.push_back({i % MAP_SIZE, i / MAP_SIZE});
        return changed;
    }

    std::vector<Point> Preview() const {
        std::vector<Point> cells;
        // Converts the engine's preview cells to Points in view-relative cells, so they can be
        // compared with lists of Points.
        for (const ShapePoint& p : engine.Shapes().PreviewPoints())
            cells.push_back({p.column, p.row});
        return cells;
    }

    int UndoSteps() const { return engine.History().GetUndoStack().Count(); }
    // Only valid when the undo stack is non-empty.
    UndoKind NewestKind() const { return engine.History().GetUndoStack().Newest()->kind; }

    // Places the 2 x 2 object on cells (10, 10) to (11, 11).
    void PutObject() {
        engine.Stamp().SetObject(OBJECT_2X2);
        // The object takes up cells 10..11, as the assertion checks through its top-left cell.
        engine.Stamp().PlaceStamp(At({11, 11}));
        engine.Stamp().StampObject();
        ASSERT_EQ(doc.GetCell(10, 10), OBJECT_2X2);
    }
};

TEST_F(ShapeTool, EachToolWritesItsCellsAsOneUndoStep) {
    struct Case {
        const char* name;
        ToolId tool;
        Point from, to;
        std::vector<Point> cells;     // row by row
        std::optional<UndoKind> kind; // none: no step
    };
    // A line dragged backwards and a rectangle dragged from bottom-right to top-left are put in
    // order first. A one-cell ellipse writes nothing, so no undo step is pushed.
    const std::vector<Case> cases{
        {"line on one cell", ToolId::Line, {5, 5}, {5, 5}, {{5, 5}}, UndoKind::Line},
        {"line", ToolId::Line, {4, 1}, {1, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, UndoKind::Line},
        {"ellipse on one cell", ToolId::Ellipse, {5, 5}, {5, 5}, {}, std::nullopt},
        {"ellipse without its fill cell",
         ToolId::Ellipse,
         {0, 0},
         {2, 2},
         {{1, 0}, {0, 1}, {2, 1}, {1, 2}},
         UndoKind::Cells},
        {"filled ellipse",
         ToolId::FilledEllipse,
         {0, 0},
         {2, 2},
         {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}},
         UndoKind::Cells},
        {"rectangle leaves its interior as it was",
         ToolId::Rectangle,
         {3, 3},
         {1, 1},
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}},
         UndoKind::Cells},
        {"filled rectangle",
         ToolId::FilledRectangle,
         {1, 1},
         {3, 3},
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}},
         UndoKind::Cells},
    };
    // Row 2, column 2. The outlined rectangle leaves this cell as it was, while the filled one
    // overwrites it.
    doc.SetCell(2, 2, 7); // the rectangles' middle cell holds a tile of its own
    const std::vector<Cell> before = Map();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drag(c.tool, c.from, c.to);
        // Every case is compared with the same `before`, which holds because each case is undone
        // at its end.
        EXPECT_EQ(ChangedSince(before), c.cells);
        for (const Point cell : c.cells)
            EXPECT_EQ(doc.GetCell(cell.y, cell.x), TILE);
        EXPECT_FALSE(host.capture);
        EXPECT_FALSE(context.IsHeld(MouseButton::Left));
        EXPECT_TRUE(engine.Shapes().PreviewPoints().empty());
        if (!c.kind) {
            EXPECT_EQ(UndoSteps(), 0);
            continue;
        }
        ASSERT_EQ(UndoSteps(), 1);
        EXPECT_EQ(NewestKind(), *c.kind);
        engine.UndoRedo(ApplyMode::Undo);
        EXPECT_EQ(Map(), before);
        // Empties the undo stack, so each case can expect exactly one step.
        engine.History().DiscardHistory();
    }
}

TEST_F(ShapeTool, TheRightButtonDrawsWithTheBackgroundTile) {
    host.tool = ToolId::FilledRectangle;
    engine.OnButtonDown(MouseButton::Right, MK_RBUTTON, At({1, 1}));
    engine.OnMouseMove(MK_RBUTTON, At({2, 1}));
    engine.OnButtonUp(MouseButton::Right, 0, At({2, 1}));
    // The right button takes the background tile, which is 1 here, for both cells of row 1.
    EXPECT_EQ(doc.GetCell(1, 1), 1u);
    EXPECT_EQ(doc.GetCell(1, 2), 1u);
    EXPECT_FALSE(context.IsHeld(MouseButton::Right));
    EXPECT_FALSE(host.capture);
}

TEST_F(ShapeTool, ThePreviewFollowsThePointerWithoutTouchingTheMap) {
    PutObject();
    const std::vector<Cell> before = Map();
    host.tool = ToolId::Line;
    // The press alone captures the mouse and previews the one cell under it.
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At({8, 10}));
    EXPECT_TRUE(host.capture);
    EXPECT_EQ(Preview(), (std::vector<Point>{{8, 10}}));

    host.invalidated.clear();
    // The preview crosses the object's top row, but the map is not touched until the release.
    engine.OnMouseMove(MK_LBUTTON, At({11, 10})); // over the object
    EXPECT_EQ(Preview(), (std::vector<Point>{{8, 10}, {9, 10}, {10, 10}, {11, 10}}));
    EXPECT_EQ(StatusPaneTexts(&engine)[2], ExtentText(8, 10, 11, 10));
    // Only the old and the new line are repainted.
    const Rect line{8 * 16, 10 * 16, 12 * 16 + 1, 11 * 16 + 1};
    // Without this check, an empty list would pass the loop below.
    ASSERT_FALSE(host.invalidated.empty());
    for (const Rect& r : host.invalidated) {
        EXPECT_TRUE(r.left >= line.left && r.top >= line.top && r.right <= line.right &&
                    r.bottom <= line.bottom)
            << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
    }

    engine.OnMouseMove(MK_LBUTTON, At({11, 13}));
    EXPECT_EQ(StatusPaneTexts(&engine)[2], ExtentText(8, 10, 11, 13));
    EXPECT_EQ(Map(), before);

    engine.OnKeyDown(ViewKey::Escape, false);
    EXPECT_EQ(Map(), before);
    EXPECT_TRUE(engine.Shapes().PreviewPoints().empty());
    // The last repaint covers the bounding box of the shape taken back, from cell (8, 10) to cell
    // (11, 13).
    EXPECT_EQ(host.invalidated.back(), (Rect{8 * 16, 10 * 16, 12 * 16 + 1, 14 * 16 + 1}));
    EXPECT_FALSE(host.capture);
    EXPECT_FALSE(
        (engine.Shapes().ActiveLine().has_value() && !engine.Shapes().IsConnectedLineActive()));
    EXPECT_EQ(UndoSteps(), 1); // the stamp's only
    // The release after Escape writes nothing.
    engine.OnButtonUp(MouseButton::Left, 0, At({11, 13}));
    EXPECT_EQ(Map(), before);
}

TEST_F(ShapeTool, AWrittenShapeRemovesAWholeObjectFirst) {
    PutObject();
    const std::vector<Cell> before = Map();
    // The line crosses the object's top row at columns 10 and 11.
    Drag(ToolId::Line, {8, 10}, {12, 10});
    for (int x = 8; x <= 12; ++x)
        EXPECT_EQ(doc.GetCell(10, x), TILE) << x;
    // The object's bottom row is cleared as well, even though the line never crossed it.
    EXPECT_EQ(doc.GetCell(11, 10), EMPTY_CELL);
    EXPECT_EQ(doc.GetCell(11, 11), EMPTY_CELL);

    // A single undo restores both the line's cells and the whole object.
    engine.UndoRedo(ApplyMode::Undo);
    EXPECT_EQ(Map(), before);
}

TEST_F(ShapeTool, AConnectedLineIsOneUndoStep) {
    const std::vector<Cell> before = Map();
    host.tool = ToolId::ConnectedLine;
    Click({1, 1});
    // The button stays held between the clicks, so the moves without buttons that follow still
    // drive the preview.
    EXPECT_TRUE(context.IsHeld(MouseButton::Left)); // kept between clicks
    engine.OnMouseMove(0, At({4, 1}));
    EXPECT_EQ(StatusPaneTexts(&engine)[2], ExtentText(1, 1, 4, 1));
    // Each click writes the segment from the previous point.
    Click({4, 1});
    EXPECT_EQ(ChangedSince(before), (std::vector<Point>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    engine.OnMouseMove(0, At({4, 3}));
    EXPECT_EQ(Preview(), (std::vector<Point>{{4, 1}, {4, 2}, {4, 3}}));
    Click({4, 3});
    // The double-click writes the last segment, (4, 3) to (6, 3), and ends the line.
    DoubleClick({6, 3});

    EXPECT_EQ(ChangedSince(before),
              (std::vector<Point>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {5, 3}, {6, 3}}));
    EXPECT_FALSE(engine.Shapes().IsConnectedLineActive());
    EXPECT_FALSE(context.IsHeld(MouseButton::Left));
    EXPECT_FALSE(host.capture);
    EXPECT_TRUE(engine.Shapes().PreviewPoints().empty());
    // All three segments are one undo step, which undo and redo take back and reapply as a whole.
    ASSERT_EQ(UndoSteps(), 1);
    EXPECT_EQ(NewestKind(), UndoKind::ConnectedLine);

    const std::vector<Cell> drawn = Map();
    engine.UndoRedo(ApplyMode::Undo);
    EXPECT_EQ(Map(), before);
    engine.UndoRedo(ApplyMode::Redo);
    EXPECT_EQ(Map(), drawn);
}

TEST_F(ShapeTool, EachConnectedLineClickWritesTheTileOfItsButton) {
    constexpr Cell BACK = 7;
    engine.SetForeBack(BACK, false);
    struct Case {
        const char* name;
        bool startLeft, clickLeft, doubleLeft;
        Cell clicked, doubled; // the tiles of the segments the click and the double-click write
    };
    // Each segment takes the tile of the button that ends it. For example, "left line, right
    // click" starts with the left button, but the right click writes the segment (1, 1) to (3, 1)
    // with BACK.
    const std::vector<Case> cases{
        {"left line, right click", true, false, true, BACK, TILE},
        {"right line, left click", false, true, false, TILE, BACK},
        {"left line, right double-click", true, true, false, TILE, BACK},
        {"one button throughout", true, true, true, TILE, TILE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.tool = ToolId::ConnectedLine;
        const auto press = [&](bool left, Point cell) {
            left ? engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(cell))
                 : engine.OnButtonDown(MouseButton::Right, MK_RBUTTON, At(cell));
            left ? engine.OnButtonUp(MouseButton::Left, 0, At(cell))
                 : engine.OnButtonUp(MouseButton::Right, 0, At(cell));
        };
        press(c.startLeft, {1, 1});
        press(c.clickLeft, {3, 1});
        press(c.doubleLeft, {3, 3});
        // The double-click comes after a press and release of the same button, as in DoubleClick.
        c.doubleLeft ? engine.OnDoubleClick(MouseButton::Left, MK_LBUTTON, At({3, 3}))
                     : engine.OnDoubleClick(MouseButton::Right, MK_RBUTTON, At({3, 3}));
        EXPECT_FALSE(engine.Shapes().IsConnectedLineActive());
        // The second segment starts on the last cell of the first one.
        for (int x = 1; x <= 2; ++x)
            EXPECT_EQ(doc.GetCell(1, x), c.clicked) << "column " << x;
        for (int y = 1; y <= 3; ++y)
            EXPECT_EQ(doc.GetCell(y, 3), c.doubled) << "row " << y;
        // Clears the map between cases.
        doc.ClearMap(false);
        engine.OnKeyDown(ViewKey::Escape, false); // forgets the buttons
    }
}

TEST_F(ShapeTool, EscapeTakesBackTheNewestSegmentThenEndsTheLine) {
    // Row 1, column 3. A flag sits under the first segment, and context.Flags() is set to match
    // it.
    doc.SetCell(1, 3, FLAG_CELL); // under the segment that is taken back
    context.Flags() = 1;
    engine.SetForeBack(FLAG_CELL, true);
    const std::vector<Cell> before = Map();
    host.tool = ToolId::ConnectedLine;
    Click({1, 1});
    Click({4, 1});
    engine.OnMouseMove(0, At({4, 3}));
    // The segment's four cells include the existing flag, so the count grows only by three, from 1
    // to 4.
    ASSERT_EQ(engine.FlagCount(), 4);

    engine.OnKeyDown(ViewKey::Escape, false);
    // Taking the segment back restores the flag underneath and the count.
    EXPECT_EQ(Map(), before);
    EXPECT_EQ(engine.FlagCount(), 1);
    EXPECT_EQ(engine.FlagCount(), FlagCells());
    EXPECT_TRUE(engine.Shapes().IsConnectedLineActive());
    EXPECT_EQ(engine.Shapes().ActiveLine()->start, (Point{1, 1}));
    // The line stays active from its first point again, and the preview runs to the pointer at (4,
    // 3).
    EXPECT_EQ(Preview(), (std::vector<Point>{{1, 1}, {2, 2}, {3, 2}, {4, 3}}));

    // Nothing written is left: Escape now ends the line.
    engine.OnKeyDown(ViewKey::Escape, false);
    EXPECT_FALSE(engine.Shapes().IsConnectedLineActive());
    EXPECT_FALSE(host.capture);
    EXPECT_TRUE(engine.Shapes().PreviewPoints().empty());
    EXPECT_EQ(Map(), before);
    // Nothing was written, so no undo step is left behind.
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(ShapeTool, EscapeKeepsTheEarlierSegmentsOfTheLine) {
    const std::vector<Cell> before = Map();
    host.tool = ToolId::ConnectedLine;
    Click({1, 1});
    Click({4, 1});
    Click({4, 3});
    engine.OnKeyDown(ViewKey::Escape, false);
    // Only the segment (4, 1) to (4, 3) was taken back, so the line goes on from (4, 1).
    EXPECT_EQ(engine.Shapes().ActiveLine()->start, (Point{4, 1}));
    EXPECT_EQ(ChangedSince(before), (std::vector<Point>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));

    DoubleClick({1, 3});
    // The closing segment runs diagonally from (4, 1) to (1, 3) through (3, 2) and (2, 2).
    EXPECT_EQ(ChangedSince(before),
              (std::vector<Point>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {2, 2}, {3, 2}, {1, 3}}));
    // Both segments, including the one written after Escape, are one step.
    ASSERT_EQ(UndoSteps(), 1);
    engine.UndoRedo(ApplyMode::Undo);
    EXPECT_EQ(Map(), before);
}

TEST_F(ShapeTool, TheFlagLimitStopsTheRestOfTheShape) {
    struct Case {
        const char* name;
        ToolId tool;
        Point from, to;
        std::vector<Point> cells; // written, row by row
    };
    // One flag lies inside each shape: writing over it costs nothing.
    const std::vector<Case> cases{
        {"line", ToolId::Line, {0, 1}, {9, 1}, {{0, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        {"filled rectangle",
         ToolId::FilledRectangle,
         {0, 0},
         {3, 3},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {2, 1}}},
    };
    // 249 flags on row 100 plus the one at (1, 1) make 250.
    for (int x = 0; x < 249; ++x)
        doc.SetCell(100, x, FLAG_CELL);
    doc.SetCell(1, 1, FLAG_CELL);
    context.Flags() = 250;
    ASSERT_EQ(engine.FlagCount(), FlagCells());
    engine.SetForeBack(FLAG_CELL, true);
    const std::vector<Cell> before = Map();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.prompt.messages.clear();
        Drag(c.tool, c.from, c.to);
        // Writing over the flag at (1, 1) costs nothing. Starting from 250, the line's cells (0,
        // 1) and (2, 1) to (6, 1) add six flags and reach 256, and the line stops there. The
        // filled rectangle reaches 256 in the same way after row 0 and cells (0, 1) and (2, 1).
        EXPECT_EQ(ChangedSince(before), c.cells);
        EXPECT_EQ(engine.FlagCount(), 256);
        EXPECT_EQ(engine.FlagCount(), FlagCells());
        // Each shape that is cut short reports the limit once.
        EXPECT_EQ(host.prompt.messages, std::vector<std::string>{messages::FLAG_LIMIT});
        engine.UndoRedo(ApplyMode::Undo);
        EXPECT_EQ(Map(), before);
        EXPECT_EQ(engine.FlagCount(), FlagCells());
    }
}

TEST_F(ShapeTool, ShapesLandRelativeToTheVisibleAreaAndStopAtTheMapEdge) {
    engine.SetVisibleArea(100, 200, 140, 230);
    host.tool = ToolId::Line;
    // The view starts at column 100, row 200, so view cell (1, 1) is map cell (101, 201). The
    // preview stays in view cells, while the status pane shows map cells.
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At({1, 1}));
    engine.OnMouseMove(MK_LBUTTON, At({3, 1}));
    EXPECT_EQ(Preview(), (std::vector<Point>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(StatusPaneTexts(&engine)[2], ExtentText(101, 201, 103, 201));
    engine.OnButtonUp(MouseButton::Left, 0, At({3, 1}));
    for (int x = 101; x <= 103; ++x)
        EXPECT_EQ(doc.GetCell(201, x), TILE) << x;

    engine.SetVisibleArea(1000, 0, 1024, 30);
    std::vector<Cell> before = Map();
    // View columns 22..30 are map columns 1022..1030. Only 1022 and 1023 exist, so the rectangle
    // is cut off at the map's edge.
    Drag(ToolId::FilledRectangle, {22, 0}, {30, 1}); // the pointer beyond the map's edge
    EXPECT_EQ(ChangedSince(before),
              (std::vector<Point>{{1022, 0}, {1023, 0}, {1022, 1}, {1023, 1}}));
}

TEST_F(ShapeTool, ShiftAndControlShapeTheDrag) {
    struct Case {
        const char* name;
        ToolId tool;
        Point from, to;
        int flags;
        std::vector<Point> cells;
    };
    // Shift on the line keeps the start's row. Control mirrors the drag around the start cell, so
    // the rectangle covers 4..6 on both axes. Shift on the 4 x 2 drag gives the same cells as the
    // 3 x 3 filled ellipse in the first test.
    const std::vector<Case> cases{
        {"Shift makes a line horizontal",
         ToolId::Line,
         {0, 0},
         {5, 1},
         MK_SHIFT,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        {"Control centres a rectangle on the start",
         ToolId::FilledRectangle,
         {5, 5},
         {6, 6},
         MK_CONTROL,
         {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {5, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}}},
        {"Shift makes a circle",
         ToolId::FilledEllipse,
         {0, 0},
         {4, 2},
         MK_SHIFT,
         {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Cell> before = Map();
        Drag(c.tool, c.from, c.to, c.flags);
        EXPECT_EQ(ChangedSince(before), c.cells);
        // Restores the map, so that each case's `before` is the empty map.
        engine.UndoRedo(ApplyMode::Undo);
    }
}

TEST_F(ShapeTool, AConstrainedSegmentEndsWhereItWasDrawn) {
    host.tool = ToolId::ConnectedLine;
    Click({0, 0});
    // Shift on the press constrains the segment to the first point's row. The new segment
    // therefore starts at (5, 0), not at the pressed cell (5, 1).
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON | MK_SHIFT, At({5, 1}));
    EXPECT_EQ(engine.Shapes().ActiveLine()->start, (Point{5, 0}));
    EXPECT_EQ(doc.GetCell(1, 5), EMPTY_CELL);
    EXPECT_EQ(doc.GetCell(0, 5), TILE);
}

TEST_F(ShapeTool, APressBeyondCell1024OnlyBeeps) {
    // A 1100-pixel-wide view at a cell width of 1 shows client x beyond the map's last column,
    // 1023.
    engine.OnSize(1100, 480);
    for (int i = 0; i < 4; ++i)
        engine.ZoomAt(0, 0, true);
    ASSERT_EQ(engine.Geometry().CellWidth(), 1);
    const std::vector<Cell> before = Map();
    host.tool = ToolId::FilledRectangle;
    // x = 1030 is past the map. The press only sounds the warning beep: no capture is taken and no
    // preview is made.
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, {1030, 5});
    EXPECT_EQ(host.beeps, std::vector<int>{static_cast<int>(BeepType::Warning)});
    EXPECT_FALSE(host.capture);
    EXPECT_TRUE(engine.Shapes().PreviewPoints().empty());
    engine.OnMouseMove(MK_LBUTTON, {5, 5});
    // With no shape started, the move and the release that follow write nothing.
    engine.OnButtonUp(MouseButton::Left, 0, {5, 5});
    EXPECT_EQ(Map(), before);
}

} // namespace
} // namespace krav
