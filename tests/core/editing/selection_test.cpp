// The Select tool driven like a mouse: dragging out selections, the auto-scroll timers, and
// floating blocks that are lifted, copied, dragged and dropped.
#include "document/Messages.h"
#include "editing/MapViewEngine.h"
#include "support/SelectToolFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace krav {
namespace {

// Fixture helpers that turn map cells into client points and read the engine's state back as
// cells, so that each test can drive the Select tool like a mouse and compare whole rectangles.
class Selection : public test::SelectToolFixture {
protected:
    // A pointer a few pixels inside a map cell.
    Point At(int column, int row) const {
        // Subtracting the view's top-left cell makes the point view-relative, and the +3 keeps it
        // inside the cell rather than on its border. For example, at 16-pixel cells with the view
        // at the origin, At(4, 4) is (67, 67).
        const ViewGeometry& view = engine.Geometry();
        return {(column - view.LeftCol()) * view.CellWidth() + 3,
                (row - view.TopRow()) * view.CellHeight() + 3};
    }
    static Point Plus(Point p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

    void Drag(Point from, Point to, int flags = MK_LBUTTON) {
        // One press, one move and one release. Any modifiers are held throughout, but the release
        // drops MK_LBUTTON because the button is up by then.
        engine.OnButtonDown(MouseButton::Left, flags, from);
        engine.OnMouseMove(flags, to);
        engine.OnButtonUp(MouseButton::Left, flags & ~MK_LBUTTON, to);
    }
    // Drags from the first cell to the one after the last (right and bottom excluded).
    void Select(const Rect& cells) {
        // For example, Select({2, 3, 5, 7}) drags from cell (2, 3) into cell (5, 7). The corner
        // snaps to that cell's top-left, so columns 2..4 and rows 3..6 are selected.
        Drag(At(cells.left, cells.top), At(cells.right, cells.bottom));
    }
    Rect SelectedCells() const {
        // The selection rectangle is in map pixels, and dividing every side by the cell width
        // turns it into cell indices. The height is never used, so this only holds while cells are
        // square.
        const Rect& map = engine.Selection().SelectionRect();
        const int cell = engine.Geometry().CellWidth();
        return {map.left / cell, map.top / cell, map.right / cell, map.bottom / cell};
    }
    // Drops the selection and any floating block, as choosing another tool does.
    void LeaveTool() { engine.ChangeTool(ToolId::Select, ToolId::Pencil); }

    bool HoldsPattern(const Rect& cells) const {
        // The expected values start at 1 and run row by row across the rectangle. GetCell takes
        // the row first.
        Cell value = 1;
        for (int y = cells.top; y < cells.bottom; ++y)
            for (int x = cells.left; x < cells.right; ++x)
                if (doc.GetCell(y, x) != value++)
                    return false;
        return true;
    }
    bool IsEmpty(const Rect& cells) const {
        // An empty rectangle counts as empty.
        for (int y = cells.top; y < cells.bottom; ++y)
            for (int x = cells.left; x < cells.right; ++x)
                if (doc.GetCell(y, x) != EMPTY_CELL)
                    return false;
        return true;
    }
    // Tests compare this before and after an action to see whether the action pushed exactly one
    // undo step or none.
    int UndoSteps() const { return engine.History().GetUndoStack().Count(); }
};

// --- dragging out a selection -----------------------------------------------------------------

TEST_F(Selection, AClickWithoutMovingSelectsNothing) {
    // The press alone opens a band and captures the mouse, so HasSelection is already true here.
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(4, 4));
    EXPECT_TRUE(engine.Selection().HasSelection()); // while the band is held
    EXPECT_TRUE(host.capture);
    // 3 + 9 = 12 pixels is still short of the 16-pixel cell edge, so the band keeps zero size.
    engine.OnMouseMove(MK_LBUTTON, Plus(At(4, 4), 9, 9)); // still the same cell
    engine.OnButtonUp(MouseButton::Left, 0, Plus(At(4, 4), 9, 9));
    // Releasing a band that never left its first cell clears it entirely, with no finished
    // selection left behind.
    EXPECT_FALSE(engine.Selection().HasSelection());
    EXPECT_FALSE(engine.Selection().HasFinishedSelection());
    EXPECT_FALSE(engine.Selection().IsSelecting());
    EXPECT_FALSE(host.capture);
}

TEST_F(Selection, DraggedCornersAreSnappedDownAndKeptInsideTheMap) {
    struct Case {
        const char* name;
        // For the cases marked as client points, `to` is a raw client point that may lie outside
        // the window, so it can be clamped.
        Point origin;   // the visible area's top-left cell
        Point from, to; // cells, or client points off the window
        bool toIsClient;
        Rect cells;
    };
    // In "past the far edges", the origin 984, 994 with a 40 x 30 view reaches cell 1024 on both
    // axes. Any point beyond (640, 480) would lie past the map's end, so the corner clamps to
    // 1024, 1024. In "past the near edges" the corner clamps to 0, 0 instead, and in "up left" the
    // corners are put in order.
    const Case cases[] = {
        {"down right", {0, 0}, {2, 3}, {5, 7}, false, {2, 3, 5, 7}},
        {"up left", {0, 0}, {5, 7}, {2, 3}, false, {2, 3, 5, 7}},
        {"past the far edges",
         {984, 994},
         {1020, 1020},
         {700, 520},
         true,
         {1020, 1020, 1024, 1024}},
        {"past the near edges", {0, 0}, {3, 2}, {-40, -40}, true, {0, 0, 3, 2}},
    };
    for (const Case& c : cases) {
        // Every case uses a 40-column, 30-row view, which is 640 x 480 pixels at 16-pixel cells.
        engine.SetVisibleArea(c.origin.x, c.origin.y, c.origin.x + 40, c.origin.y + 30);
        Drag(At(c.from.x, c.from.y), c.toIsClient ? c.to : At(c.to.x, c.to.y));
        EXPECT_TRUE(engine.Selection().HasFinishedSelection()) << c.name;
        EXPECT_EQ(SelectedCells(), c.cells) << c.name;
        // Clears the selection, so the next case starts with a fresh drag.
        LeaveTool();
    }
}

TEST_F(Selection, GrowsToWholeObjectsAndToTheObjectsThoseReach) {
    PutObject(OBJECT_6X6, 10, 10); // columns and rows 10..15
    PutObject(OBJECT_2X2, 16, 15); // touched only once the first object is in
    PutObject(OBJECT_1X1, 17, 11);
    // The band covers columns 14..17 and rows 10..11 and touches the 6 x 6 object, so the
    // selection grows to rows 10..15. That newly reaches the 2 x 2 object at rows 15..16, and the
    // selection grows again to bottom 17. The 1 x 1 object at column 17 already lies inside.
    Select({14, 10, 18, 12});
    EXPECT_EQ(SelectedCells(), (Rect{10, 10, 18, 17}));
}

TEST_F(Selection, TheBandScrollTimerFollowsTheCornerAcrossTheEdgeZones) {
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(10, 10));
    struct Step {
        Point pointer;
        std::vector<std::string> events;
    };
    const Step steps[] = {
        {{300, 200}, {}},
        {{630, 200}, {"start 6 55"}},            // within a cell of the right edge
        {{700, 200}, {"stop 6", "start 6 300"}}, // outside the window
        {{705, 200}, {}},                        // already running at that period
        {{300, 200}, {"stop 6"}},                // back in the inner area
        {{300, 470}, {"start 6 55"}},
    };
    for (const Step& step : steps) {
        // The events are cleared before each move, so each step sees only the events that this
        // move caused.
        host.events.clear();
        engine.OnMouseMove(MK_LBUTTON, step.pointer);
        EXPECT_EQ(host.events, step.events) << step.pointer.x << "," << step.pointer.y;
    }
    host.events.clear();
    // Releasing the button always stops the band's timer, even while it is running.
    engine.OnButtonUp(MouseButton::Left, 0, {300, 470});
    EXPECT_EQ(host.events, std::vector<std::string>{"stop 6"});
}

