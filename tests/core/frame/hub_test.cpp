// The main frame's decisions: tool changes from palettes, enabling and check marks, palettes
// that follow the views, and commands routed to the active view.
#include "document/Messages.h"
#include "frame/CommandIds.h"
#include "frame/StatusPanes.h"
#include "support/HubFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace krav {
namespace {

// Fixture that joins gtest with HubFixture; the hub, frame, prompt and OpenView used unqualified
// in these tests come from that base.
class Hub : public ::testing::Test, protected test::HubFixture {};

TEST_F(Hub, WithoutAViewViewCommandsAreDisabled) {
    // No view has been opened yet, so each of these commands must report itself disabled and
    // Execute must refuse it by returning false.
    for (const int id : {ID_TOOL_PENCIL, ID_TOOL_FILLED_ELLIPSE, ID_TOGGLE_GRID, ID_FILL_SELECTION,
                         ID_TOGGLE_TILESET, ID_TOGGLE_RADAR, ID_EDIT_UNDO, ID_EDIT_PASTE,
                         ID_EDIT_COPY, ID_DROP_SELECTION, ID_IMPORT_TILESET}) {
        EXPECT_FALSE(hub.State(id).enabled) << id;
        EXPECT_FALSE(hub.Execute(id)) << id;
    }
    EXPECT_FALSE(hub.State(ID_TOOL_PENCIL).checked) << "no radio mark without a view";
    // These commands belong to the frame rather than a view, so they stay enabled with no view
    // open.
    for (const int id : {ID_ERASE_MAP, ID_NEXT_FORE_TILE, ID_VIEW_TOOLS_TOOLBAR})
        EXPECT_TRUE(hub.State(id).enabled) << id;
    // With no view, the third status pane holds a single space.
    EXPECT_EQ(StatusPaneTexts(nullptr)[2], " ");
}

TEST_F(Hub, ChoosingATileDecidesTheTool) {
    struct Case {
        int tool;
        ToolId expected;
    };
    // The expected column shows that line and filled ellipse keep their tool, while eraser,
    // dropper and stamp give way to the pencil when a tile is chosen.
    OpenView();
    for (const Case c : {Case{ID_TOOL_LINE, ToolId::Line},
                         {ID_TOOL_FILLED_ELLIPSE, ToolId::FilledEllipse},
                         {ID_TOOL_ERASER, ToolId::Pencil},
                         {ID_TOOL_DROPPER, ToolId::Pencil},
                         {ID_TOOL_STAMP, ToolId::Pencil}}) {
        hub.Execute(c.tool);
        // With both flags true, tile 42 reaches the view's foreground and the frame's shown
        // foreground, whatever tool was active before.
        hub.SetCurrentTile(42, true, true);
        EXPECT_EQ(hub.CurrentTool(), c.expected) << c.tool;
        EXPECT_EQ(hub.ActiveView()->ForeTile(), 42);
        EXPECT_EQ(frame.shownFore, 42);
    }
    // A tile picked with the dropper moves the palette's frame only.
    hub.Execute(ID_TOOL_DROPPER);
    // With both flags false and the dropper active, the tool stays Dropper and only
    // PaletteTile(false) becomes 7.
    hub.SetCurrentTile(7, false, false);
    EXPECT_EQ(hub.CurrentTool(), ToolId::Dropper);
    EXPECT_EQ(hub.PaletteTile(false), 7);
}

TEST_F(Hub, ChoosingTheTileAlreadyChosenChangesNothing) {
    struct Case {
        const char* name;
        int tile;
        bool isFore;
        bool chosen;
    };
    // A fresh view has foreground 0 and background 1, so the first two cases choose again the tile
    // that side already holds, and the last two take the other side's tile.
    const std::vector<Case> cases{
        {"the foreground again", 0, true, false},
        {"the background again", 1, false, false},
        {"the background tile as foreground", 1, true, true},
        {"the foreground tile as background", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapViewEngine& view = OpenView(); // foreground 0, background 1
        hub.Execute(ID_TOOL_ERASER);
        // Both shown tiles are set to -1, which no case uses as a tile, so a -1 left after the
        // call proves the frame was never told of a tile.
        frame.shownFore = frame.shownBack = -1;
        // Only a real change returns true, switches the eraser to the pencil and reaches the
        // frame.
        EXPECT_EQ(hub.ChooseTile(c.tile, c.isFore), c.chosen);
        EXPECT_EQ(hub.CurrentTool(), c.chosen ? ToolId::Pencil : ToolId::Eraser);
        EXPECT_EQ(c.isFore ? view.ForeTile() : view.BackTile(), c.tile);
        EXPECT_EQ(c.isFore ? frame.shownFore : frame.shownBack, c.chosen ? c.tile : -1);
    }
}

TEST_F(Hub, RadioMarkGridAndUndoFollowTheView) {
    MapViewEngine& view = OpenView();
    hub.Execute(ID_TOOL_ERASER);
    EXPECT_TRUE(hub.State(ID_TOOL_ERASER).checked);
    EXPECT_FALSE(hub.State(ID_TOOL_PENCIL).checked);
    // A fresh view starts with the grid checked.
    EXPECT_TRUE(hub.State(ID_TOGGLE_GRID).checked);
    // Two zoom-ins at the origin reach the scale where the grid command is disabled.
    view.ZoomAt(0, 0, true);
    view.ZoomAt(0, 0, true);
    EXPECT_FALSE(hub.State(ID_TOGGLE_GRID).enabled) << "no grid at 1:4";
    EXPECT_FALSE(hub.State(ID_EDIT_UNDO).enabled);
    // Stamping a 1x1 object at cell 0,0 gives the view one undo step; undoing it enables redo and
    // empties the cell again.
    view.Stamp().SetObject(OBJECT_1X1);
    view.Stamp().PlaceStamp({0, 0});
    view.Stamp().StampObject();
    EXPECT_TRUE(hub.State(ID_EDIT_UNDO).enabled);
    EXPECT_TRUE(hub.Execute(ID_EDIT_UNDO));
    EXPECT_TRUE(hub.State(ID_EDIT_REDO).enabled);
    EXPECT_EQ(view.Document().GetCell(0, 0), EMPTY_CELL);
}

// The object marked in the table as the first choice is where the frame, the hub and a new
// view's stamp all start, so that the palette's frame and the stamp agree before any choice.
TEST_F(Hub, TheStampStartsEverywhereWithTheTablesFirstChoice) {
    // Finds the table entry flagged as the default object.
    const auto first = std::find_if(SPECIAL_OBJECTS.begin(), SPECIAL_OBJECTS.end(),
                                    [](const SpecialObject& object) { return object.isDefault; });
    // ASSERT ends the test when no entry is flagged, so first is never dereferenced at the end.
    ASSERT_NE(first, SPECIAL_OBJECTS.end());
    EXPECT_EQ(DEFAULT_OBJECT, first->base);
    EXPECT_EQ(frame.object, DEFAULT_OBJECT);
    EXPECT_EQ(hub.GetStampObject(), DEFAULT_OBJECT);
    MapViewEngine& view = OpenView();
    EXPECT_EQ(view.Stamp().Object(), DEFAULT_OBJECT);
    // Picking the stamp tool keeps the default, because the frame's object was never changed.
    hub.Execute(ID_TOOL_STAMP);
    EXPECT_EQ(view.Stamp().Object(), DEFAULT_OBJECT);
}

TEST_F(Hub, TheRubberStampShowsItsPaletteAndTakesItsObject) {
    MapViewEngine& view = OpenView();
    // The frame's object is set before the tool is picked; picking the stamp shows the special
    // objects palette and copies that object into the view's stamp.
    frame.object = OBJECT_2X2;
    EXPECT_FALSE(frame.IsPaletteVisible(PaletteWindow::SpecialObjects));
    hub.Execute(ID_TOOL_STAMP);
    EXPECT_TRUE(frame.IsPaletteVisible(PaletteWindow::SpecialObjects));
    EXPECT_EQ(view.Stamp().Object(), OBJECT_2X2);
    // SelectStampObject updates the stamp directly and leaves the Stamp tool in place.
    hub.SelectStampObject(OBJECT_5X5);
    EXPECT_EQ(view.Stamp().Object(), OBJECT_5X5);
    EXPECT_EQ(hub.CurrentTool(), ToolId::Stamp);
}

TEST_F(Hub, TileKeysStepOnlyWhileTheTileSetPaletteIsShown) {
    OpenView();
    hub.Execute(ID_TOGGLE_TILESET); // shown with the first view; now hidden
    // While the tile set palette is hidden, stepping leaves the foreground palette tile at 0.
    hub.Execute(ID_NEXT_FORE_TILE);
    EXPECT_EQ(hub.PaletteTile(true), 0);
    hub.Execute(ID_TOGGLE_TILESET);
    // Stepping back from 0 wraps to 189, and stepping forward from there returns to 0.
    hub.Execute(ID_PREV_FORE_TILE);
    EXPECT_EQ(hub.PaletteTile(true), 189) << "wraps around";
    hub.Execute(ID_NEXT_FORE_TILE);
    EXPECT_EQ(hub.PaletteTile(true), 0);
    // The background moves from 1 to 2, and the change reaches the active view.
    hub.Execute(ID_NEXT_BACK_TILE);
    EXPECT_EQ(hub.ActiveView()->BackTile(), 2);
}

TEST_F(Hub, PalettesComeWithTheFirstViewAndGoWithTheLast) {
    OpenView();
    OpenView();
    const std::set<PaletteWindow> three = {PaletteWindow::Radar, PaletteWindow::TileSet,
                                           PaletteWindow::TileInfo};
    EXPECT_EQ(frame.visible, three);
    // SpecialObjects is added by hand to show that closing views hides only the three palettes the
    // first view brought.
    frame.visible.insert(PaletteWindow::SpecialObjects);
    // One view is still open, so all four palettes stay.
    hub.ViewClosed();
    EXPECT_EQ(frame.visible.size(), 4u);
    hub.ViewClosed();
    EXPECT_EQ(frame.visible, std::set<PaletteWindow>{PaletteWindow::SpecialObjects});
}

TEST_F(Hub, EraseMapAsksFirst) {
    MapViewEngine& view = OpenView();
    view.Stamp().SetObject(OBJECT_1X1);
    view.Stamp().PlaceStamp({0, 0});
    view.Stamp().StampObject();
    // Each queued answer replies to one question; false declines, so the stamped cell survives.
    prompt.answers = {false};
    hub.Execute(ID_ERASE_MAP);
    EXPECT_EQ(view.Document().GetCell(0, 0), OBJECT_1X1);
    prompt.answers = {true};
    hub.Execute(ID_ERASE_MAP);
    EXPECT_EQ(view.Document().GetCell(0, 0), EMPTY_CELL);
    EXPECT_TRUE(hub.State(ID_EDIT_UNDO).enabled) << "the history stays";
    EXPECT_EQ(prompt.messages.back(), messages::ERASE_MAP_QUESTION);
}

} // namespace
} // namespace krav
