// What the map view shows over the map while a tool has something in progress: a shape's
// preview, the rubber band, the selection's outline, a floating block and the stamp's
// preview, each at 2:1, 1:1, 1:4 and 1:16 against its golden picture. Once the tool is left
// or Escape takes the work back, nothing of the overlay may stay on screen.
#include "ViewTestFrame.h"
#include "document/CKRAVDoc.h"
#include "editing/ToolIds.h"
#include "support/GoldenPicture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace krav {
namespace {

struct ZoomLevel {
    const char* name;
    int stepsIn;  // from 1:1
    int stepsOut; // from 1:1
};
constexpr ZoomLevel ZOOM_LEVELS[] = {{"2_1", 1, 0}, {"1_1", 0, 0}, {"1_4", 0, 2}, {"1_16", 0, 4}};

// A small shown view at column 500, row 400 of a level with a tile every few cells and two
// objects; every stamp object shows as the same striped picture.
struct ViewOverlay : ::testing::Test {
    test::TestViewFrame frame;
    CKRAVDoc doc;
    // Declared after doc and frame, so C++ destroys the view before the document and frame it was
    // built on; Close destroys it sooner still.
    std::unique_ptr<CKRAVView> view;

    // Puts tile (x * 7 + y * 3) % 160 at every fifth column of every fourth row, so column 5, row
    // 4 gets tile 47; other cells stay as the new level left them.
    void SetUp() override {
        doc.OnNewDocument(frame.prompt);
        Cell* cells = doc.GetCells();
        for (int y = 0; y < MAP_SIZE; y += 4)
            for (int x = 0; x < MAP_SIZE; x += 5)
                cells[y * MAP_SIZE + x] = static_cast<Cell>((x * 7 + y * 3) % 160);
        // A 2 x 2 object at columns 503-504, rows 403-404: its cells hold OBJECT_2X2 + 0..3 row by
        // row, d / 2 giving the row and d % 2 the column.
        for (int d = 0; d < 4; ++d)
            cells[(403 + d / 2) * MAP_SIZE + 503 + d % 2] = OBJECT_2X2 + d;
        // The same for a 6 x 6 object at columns 508-513, rows 406-411, near the view's top-left
        // corner at column 500, row 400.
        for (int d = 0; d < 36; ++d)
            cells[(406 + d / 6) * MAP_SIZE + 508 + d % 6] = OBJECT_6X6 + d;
        // Diagonal stripes 8 pixels wide in two alternating colours.
        frame.picture = QImage(96, 96, QImage::Format_RGB32);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x)
                frame.picture.setPixel(x, y, (x + y) / 8 % 2 ? 0xFF2080E0 : 0xFFE0C040);
    }

    // Makes a fresh view for each scene, registers it with the hub and makes it active before
    // choosing the pencil, so every scene starts from the same tool. It zooms first and scrolls
    // after, so column 500, row 400 is reached at every zoom.
    void Open(const ZoomLevel& zoom) {
        view = std::make_unique<CKRAVView>(doc, frame);
        frame.hub.ViewOpened();
        frame.hub.SetActiveView(&view->Engine());
        frame.hub.Execute(ID_TOOL_PENCIL);
        view->resize(180, 140);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        for (int i = 0; i < zoom.stepsIn; ++i)
            view->Engine().ZoomAt(0, 0, false);
        for (int i = 0; i < zoom.stepsOut; ++i)
            view->Engine().ZoomAt(0, 0, true);
        view->Engine().OnHScroll(SB_THUMBTRACK, 500);
        view->Engine().OnVScroll(SB_THUMBTRACK, 400);
    }
    // Undoes Open in reverse: the hub lets go of the engine and the open view before the view and
    // its engine are destroyed.
    void Close() {
        frame.hub.SetActiveView(nullptr);
        frame.hub.ViewClosed();
        view.reset();
    }

    QWidget* Client() { return view->viewport(); }
    // What the screen shows of the client area after the repaints asked for.
    test::Picture Shown() {
        // Delivers posted update requests and runs their repaints first, so the grab sees what the
        // last repaints left on screen.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        // grabWindow reads the window's pixels as shown rather than painting anew, cropped to
        // where the viewport lies inside the view.
        const QPoint origin = Client()->mapTo(view.get(), QPoint(0, 0));
        return PictureOf(view->screen()
                             ->grabWindow(view->winId(), origin.x(), origin.y(), Client()->width(),
                                          Client()->height())
                             .toImage());
    }
    // The client area drawn anew whole.
    test::Picture Drawn() { return PictureOf(Client()->grab().toImage()); }
    // Converts to 32-bit RGB and copies row by row, 4 bytes a pixel, so the pixels are packed
    // whatever the image's line length.
    static test::Picture PictureOf(const QImage& image) {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        test::Picture picture{rgb.width(), rgb.height(), {}};
        picture.pixels.resize(static_cast<std::size_t>(rgb.width()) * rgb.height());
        for (int y = 0; y < rgb.height(); ++y)
            std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * rgb.width(),
                        rgb.constScanLine(y), static_cast<std::size_t>(rgb.width()) * 4);
        return picture;
    }

    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held,
               Qt::MouseButton button = Qt::NoButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // at is in viewport coordinates; the global position is derived from it, and sendEvent
        // delivers the event at once.
        QMouseEvent event(type, at, Client()->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(Client(), &event);
    }
    void Press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void Drag(QPoint to) { Mouse(QEvent::MouseMove, to, Qt::LeftButton); }
    void Hover(QPoint to) { Mouse(QEvent::MouseMove, to, Qt::NoButton); }
    void Release(QPoint at) { Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::LeftButton); }
    void Escape() { QTest::keyClick(view.get(), Qt::Key_Escape); }
};