TEST_F(Selection, ScrollTicksKeepTheAnchorOnItsMapCell) {
    // At the map's corner nothing can scroll, and the anchor stays.
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(5, 5));
    engine.OnMouseMove(MK_LBUTTON, {-5, -20});
    // The anchor is kept in client pixels at its cell's top-left, and cell 5 at 16 pixels gives
    // 80.
    engine.OnTimer(ViewTimer::SelectScroll, {-5, -20});
    EXPECT_EQ(engine.Selection().Anchor(), (Point{80, 80}));
    EXPECT_TRUE(host.scrolled.empty());
    engine.OnButtonUp(MouseButton::Left, 0, {-5, -20});
    LeaveTool();

    engine.SetVisibleArea(100, 100, 140, 130);
    // The press is in view cell 10, so the anchor is 10 * 16 = 160 in client pixels.
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(110, 110)); // anchor at client (160, 160)
    engine.OnMouseMove(MK_LBUTTON, {-5, 500});
    engine.OnTimer(ViewTimer::SelectScroll, {-5, 500}); // a page down (30 rows), a page left (40)
    // The view moved 40 columns left and 30 rows down. The anchor's client point therefore moves
    // 640 right and 480 up, which keeps it on the same map cell.
    EXPECT_EQ(engine.Selection().Anchor(), (Point{160 + 640, 160 - 480}));
    engine.OnMouseMove(MK_LBUTTON, {300, 470});
    engine.OnTimer(ViewTimer::SelectScroll, {300, 470}); // one row down
    // One more row down moves it another 16 up, from -480 + 160 = -320 to -336.
    EXPECT_EQ(engine.Selection().Anchor(), (Point{800, -336}));
    engine.OnButtonUp(MouseButton::Left, 0, {300, 470});
    // From the anchor's cell to the cell under the pointer, which is now (78, 160).
    EXPECT_EQ(engine.Geometry().TopRow(), 131);
    EXPECT_EQ(engine.Geometry().LeftCol(), 60);
    EXPECT_EQ(SelectedCells(), (Rect{78, 110, 110, 160}));
}

