// The command table: a command runs only through its row and only while enabled; ids without
// a row are neither commands nor tools.
#include "frame/CommandIds.h"
#include "frame/CommandRoutes.h"
#include "support/HubFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace krav {
namespace {

TEST(CommandRoutes, RunsOnlyEnabledCommandsWithARow) {
    CommandRoutes commands;
    int runs = 0;
    bool enabled = false;
    commands.Add(1, {.run = [&] { ++runs; }, .enabled = [&] { return enabled; }});
    commands.Add(2, {.run = [&] { ++runs; }, .checked = [] { return true; }});

    EXPECT_FALSE(commands.Execute(1)) << "a disabled command must never run";
    EXPECT_FALSE(commands.Execute(3)) << "an id without a row is no command";
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(commands.State(3).enabled);
    EXPECT_FALSE(commands.State(3).checked);

    enabled = true;
    EXPECT_TRUE(commands.Execute(1));
    EXPECT_TRUE(commands.Execute(2));
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(commands.State(2).enabled) << "enabled unless the row says otherwise";
    EXPECT_TRUE(commands.State(2).checked);
    EXPECT_FALSE(commands.State(1).checked) << "unchecked unless the row says otherwise";
}

TEST(CommandRoutes, ACommandMayReplaceItsOwnRowWhileItRuns) {
    CommandRoutes commands;
    int runs = 0;
    commands.Add(1, {.run = [&] {
                     ++runs;
                     commands.Add(1, {.enabled = [] { return false; }});
                 }});
    EXPECT_TRUE(commands.Execute(1));
    EXPECT_FALSE(commands.Execute(1));
    EXPECT_EQ(runs, 1);
}

class HubCommands : public ::testing::Test, protected test::HubFixture {};

// The tool ids leave gaps; a number in a gap must never become the current tool.
TEST_F(HubCommands, NumbersBetweenTheToolsAreNoTools) {
    OpenView();
    hub.Execute(ID_TOOL_LINE);
    for (int id = ID_TOOL_FIRST; id <= ID_TOOL_LAST; ++id) {
        const bool isTool = std::any_of(std::begin(ALL_TOOLS), std::end(ALL_TOOLS),
                                        [id](ToolId tool) { return CommandOf(tool) == id; });
        EXPECT_EQ(hub.Handles(id), isTool) << id;
        if (!isTool) {
            EXPECT_FALSE(hub.Execute(id)) << id;
            EXPECT_EQ(hub.CurrentTool(), ToolId::Line) << id;
        }
    }
}

TEST_F(HubCommands, EveryToolIsARadioEntryOfTheTable) {
    OpenView();
    for (const ToolId tool : ALL_TOOLS) {
        ASSERT_TRUE(hub.Execute(CommandOf(tool))) << CommandOf(tool);
        for (const ToolId other : ALL_TOOLS)
            EXPECT_EQ(hub.State(CommandOf(other)).checked, other == tool)
                << CommandOf(tool) << " " << CommandOf(other);
    }
}

// A command acts on the active level alone: another open level keeps its cells, whatever the
// command and whether a selection or a floating block is in the active one.
TEST_F(HubCommands, ACommandNeverChangesALevelThatIsNotActive) {
    MapViewEngine& other = OpenView();
    other.Document().SetCell(7, 9, 42);
    MapViewEngine& active = OpenView();
    active.Document().SetCell(7, 9, 42);
    prompt.answers = {true};
    ASSERT_TRUE(hub.Execute(ID_ERASE_MAP));
    EXPECT_EQ(active.Document().GetCell(7, 9), EMPTY_CELL);
    active.Document().SetCell(3, 3, 17);
    hub.Execute(ID_TOOL_SELECT);
    active.OnButtonDown(MouseButton::Left, MK_LBUTTON, {1, 1});
    active.OnMouseMove(MK_LBUTTON, {150, 150});
    active.OnButtonUp(MouseButton::Left, 0, {150, 150});
    ASSERT_TRUE(active.Selection().HasSelection());
    for (const int id : {ID_FILL_SELECTION, ID_FLIP_HORIZONTAL, ID_FLIP_VERTICAL, ID_EDIT_CUT,
                         ID_EDIT_PASTE, ID_DROP_SELECTION, ID_EDIT_UNDO, ID_EDIT_REDO})
        hub.Execute(id);
    EXPECT_EQ(other.Document().GetCell(7, 9), 42u);
    for (int i = 0; i < MAP_CELLS; ++i) {
        if (i != 7 * MAP_SIZE + 9) {
            ASSERT_EQ(other.Document().GetCells()[i], EMPTY_CELL) << i;
        }
    }
}

} // namespace
} // namespace krav
