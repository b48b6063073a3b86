// A map view's engine: what reaches the window, the Rubber Stamp, and the status texts.
#include "editing/MapViewEngine.h"
#include "frame/StatusPanes.h"
#include "support/RecordingHost.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace krav {
namespace {

// Each test starts from a new document and an engine laid out for a 640 x 480 client. At the start
// zoom that client shows 40 columns by 30 rows of 16-pixel cells, which the status test reads back
// as "0, 0 --> 40, 30".
class Engine : public ::testing::Test {
protected:
    void SetUp() override {
        // The document must be set up before the engine's initial update runs. The assertion stops
        // SetUp and skips the test if it cannot be.
        ASSERT_TRUE(doc.OnNewDocument(host.prompt));
        engine.OnInitialUpdate(640, 480);
        // Repaints caused by the setup itself are dropped, so each test sees only the
        // invalidations that it triggers.
        host.invalidated.clear();
    }

    // The cells a client rectangle covers.
    Rect CellsOf(const Rect& client) const {
        // The client rectangle is moved into map pixels and divided by the cell width to give cell
        // indices. For example, at 16 pixels a cell, map pixels 112..128 become columns 7..8.
        const Rect map = engine.Geometry().ClientToMap(client);
        const int cell = engine.Geometry().CellWidth();
        return {map.left / cell, map.top / cell, map.right / cell, map.bottom / cell};
    }

    // The given map column and row become a client point 3 pixels into that cell, relative to the
    // view's origin. For example, column 20 with LeftCol 0 and 16-pixel cells gives x = 323.
    void Stamp(Cell base, int column, int row) {
        engine.Stamp().SetObject(base);
        const int cell = engine.Geometry().CellWidth();
        engine.Stamp().PlaceStamp({(column - engine.Geometry().LeftCol()) * cell + 3,
                                   (row - engine.Geometry().TopRow()) * cell + 3});
        // StampObject writes the footprint where PlaceStamp put it, so the placement must come
        // first.
        engine.Stamp().StampObject();
    }