// --- floating blocks --------------------------------------------------------------------------

TEST_F(Selection, TheLeftButtonAloneLiftsTheBlockAKeyCopiesIt) {
    struct Case {
        int flags;
        bool lifted;
        int column; // each case works on cells of its own
    };
    for (const Case c : {Case{MK_LBUTTON, true, 10}, Case{MK_LBUTTON | MK_SHIFT, false, 20},
                         Case{MK_LBUTTON | MK_CONTROL, false, 30}}) {
        // The blocks are 3 x 2 and each sits in its own columns, so a case's drop never lands on
        // another case's cells.
        const Rect block{c.column, 10, c.column + 3, 12};
        PutPattern(block);
        // The flag overwrites the pattern's last cell. That is why the floating cells end with
        // FLAG_CELL instead of 6.
        Put(c.column + 2, 11, FLAG_CELL);
        const int flags = engine.FlagCount();
        const int steps = UndoSteps();
        Select(block);

        // The press falls inside the finished selection. A plain left press lifts the cells off
        // the map, which removes the flag and pushes one undo step. Shift or Control instead
        // copies the cells and leaves the map and the flag count alone.
        engine.OnButtonDown(MouseButton::Left, c.flags, At(c.column + 1, 11));
        EXPECT_TRUE(engine.Selection().IsFloating());
        // While the block floats, it no longer counts as a selection.
        EXPECT_FALSE(engine.Selection().HasSelection());
        EXPECT_EQ(IsEmpty(block), c.lifted) << c.flags;
        EXPECT_EQ(engine.FlagCount(), c.lifted ? flags - 1 : flags) << c.flags;
        EXPECT_EQ(UndoSteps(), steps + (c.lifted ? 1 : 0)) << c.flags;
        EXPECT_EQ(*engine.Selection().FloatingCells(),
                  (std::vector<Cell>{1, 2, 3, 4, 5, FLAG_CELL}));

        // Letting go keeps it floating.
        engine.OnButtonUp(MouseButton::Left, c.flags & ~MK_LBUTTON, At(c.column + 1, 11));
        EXPECT_TRUE(engine.Selection().IsFloating());
        // The release ends the hold and the capture, but not the floating.
        EXPECT_FALSE(context.IsHeld(MouseButton::Left));
        EXPECT_FALSE(host.capture);
        // Writes the block back before the next case begins.
        engine.Selection().DropSelection();
    }
}

