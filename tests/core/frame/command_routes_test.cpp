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

} // namespace
} // namespace krav