    test::RecordingHost host;
    CKRAVDoc doc;
    // Members are initialised in declaration order, so host and doc already exist when the engine
    // is built from them.
    MapViewEngine engine{doc, host};
    // The same engine seen through its ToolContext side, which holds the flag counter and the
    // pending changes.
    ToolContext& context = engine;
};

TEST_F(Engine, AnUpdateHintRepaintsOnlyItsCell) {
    // The hint packs the row into the high 16 bits and the column into the low ones. (5 << 16) + 7
    // is row 5, column 7, which is pixels 112..128 by 80..96 at 16 pixels a cell.
    engine.OnUpdate((5 << 16) + 7);
    EXPECT_EQ(host.invalidated, std::vector<Rect>{(Rect{112, 80, 128, 96})});
    // A hint of 0 repaints the whole client, not cell (0, 0).
    engine.OnUpdate(0);
    EXPECT_EQ(host.invalidated.back(), (Rect{0, 0, 640, 480}));
}

TEST_F(Engine, ScrollingMovesTheWindowContentsAndTellsTheRadar) {
    // The view's top row becomes 3, so a page up can only go 3 rows to reach row 0. The contents
    // move down 3 * 16 = 48 pixels.
    engine.SetVisibleArea(0, 3, 40, 33);
    engine.OnVScroll(SB_PAGEUP);
    EXPECT_EQ(engine.Geometry().TopRow(), 0);
    EXPECT_EQ(host.scrolled, std::vector<Point>{(Point{0, 48})});
    // The radar is told once that its rows changed.
    EXPECT_EQ(host.events, std::vector<std::string>{"radar rows"});
    engine.OnVScroll(SB_LINEUP); // at the top: nothing
    EXPECT_EQ(host.scrolled.size(), 1u);
}

TEST_F(Engine, StampFootprintsArePlacedAroundThePointerAndKeptInsideTheMap) {
    // Each case gives an object, the pointer's cell and the cells its footprint should cover. The
    // sizes are 6, 5, 2 and 1 cells, placed 3, 2, 1 and 0 cells up and left of the pointer.
    struct Case {
        Cell base;
        int column, row; // the pointer's cell
        Rect cells;
    };
    // The first case would anchor at -2 and is pulled to 0. The second shows the unclamped offset
    // of 3: from cell 20, the footprint covers 17..22.
    for (const Case c : {Case{500, 1, 1, {0, 0, 6, 6}},
                         {500, 20, 20, {17, 17, 23, 23}},
                         {600, 10, 10, {8, 8, 13, 13}},
                         {700, 10, 10, {9, 9, 11, 11}},
                         {800, 10, 10, {10, 10, 11, 11}}}) {
        engine.Stamp().SetObject(c.base);
        // The pointer sits at pixel offset (5, 9) inside the cell, so the result must not depend
        // on where in the cell the pointer lies.
        engine.Stamp().PlaceStamp({c.column * 16 + 5, c.row * 16 + 9});
        EXPECT_EQ(CellsOf(engine.Stamp().PreviewRect()), c.cells) << c.base;
    }
    // The view shows the last 24 columns and rows of the map.
    engine.SetVisibleArea(1000, 1000, 1024, 1024);
    engine.Stamp().SetObject(OBJECT_6X6);
    // View cell 23 is map cell 1023. The 6 x 6 footprint would run 1020..1025, so it is pushed
    // back to 1018..1023 inside the map.
    engine.Stamp().PlaceStamp({23 * 16, 23 * 16});
    EXPECT_EQ(CellsOf(engine.Stamp().PreviewRect()), (Rect{1018, 1018, 1024, 1024}));
}

// The stamp offset of each object's table row puts its anchor that many cells up and left of
// the pointer's cell at every zoom, and the stamp writes the whole footprint there.
TEST_F(Engine, EachObjectIsStampedAtItsStampOffsetFromThePointerAtEveryZoom) {
    engine.SetVisibleArea(300, 300, 340, 330);
    // ZoomAt with true zooms out. The loop stops at 1:16, the smallest cells.
    while (engine.Geometry().Zoom() > 0.0625)
        engine.ZoomAt(320, 240, true);
    // Each pass tests every table object, then zooms in one step. The loop ends when the zoom no
    // longer changes, so every level from 1:16 up is covered.
    for (;;) {
        const ViewGeometry& view = engine.Geometry();
        for (const SpecialObject& object : SPECIAL_OBJECTS) {
            SCOPED_TRACE(::testing::Message()
                         << "object " << object.base << ", zoom " << view.Zoom());
            // The pointer in the middle of view cell (10, 10).
            const int cell = view.CellWidth();
            // The map cell under the pointer is the view's origin plus ten cells each way.
            const int column = view.LeftCol() + 10, row = view.TopRow() + 10;
            engine.Stamp().SetObject(object.base);
            engine.Stamp().PlaceStamp({10 * cell + cell / 2, 10 * cell + cell / 2});
            engine.Stamp().StampObject();
            // The footprint's expected anchor is the pointer's cell minus the object's stamp
            // offset.
            const int left = column - object.stampOffset, top = row - object.stampOffset;
            EXPECT_EQ(CellsOf(engine.Stamp().PreviewRect()),
                      (Rect{left, top, left + object.side, top + object.side}));
            EXPECT_EQ(doc.GetCell(top, left), object.base);
            // GetCell takes the row first. The last footprint cell holds base + CellCount() - 1
            // because the numbering runs row by row.
            EXPECT_EQ(doc.GetCell(top + object.side - 1, left + object.side - 1),
                      object.base + static_cast<Cell>(object.CellCount() - 1));
        }
        const double before = view.Zoom();
        engine.ZoomAt(320, 240, false);
        // Zooming in no further means the largest zoom has been tested.
        if (engine.Geometry().Zoom() == before)
            break;
    }
}

TEST_F(Engine, AStampedObjectIsNumberedRowByRow) {
    // A 5 x 5 object with the pointer at (10, 10) anchors at (8, 8). Its 25 cells run from 600 at
    // (8, 8) to 624 at (12, 12).
    Stamp(OBJECT_5X5, 10, 10);
    EXPECT_EQ(doc.GetCell(8, 8), 600u);
    EXPECT_EQ(doc.GetCell(8, 9), 601u);
    EXPECT_EQ(doc.GetCell(12, 12), 624u);
    EXPECT_TRUE(doc.IsModified());
    // The radar gives every cell of the footprint one shared index, and that index is not 0.
    EXPECT_EQ(engine.Radar().IndexAt(8, 8), engine.Radar().IndexAt(12, 12));
    EXPECT_NE(engine.Radar().IndexAt(8, 8), 0);
}

TEST_F(Engine, StampingOverAnObjectRemovesItWholeAndUndoBringsItBack) {
    // The pointer at cell 20 with offset 3 puts the object on columns and rows 17..22.
    Stamp(OBJECT_6X6, 20, 20); // columns and rows 17..22
    doc.SetCell(30, 30, FLAG_CELL);
    // SetCell leaves the counter alone, so the flag is counted by hand to keep the count in step
    // with the map.
    ++context.Flags();
    std::vector<Cell> before(doc.GetCells(), doc.GetCells() + MAP_CELLS);

    // The new footprint 20..25 overlaps only the corner 20..22 of the first object. Even so, rows
    // 17..19 must be emptied, because the old object goes whole.
    Stamp(OBJECT_6X6, 23, 23); // 20..25: over the first object's corner
    for (int y = 17; y < 20; ++y)
        for (int x = 17; x < 23; ++x)
            EXPECT_EQ(doc.GetCell(y, x), EMPTY_CELL) << x << "," << y;
    // The new object's anchor, at (20, 20), holds its base value.
    EXPECT_EQ(doc.GetCell(20, 20), 500u);

    // One undo brings back both the removed object and the cells the new one covered.
    engine.UndoRedo(ApplyMode::Undo);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), doc.GetCells()));

    // Stamping over the flag takes it off the count.
    Stamp(OBJECT_1X1, 30, 30); // over the flag
    EXPECT_EQ(engine.FlagCount(), 0);
}