TEST_F(Selection, AFloatingBlockMovesByWholeCellsOncePastOneCell) {
    struct Case {
        int dx, dy; // pixels the pointer travels
        int cellsX, cellsY;
    };
    // At 16-pixel cells, a pointer that travels exactly one cell (16) leaves the block where it
    // is. 17 moves it one cell, and both 33 and 40 move it two.
    const Case cases[] = {
        {16, 0, 0, 0}, {17, 0, 1, 0}, {-17, 0, -1, 0},
        {40, 0, 2, 0}, {0, 33, 0, 2}, {-16, -16, 0, 0},
    };
    for (const Case& c : cases) {
        Select({10, 10, 13, 12});
        const Point grip = At(11, 11);
        // Shift copies, so the map stays untouched and each case can start again on the same
        // cells.
        engine.OnButtonDown(MouseButton::Left, MK_LBUTTON | MK_SHIFT, grip);
        engine.OnMouseMove(MK_LBUTTON | MK_SHIFT, Plus(grip, c.dx, c.dy));
        EXPECT_EQ(SelectedCells(),
                  (Rect{10 + c.cellsX, 10 + c.cellsY, 13 + c.cellsX, 12 + c.cellsY}))
            << c.dx << "," << c.dy;
        engine.OnButtonUp(MouseButton::Left, MK_SHIFT, Plus(grip, c.dx, c.dy));
        // Throws the floating copy away and drops the selection for the next case.
        LeaveTool();
    }
}

TEST_F(Selection, ABlockDraggedPastTheLeftEdgeStopsAtColumnZero) {
    PutPattern({2, 5, 6, 8});
    Select({2, 5, 6, 8});
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(3, 6));
    // The pointer runs far left of the window. The 4-column block stops with its left side on
    // column 0 instead of leaving the map.
    engine.OnMouseMove(MK_LBUTTON, {-200, At(3, 6).y});
    EXPECT_EQ(SelectedCells(), (Rect{0, 5, 4, 8}));
    engine.OnButtonUp(MouseButton::Left, 0, {-200, At(3, 6).y});
    engine.Selection().DropSelection();
    EXPECT_TRUE(HoldsPattern({0, 5, 4, 8}));
    // The block was lifted, so the columns it left behind (4 and 5) are empty after the drop.
    EXPECT_TRUE(IsEmpty({4, 5, 6, 8}));
    // After a drop, the block's new place stays selected.
    EXPECT_TRUE(engine.Selection().HasSelection());
}

TEST_F(Selection, ControlPressInsideAFloatingBlockLeavesACopyAndDragsOn) {
    const Rect home{10, 10, 12, 12};
    PutPattern(home);
    Select(home);
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(10, 10)); // lifted
    // The block moves three cells right, from columns 10..11 to 13..14, and the release leaves it
    // floating there.
    engine.OnMouseMove(MK_LBUTTON, Plus(At(10, 10), 3 * 16, 0));
    engine.OnButtonUp(MouseButton::Left, 0, Plus(At(10, 10), 3 * 16, 0));

    // A Control press inside the floating block writes a copy where the block now is and keeps the
    // block floating.
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON | MK_CONTROL, At(13, 11));
    EXPECT_TRUE(HoldsPattern({13, 10, 15, 12}));
    EXPECT_TRUE(engine.Selection().IsFloating());
    engine.OnMouseMove(MK_LBUTTON | MK_CONTROL, Plus(At(13, 11), 3 * 16, 0));
    engine.OnButtonUp(MouseButton::Left, MK_CONTROL, Plus(At(13, 11), 3 * 16, 0));
    engine.Selection().DropSelection();

    // The home cells stay empty because the first press lifted the block rather than copying it.
    EXPECT_TRUE(IsEmpty(home));
    EXPECT_TRUE(HoldsPattern({13, 10, 15, 12}));
    EXPECT_TRUE(HoldsPattern({16, 10, 18, 12}));
    EXPECT_EQ(UndoSteps(), 3); // lift, copy left behind, drop
}

