// What the tools describe to draw over the map: each family its own parts while it has work in
// progress, in the order they are painted, and nothing once the work is taken back or the tool
// is left.
#include "editing/OverlayCanvas.h"
#include "editing/ShapeTools.h"
#include "support/EditorFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace krav {
namespace {

// The parts drawn, by name, with the rectangle each is placed at.
struct PartRecorder final : OverlayCanvas {
    void TileCells(std::span<const ShapePoint> cells, const Rect& area) override {
        parts.push_back("tiles x" + std::to_string(cells.size()));
        places.push_back(area);
    }
    void InvertedFrame(const Rect& client) override { Add("band", client); }
    void Outline(const Rect& cells) override { Add("outline", cells); }
    void FloatingBlock(const std::vector<Cell>&, const Rect& place) override {
        Add("block", place);
    }
    void ObjectPicture(Cell, const Rect& client) override { Add("object", client); }
    void Add(const std::string& part, const Rect& place) {
        parts.push_back(part);
        places.push_back(place);
    }
    std::vector<std::string> parts;
    std::vector<Rect> places;
};

struct Overlay : ::testing::Test, test::EditorView {
    PartRecorder Drawn() const {
        PartRecorder recorder;
        engine.DrawOverlays(recorder);
        return recorder;
    }
    // The middle of a view-relative cell at 1:1.
    static Point At(int column, int row) { return {column * 16 + 8, row * 16 + 8}; }
    void Choose(ToolId tool) {
        engine.ChangeTool(host.tool, tool);
        host.tool = tool;
    }
    void Press(Point at, int flags = 0) {
        engine.OnButtonDown(MouseButton::Left, MK_LBUTTON | flags, at);
    }
    void Drag(Point to) { engine.OnMouseMove(MK_LBUTTON, to); }
    void Release(Point at) { engine.OnButtonUp(MouseButton::Left, 0, at); }
    void Select(Point from, Point to) {
        Choose(ToolId::Select);
        Press(from);
        Drag(to);
        Release(to);
    }
};

TEST_F(Overlay, EachToolDrawsItsWorkInProgressAndNothingOnceItIsOver) {
    struct Case {
        const char* name;
        std::function<void(Overlay&)> start;
        std::vector<std::string> parts;
        std::function<void(Overlay&)> end;
    };
    const auto escape = [](Overlay& t) { t.engine.OnKeyDown(ViewKey::Escape, false); };
    const auto pencil = [](Overlay& t) { t.Choose(ToolId::Pencil); };
    const Case cases[] = {
        {"a line dragged",
         [](Overlay& t) {
             t.Choose(ToolId::Line);
             t.Press(At(2, 2));
             t.Drag(At(6, 2));
         },
         {"tiles x5"},
         escape},
        {"a connected line's rubber band",
         [](Overlay& t) {
             t.Choose(ToolId::ConnectedLine);
             t.Press(At(2, 2));
             t.Release(At(2, 2));
             t.engine.OnMouseMove(0, At(2, 5));
         },
         {"tiles x4"},
         escape},
        {"a filled rectangle dragged",
         [](Overlay& t) {
             t.Choose(ToolId::FilledRectangle);
             t.Press(At(1, 1));
             t.Drag(At(3, 2));
         },
         {"tiles x6"},
         escape},
        {"a selection dragged out",
         [](Overlay& t) {
             t.Choose(ToolId::Select);
             t.Press(At(1, 1));
             t.Drag(At(4, 3));
         },
         {"band"},
         pencil},
        {"a selection", [](Overlay& t) { t.Select(At(1, 1), At(4, 3)); }, {"outline"}, pencil},
        {"a floating block",
         [](Overlay& t) {
             t.Select(At(1, 1), At(4, 3));
             t.Press(At(2, 2), MK_CONTROL);
             t.Drag(At(5, 5));
         },
         {"block"},
         pencil},
        {"the stamp's preview",
         [](Overlay& t) {
             t.Choose(ToolId::Stamp);
             t.engine.OnMouseMove(0, At(5, 5));
             t.engine.OnMouseMove(0, At(7, 7));
         },
         {"object"},
         pencil},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Drawn().parts.empty()) << "before";
        c.start(*this);
        EXPECT_EQ(Drawn().parts, c.parts);
        c.end(*this);
        EXPECT_TRUE(Drawn().parts.empty()) << "a tool left or escaped still draws";
        engine.OnButtonUp(MouseButton::Left, 0, At(0, 0));
        Choose(ToolId::Pencil);
    }
}

// A selection outlives tools chosen while another view was active: every family's parts come
// in the order the window paints them (a shape's preview, the selection, the stamp), each at
// its place, and Escape takes back only the shape.
TEST_F(Overlay, PartsOfEveryFamilyComeInPaintOrder) {
    Select(At(1, 1), At(4, 3));
    const Rect selected = engine.Selection().SelectionCells();
    host.tool = ToolId::Line;
    Press(At(6, 6));
    Drag(At(8, 6));
    PartRecorder drawn = Drawn();
    EXPECT_EQ(drawn.parts, (std::vector<std::string>{"tiles x3", "outline"}));
    EXPECT_EQ(drawn.places,
              (std::vector<Rect>{{6 * 16, 6 * 16, 9 * 16 + 1, 7 * 16 + 1}, selected}));

    engine.OnKeyDown(ViewKey::Escape, false);
    EXPECT_EQ(Drawn().parts, (std::vector<std::string>{"outline"}));

    Release(At(8, 6));
    host.tool = ToolId::Stamp;
    engine.OnMouseMove(0, At(10, 10));
    engine.OnMouseMove(0, At(12, 12));
    drawn = Drawn();
    EXPECT_EQ(drawn.parts, (std::vector<std::string>{"outline", "object"}));
    EXPECT_EQ(drawn.places, (std::vector<Rect>{selected, engine.Stamp().PreviewRect()}));
}

// One description per shape tool; every other tool is no shape.
TEST(ShapeDescriptions, EveryShapeToolHasOneAndNoOtherToolHasAny) {
    for (int id = ID_TOOL_FIRST; id <= ID_TOOL_LAST; ++id) {
        const ToolId tool = static_cast<ToolId>(id);
        const ShapeDescription* shape = DescribeShape(tool);
        EXPECT_EQ(shape != nullptr, IsShapeTool(tool)) << id;
        if (shape) {
            EXPECT_EQ(shape->tool, tool) << id;
        }
    }
}

} // namespace
} // namespace krav
