// Copy, Cut and Paste through the copy buffer that all views share.
#include "editing/MapViewEngine.h"
#include "support/SelectToolFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace krav {
namespace {

// Tests the select tool's Copy, Cut and Paste through one CopyBuffer that any view can fill. Each
// test drags out cells with the mouse, copies or cuts them into the buffer, then pastes a floating
// block into the view and drops it, checking cells through numbered patterns. The buffer measures
// blocks in cells, so a block keeps its size across zooms. A paste throws away any lifted block
// and selection, and what it later drops is the block taken at paste time, even if another view
// copies meanwhile.
class Clipboard : public test::SelectToolFixture {
protected:
    // Drags out the cells (right and bottom excluded) with the mouse.
    void Select(MapViewEngine& view, const Rect& cells) {
        const ViewGeometry& g = view.Geometry();
        // One pixel past a cell's top-left corner, counted from the first visible column and row,
        // so each click lands inside that cell and not on its border.
        const auto at = [&g](int column, int row) {
            return Point{(column - g.LeftCol()) * g.CellWidth() + 1,
                         (row - g.TopRow()) * g.CellHeight() + 1};
        };
        view.OnButtonDown(MouseButton::Left, MK_LBUTTON, at(cells.left, cells.top));
        // Ending the drag on the cell just past the block makes cells.right and cells.bottom the
        // selection's excluded edges.
        view.OnMouseMove(MK_LBUTTON, at(cells.right, cells.bottom));
        view.OnButtonUp(MouseButton::Left, 0, at(cells.right, cells.bottom));
    }
    void Select(const Rect& cells) { Select(engine, cells); }
    Rect SelectionPixels() const { return engine.Selection().SelectionRect(); }

    // Numbered tiles, so that every cell of a block can be told apart.
    void PutPattern(const Rect& cells, Cell first = 1) {
        // Numbers run row by row; {5, 5, 9, 8} gets 1 to 12.
        for (int y = cells.top; y < cells.bottom; ++y)
            for (int x = cells.left; x < cells.right; ++x)
                Put(x, y, first++);
    }
    // Checks the same row-major order; GetCell takes the row first, then the column.
    bool HoldsPattern(const Rect& cells, Cell first = 1) const {
        for (int y = cells.top; y < cells.bottom; ++y)
            for (int x = cells.left; x < cells.right; ++x)
                if (doc.GetCell(y, x) != first++)
                    return false;
        return true;
    }