TEST_F(Selection, ADropOntoPartOfAnObjectRemovesTheWholeObject) {
    PutObject(OBJECT_6X6, 20, 20); // columns and rows 20..25
    PutPattern({10, 10, 12, 12});
    const std::vector<Cell> before(doc.GetCells(), doc.GetCells() + MAP_CELLS);
    Select({10, 10, 12, 12});
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(10, 10));
    // The move is 15 columns and 9 rows, so the block goes from 10..11, 10..11 to 25..26, 19..20.
    engine.OnMouseMove(MK_LBUTTON, Plus(At(10, 10), 15 * 16, 9 * 16));
    engine.OnButtonUp(MouseButton::Left, 0, Plus(At(10, 10), 15 * 16, 9 * 16));
    ASSERT_EQ(SelectedCells(), (Rect{25, 19, 27, 21})); // over the object's top-right cell
    engine.Selection().DropSelection();

    // The pattern's third value (bottom-left, since values run row by row) lands on (25, 20).
    // Every other cell of the object is cleared.
    EXPECT_EQ(doc.GetCell(20, 25), 3u);
    for (int y = 20; y < 26; ++y)
        for (int x = 20; x < 26; ++x)
            if (x != 25 || y != 20) {
                EXPECT_EQ(doc.GetCell(y, x), EMPTY_CELL) << x << "," << y;
            }

    engine.UndoRedo(ApplyMode::Undo); // the drop
    engine.UndoRedo(ApplyMode::Undo); // the lift
    // Two undos bring back both the pattern's home cells and the whole object.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), doc.GetCells()));
}

TEST_F(Selection, FlagsOverTheLimitAreSkippedWhenABlockIsDropped) {
    FillCells({0, 0, 10, 1}, FLAG_CELL);
    // Ten flags on row 0 plus 240 on row 100 make 250.
    FillCells({0, 100, 240, 101}, FLAG_CELL);
    ASSERT_EQ(engine.FlagCount(), 250);
    Select({0, 0, 10, 1});
    // Shift copies the ten flags, so the drop tries to add ten more.
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON | MK_SHIFT, At(0, 0));
    engine.OnMouseMove(MK_LBUTTON | MK_SHIFT, Plus(At(0, 0), 0, 5 * 16));
    engine.OnButtonUp(MouseButton::Left, MK_SHIFT, Plus(At(0, 0), 0, 5 * 16));
    engine.Selection().DropSelection();

    // Only six of the copies fit: 250 + 6 reaches MAX_FLAGS. The four skipped cells keep their
    // earlier empty value, and one message reports the skip.
    EXPECT_EQ(engine.FlagCount(), MAX_FLAGS);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(doc.GetCell(5, x), x < 6 ? FLAG_CELL : EMPTY_CELL) << x;
    EXPECT_EQ(host.prompt.messages, std::vector<std::string>{messages::FLAGS_SKIPPED});
}

TEST_F(Selection, UndoWhileALiftedBlockFloatsThenADropWritesASecondCopy) {
    const Rect home{10, 10, 13, 12};
    PutPattern(home);
    Put(12, 11, FLAG_CELL);
    Select(home);
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(10, 10));
    engine.OnButtonUp(MouseButton::Left, 0, At(10, 10));
    // The undo puts the lifted cells back on the map while the lifted copy keeps floating.
    engine.UndoRedo(ApplyMode::Undo);
    // GetCell takes the row first, so this is the flag at column 12, row 11.
    EXPECT_EQ(doc.GetCell(11, 12), FLAG_CELL);
    ASSERT_TRUE(engine.Selection().IsFloating());

    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(10, 10));
    // The block moves five cells right, to columns 15..17.
    engine.OnMouseMove(MK_LBUTTON, Plus(At(10, 10), 5 * 16, 0));
    engine.OnButtonUp(MouseButton::Left, 0, Plus(At(10, 10), 5 * 16, 0));
    engine.Selection().DropSelection();
    EXPECT_EQ(doc.GetCell(10, 10), 1u);
    EXPECT_EQ(doc.GetCell(10, 15), 1u);
    EXPECT_EQ(doc.GetCell(11, 17), FLAG_CELL);
    // The block was written twice, once by the undo and once by the drop, so the map now holds two
    // flags.
    EXPECT_EQ(engine.FlagCount(), 2);
}