struct Scene {
    const char* name;
    std::function<void(ViewOverlay&)> start; // leaves an overlay on the view
    std::function<void(ViewOverlay&)> end;   // takes it away again
};

// Chooses the tool, sets tile 37 and drags from (30, 25) past (70, 50) to (130, 95) without a
// release, so the shape is still in progress when the picture is taken.
void Shape(ViewOverlay& t, int tool) {
    t.frame.hub.Execute(tool);
    t.view->Engine().SetForeBack(37, true);
    t.Press({30, 25});
    t.Drag({70, 50});
    t.Drag({130, 95});
}

// A finished selection from (30, 25) to (130, 95).
void Selected(ViewOverlay& t) {
    t.frame.hub.Execute(ID_TOOL_SELECT);
    t.Press({30, 25});
    t.Drag({130, 95});
    t.Release({130, 95});
}

const Scene SCENES[] = {
    {"line", [](ViewOverlay& t) { Shape(t, ID_TOOL_LINE); }, [](ViewOverlay& t) { t.Escape(); }},
    {"connected_line",
     [](ViewOverlay& t) {
         // Press and release fix the first point; the hover with no button held carries the loose
         // end to (130, 95).
         t.frame.hub.Execute(ID_TOOL_CONNECTED_LINE);
         t.Press({30, 25});
         t.Release({30, 25});
         t.Hover({130, 95});
     },
     [](ViewOverlay& t) { t.Escape(); }},
    {"rectangle", [](ViewOverlay& t) { Shape(t, ID_TOOL_RECTANGLE); },
     [](ViewOverlay& t) { t.Escape(); }},
    {"filled_ellipse", [](ViewOverlay& t) { Shape(t, ID_TOOL_FILLED_ELLIPSE); },
     [](ViewOverlay& t) { t.Escape(); }},
    {"selecting",
     [](ViewOverlay& t) {
         // No release, so the rubber band is still being dragged.
         t.frame.hub.Execute(ID_TOOL_SELECT);
         t.Press({30, 25});
         t.Drag({130, 95});
     },
     [](ViewOverlay& t) { t.frame.hub.Execute(ID_TOOL_PENCIL); }},
    {"selected", Selected, [](ViewOverlay& t) { t.frame.hub.Execute(ID_TOOL_PENCIL); }},
    {"floating",
     [](ViewOverlay& t) {
         // (80, 60) lies inside the selection from (30, 25) to (130, 95), so the Ctrl press there
         // starts dragging a copy of it.
         Selected(t);
         t.Press({80, 60}, Qt::ControlModifier); // a copy: the map keeps its cells
         t.Drag({110, 80});
     },
     [](ViewOverlay& t) { t.frame.hub.Execute(ID_TOOL_PENCIL); }},
    {"stamp",
     [](ViewOverlay& t) {
         t.frame.hub.Execute(ID_TOOL_STAMP);
         t.Hover({60, 50});
         t.Hover({90, 70}); // shown from the second move on
     },
     [](ViewOverlay& t) { t.frame.hub.Execute(ID_TOOL_PENCIL); }},
};

// Each scene at each zoom gets its own view. plain is that view before the scene; after the end
// step, both the screen and a fresh drawing must equal it exactly.
TEST_F(ViewOverlay, EachToolsOverlayLooksAsItsGoldenPictureAndLeavesNothingBehind) {
    for (const ZoomLevel& zoom : ZOOM_LEVELS) {
        for (const Scene& scene : SCENES) {
            const std::string name = std::string("view_overlay_") + scene.name + "_" + zoom.name;
            SCOPED_TRACE(name);
            Open(zoom);
            const test::Picture plain = Shown();
            scene.start(*this);
            const test::Picture shown = Shown();
            test::ExpectMatchesGolden(name, shown);
            EXPECT_TRUE(shown.pixels != plain.pixels) << "no overlay drawn";
            EXPECT_TRUE(shown.pixels == Drawn().pixels) << "partial repaints differ";
            scene.end(*this);
            EXPECT_TRUE(Shown().pixels == plain.pixels) << "overlay pixels left behind";
            EXPECT_TRUE(Drawn().pixels == plain.pixels) << "overlay of a tool left drawn";
            Close();
        }
    }
}

} // namespace
} // namespace krav