    CopyBuffer buffer;
};

TEST_F(Clipboard, ACopyKeepsItsSizeInCellsAtAnotherZoom) {
    engine.ZoomAt(0, 0, true); // 1:2, cells of 8 pixels
    PutPattern({5, 5, 9, 8});
    Select({5, 5, 9, 8});
    engine.Selection().CopySelection(buffer, false);
    EXPECT_TRUE(buffer.HasCopy());
    // Extents count 16 pixels a cell whatever the zoom: 4 x 3 cells give 64 x 48, not the 32 x 24
    // they cover at 1:2.
    EXPECT_EQ(buffer.Extents(), (Rect{0, 0, 64, 48}));
    EXPECT_TRUE(engine.Selection().HasSelection()); // a copy leaves the selection as it was

    engine.ChangeTool(ToolId::Select, ToolId::Magnify);
    engine.ZoomAt(0, 0, false);
    engine.ZoomAt(0, 0, false); // 2:1, cells of 32 pixels
    engine.Selection().PasteBlock(buffer);
    EXPECT_TRUE(engine.Selection().IsFloating());
    // At 32 pixels a cell the same 4 x 3 cells span 128 x 96.
    EXPECT_EQ(SelectionPixels(), (Rect{0, 0, 128, 96}));
    engine.Selection().DropSelection();
    EXPECT_TRUE(HoldsPattern({0, 0, 4, 3}));
}

TEST_F(Clipboard, APasteNearTheFarCornerIsMovedInsideTheMap) {
    Select({0, 0, 50, 40}); // larger than what is left beyond the view's corner
    engine.Selection().CopySelection(buffer, false);
    engine.SetVisibleArea(984, 994, 1024, 1024);
    engine.Selection().PasteBlock(buffer);
    // The view starts at (984, 994), but a 50 x 40 block is shifted to end at 1024: 1024 - 50 =
    // 974 and 1024 - 40 = 984.
    EXPECT_EQ(SelectionPixels(), (Rect{974 * 16, 984 * 16, 1024 * 16, 1024 * 16}));
}

TEST_F(Clipboard, CutEmptiesTheCellsAndUndoBringsThemBack) {
    PutPattern({10, 10, 15, 12});
    for (int x = 10; x < 15; ++x)
        Put(x, 11, FLAG_CELL);
    Put(40, 40, FLAG_CELL);
    Select({10, 10, 15, 12});
    engine.Selection().CopySelection(buffer, true);

    // Only the flag at (40, 40) survives the cut, so six flags drop to one and all other cells are
    // empty.
    EXPECT_EQ(engine.FlagCount(), 1);
    EXPECT_EQ(std::count(doc.GetCells(), doc.GetCells() + MAP_CELLS, EMPTY_CELL), MAP_CELLS - 1);
    EXPECT_EQ(buffer.Extents(), (Rect{0, 0, 80, 32}));
    // The second row's flags had overwritten tiles 6 to 10.
    EXPECT_EQ(*buffer.Cells(), (std::vector<Cell>{1, 2, 3, 4, 5, FLAG_CELL, FLAG_CELL, FLAG_CELL,
                                                  FLAG_CELL, FLAG_CELL}));
    EXPECT_TRUE(engine.Selection().HasSelection()); // framing empty cells now

    engine.UndoRedo(ApplyMode::Undo);
    EXPECT_EQ(engine.FlagCount(), 6);
    // Only the top row is a pattern; the second held flags.
    EXPECT_TRUE(HoldsPattern({10, 10, 15, 11}));
}

TEST_F(Clipboard, TheSameBlockPastesAgainAndAgain) {
    PutPattern({20, 20, 23, 22});
    Put(22, 21, FLAG_CELL);
    Select({20, 20, 23, 22});
    engine.Selection().CopySelection(buffer, false);
    const CellBlock copied = buffer.Cells();
    const std::vector<Cell> cells = *copied;

    for (const int column : {0, 10}) {
        // The pasted block lands at the view's top-left cell, here columns 0 and 10.
        engine.SetVisibleArea(column, 0, column + 40, 30);
        engine.Selection().PasteBlock(buffer);
        engine.Selection().DropSelection();
    }
    EXPECT_EQ(doc.GetCell(0, 0), 1u);
    EXPECT_EQ(doc.GetCell(1, 2), FLAG_CELL);
    EXPECT_EQ(doc.GetCell(0, 10), 1u);
    EXPECT_EQ(doc.GetCell(1, 12), FLAG_CELL);
    // The original flag at (22, 21) plus one at relative column 2, row 1 of each paste.
    EXPECT_EQ(engine.FlagCount(), 3);
    // Pasting neither replaces nor alters the buffer's block.
    EXPECT_EQ(buffer.Cells(), copied);
    EXPECT_EQ(*buffer.Cells(), cells);
}

TEST_F(Clipboard, ACopyInAnotherViewDoesNotChangeWhatAPastedBlockDrops) {
    PutPattern({0, 0, 2, 2}, 1);
    PutPattern({5, 5, 7, 7}, 50);
    Select({0, 0, 2, 2});
    engine.Selection().CopySelection(buffer, false);
    engine.SetVisibleArea(20, 20, 60, 50);
    engine.Selection().PasteBlock(buffer);

    test::RecordingHost otherHost;
    otherHost.tool = ToolId::Select;
    MapViewEngine other{doc, otherHost};
    other.OnInitialUpdate(640, 480);
    Select(other, {5, 5, 7, 7});
    other.Selection().CopySelection(buffer, false);
    // A second view on the same document now fills the shared buffer with the block starting at
    // 50.
    ASSERT_EQ(buffer.Cells()->front(), 50u);

    engine.Selection().DropSelection();
    EXPECT_TRUE(HoldsPattern({20, 20, 22, 22}, 1));
}

TEST_F(Clipboard, PasteThrowsAwayAFloatingBlockAndTheSelection) {
    PutPattern({0, 0, 2, 2});
    Select({0, 0, 2, 2});
    engine.Selection().CopySelection(buffer, false);
    PutPattern({10, 10, 12, 12}, 20);
    Select({10, 10, 12, 12});
    // A press and release inside the selection lifts its cells into a floating block.
    engine.OnButtonDown(MouseButton::Left, MK_LBUTTON, {10 * 16 + 1, 10 * 16 + 1}); // lifted
    engine.OnButtonUp(MouseButton::Left, 0, {10 * 16 + 1, 10 * 16 + 1});

    engine.SetVisibleArea(30, 30, 70, 60);
    engine.Selection().PasteBlock(buffer);
    EXPECT_EQ(engine.Selection().FloatingKind(), FloatKind::Paste);
    EXPECT_FALSE(engine.Selection().HasSelection());
    // The lifted cells stay empty: the paste discarded them without writing them back.
    EXPECT_EQ(doc.GetCell(10, 10), EMPTY_CELL); // the lifted block was not written back
    engine.Selection().DropSelection();
    EXPECT_TRUE(HoldsPattern({30, 30, 32, 32}));
    EXPECT_EQ(doc.GetCell(10, 10), EMPTY_CELL);
}

} // namespace
} // namespace krav