TEST_F(Selection, APressBesideAFloatingBlockOnlyDropsIt) {
    PutPattern({10, 10, 12, 12});
    Select({10, 10, 12, 12});
    // Floats the block by command, without a press. No button is held and no capture is taken.
    engine.Selection().FloatSelection();
    ASSERT_TRUE(engine.Selection().IsFloating());
    EXPECT_FALSE(host.capture); // floated by command, not held

    // The press lands outside the block. It drops the block where it floats and does not start a
    // new band.
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(30, 20));
    EXPECT_FALSE(engine.Selection().IsFloating());
    EXPECT_FALSE(engine.Selection().IsSelecting());
    EXPECT_EQ(SelectedCells(), (Rect{10, 10, 12, 12}));
    engine.OnMouseMove(MK_LBUTTON, At(35, 25));
    engine.OnButtonUp(MouseButton::Left, 0, At(35, 25));
    // The drag that follows moves neither the selection nor the band, so the dropped block stays
    // selected.
    EXPECT_EQ(SelectedCells(), (Rect{10, 10, 12, 12}));
    EXPECT_TRUE(HoldsPattern({10, 10, 12, 12}));
}

TEST_F(Selection, DraggingABlockNearTheEdgeScrollsAndTheDragPointFollowsTheMap) {
    Select({10, 10, 12, 12});
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON | MK_SHIFT, At(10, 10));
    host.events.clear();
    // The moves leave Shift out of the flags. Once the block floats, the drag does not depend on
    // the modifier.
    engine.OnMouseMove(MK_LBUTTON, {630, 200});
    engine.OnMouseMove(MK_LBUTTON, {650, 200});
    // The edge zone starts timer 5 at one period. Moving outside the window stops it and restarts
    // it at the other period, as in the band test, but with the float timer's own id.
    EXPECT_EQ(host.events, (std::vector<std::string>{"start 5 55", "stop 5", "start 5 300"}));

    const Point drag = engine.Selection().DragPoint();
    const Rect place = engine.Selection().SelectionRect();
    // The view moves 40 columns, one page. The drag point is in client pixels, so it moves back
    // 640. The block's place is in map pixels, so it stays put.
    engine.OnTimer(ViewTimer::FloatScroll, {650, 200}); // a page right
    EXPECT_EQ(engine.Geometry().LeftCol(), 40);
    EXPECT_EQ(engine.Selection().DragPoint(), (Point{drag.x - 640, drag.y}));
    EXPECT_EQ(engine.Selection().SelectionRect(), place);

    host.events.clear();
    engine.OnButtonUp(MouseButton::Left, 0, {650, 200});
    EXPECT_EQ(host.events, std::vector<std::string>{"stop 5"});
    EXPECT_TRUE(engine.Selection().IsFloating());
}

TEST_F(Selection, LeavingTheToolThrowsAFloatingBlockAway) {
    PutPattern({10, 10, 12, 12});
    Select({10, 10, 12, 12});
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, At(10, 10));
    engine.OnMouseMove(MK_LBUTTON, Plus(At(10, 10), 5 * 16, 0));
    // Leaving the tool also ends the hold and the capture, even with the button still down.
    LeaveTool(); // even while held
    EXPECT_FALSE(engine.Selection().IsFloating());
    EXPECT_FALSE(engine.Selection().HasSelection());
    EXPECT_FALSE(context.IsHeld(MouseButton::Left));
    EXPECT_FALSE(host.capture);
    // Both the block's home (10..11) and the place it was dragged to (15..16) are empty. The block
    // was thrown away, not dropped.
    EXPECT_TRUE(IsEmpty({10, 10, 17, 12}));
    // Undoing the lift brings the cells back.
    engine.UndoRedo(ApplyMode::Undo);
    EXPECT_TRUE(HoldsPattern({10, 10, 12, 12}));
}

} // namespace
} // namespace krav