// The window may draw changed cells from the radar picture as soon as it hears of them (the
// low zooms do): the picture must already show every cell it is told of, whichever operation
// wrote them.
TEST_F(Engine, TheRadarPictureShowsChangedCellsBeforeTheWindowHearsOfThem) {
    int notices = 0;
    int stale = 0;
    // Each notice counts the cells in its rectangle whose radar kind differs from the document's
    // cell at that moment. This checks the radar before any later step can fix it up.
    host.onChanged = [&](const Rect& cells) {
        ++notices;
        for (int y = cells.top; y < cells.bottom; ++y)
            for (int x = cells.left; x < cells.right; ++x)
                stale += engine.Radar().KindAt(x, y) != CellKind(doc.GetCell(y, x));
    };
    // The host's current tool is passed as the one being left, and the host is then told of the
    // new tool. The tile becomes the foreground, and one left-button press, move and release is
    // made.
    const auto drag = [this](ToolId tool, int tile, Point from, Point to) {
        engine.ChangeTool(host.tool, tool);
        host.tool = tool;
        engine.SetForeBack(tile, true);
        engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, from);
        engine.OnMouseMove(MK_LBUTTON, to);
        engine.OnButtonUp(MouseButton::Left, 0, to);
    };
    struct Step {
        std::string what;
        std::function<void()> act;
    };
    // The steps build on each other: the pencil step needs the stamped object, the flip needs the
    // selection from the step before, and undo and redo act on the flip.
    const std::vector<Step> steps = {
        {"pencil",
         [&] {
             drag(ToolId::Pencil, FLAG_CELL, {3, 3}, {200, 40});
         }},
        {"line",
         [&] {
             drag(ToolId::Line, 165, {10, 100}, {300, 20});
         }},
        {"filled ellipse",
         [&] {
             drag(ToolId::FilledEllipse, 180, {50, 50}, {250, 150});
         }},
        {"stamp", [&] { Stamp(OBJECT_6X6, 6, 3); }},
        {"pencil over the object",
         [&] {
             drag(ToolId::Pencil, 170, {6 * 16, 3 * 16}, {0, 0});
         }},
        {"select and fill",
         [&] {
             // The foreground tile 166 set by the drag is what FillSelection writes.
             drag(ToolId::Select, 166, {2 * 16, 2 * 16}, {9 * 16, 7 * 16});
             engine.Selection().FillSelection();
         }},
        {"flip", [&] { engine.Selection().FlipVertical(); }},
        {"undo", [&] { engine.UndoRedo(ApplyMode::Undo); }},
        {"redo", [&] { engine.UndoRedo(ApplyMode::Redo); }},
    };
    for (const Step& step : steps) {
        // The counts are reset so each step is judged on its own notices.
        notices = stale = 0;
        step.act();
        // A step that notified nothing would pass the staleness check trivially, so at least one
        // notice is required.
        EXPECT_GT(notices, 0) << step.what;
        EXPECT_EQ(stale, 0) << step.what;
    }
}

TEST_F(Engine, StatusTexts) {
    // Pixel (5, 5) lies in cell (0, 0).
    engine.OnMouseMove(0, {5, 5});
    EXPECT_EQ(StatusPaneTexts(&engine)[0], "   0,    0 :: A1 ");
    // Pane 1 shows the visible area, with the right and bottom edges excluded.
    EXPECT_EQ(StatusPaneTexts(&engine)[1], "0, 0 --> 40, 30 :: A1 --> A1");
    EXPECT_EQ(StatusPaneTexts(&engine)[3], "Zoom: 1:1");
    EXPECT_EQ(StatusPaneTexts(&engine)[4], "Flags: 0   ");
    // With no selection and no drag, pane 2 holds a single space.
    EXPECT_EQ(StatusPaneTexts(&engine)[2], " ");

    // Only the host is told of the tool. The engine follows whatever tool the host reports.
    host.tool = ToolId::Select;
    // The selection runs from cell (10, 20) to cell (15, 25), 3 pixels into each.
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, {10 * 16 + 3, 20 * 16 + 3});
    engine.OnMouseMove(MK_LBUTTON, {15 * 16 + 3, 25 * 16 + 3});
    engine.OnButtonUp(MouseButton::Left, 0, {15 * 16 + 3, 25 * 16 + 3});
    EXPECT_EQ(StatusPaneTexts(&engine)[2], "10,20 --> 15,25 :: A1 --> A1");

    // The view's origin moves to column 100, row 200, so pane 2 adds it: view cell (2, 3) reads as
    // 102,203.
    engine.SetVisibleArea(100, 200, 140, 230);
    engine.ChangeTool(ToolId::Select, ToolId::Line);
    host.tool = ToolId::Line;
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, {2 * 16 + 3, 3 * 16 + 3});
    // The button is still down, so the pane shows the line being dragged.
    engine.OnMouseMove(MK_LBUTTON, {7 * 16 + 3, 3 * 16 + 3});
    EXPECT_EQ(StatusPaneTexts(&engine)[2], "102,203 --> 107,203 :: B4 --> C4");
}

} // namespace
} // namespace krav
