// The four palette windows: what they show, what a click chooses, and where they go.
#include "editing/RadarPicture.h"
#include "palettes/CRadarWnd.h"
#include "palettes/CSpclObjWnd.h"
#include "palettes/TileInfoWnd.h"
#include "palettes/TilePreviewWnd.h"
#include "palettes/TileSetPaletteWnd.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace krav {
namespace {

const QRgb YELLOW = qRgb(255, 255, 0);
const QRgb RED = qRgb(255, 0, 0);
const QRgb WHITE = qRgb(255, 255, 255);
const QRgb BLACK = qRgb(0, 0, 0);

// Every pixel tells its tile and its place in the tile, and none is black, white, yellow or
// red, so frames and enlargements can be checked pixel by pixel.
QRgb TilePixel(int index, int x, int y) {
    // Green and blue run from 64 to 184 for x and y in 0..15, so no tile pixel can equal any of
    // the four frame colours. The red channel carries the tile index, so indices 0..189 stay
    // distinct.
    return qRgb(index, 64 + x * 8, 64 + y * 8);
}

// Tiles are 16 x 16 and numbered row by row, with width / 16 of them in each row. The default 304
// x 160 gives 19 x 10 = 190 tiles. For example, pixel (40, 20) lies in tile 1 * 19 + 2 = 21.
QImage TileSet(int width = 304, int height = 160) {
    QImage image(width, height, QImage::Format_RGB32);
    // When the width is not a multiple of 16, the leftover pixels get index row * columns +
    // columns, which is the next row's first tile. In TileSet(300, 150), pixel (295, 3) gets index
    // 18.
    const int columns = width / 16;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, TilePixel(y / 16 * columns + x / 16, x % 16, y % 16));
    return image;
}

// The room a scroll bar takes from the tiles.
int BarExtent(const QWidget& widget) {
    // The result depends on the running style, so tests add or subtract it rather than assuming a
    // width.
    return widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Converting to RGB32 makes pixel() return opaque values that compare equal to the qRgb constants
// and to TilePixel.
QImage Grab(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A shown palette of the standard tile set, with foreground 0 and background 1.
struct TilePaletteFixture : ::testing::Test {
    const QImage tileSet = TileSet();
    const QRect view{100, 100, 640, 480};
    // Only its address is passed, as the key naming the view the palette serves;
    // TheSameViewAgainOnlyRepaints relies on that address staying the same.
    const int viewKey = 0;
    TileSetPaletteWnd palette{nullptr};

    void SetUp() override {
        palette.SetupForView(0, 1, tileSet, &viewKey, view);
        palette.show();
        // A fatal failure here skips the test body, so no grab or click runs on a window that was
        // never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    }
    void Click(Qt::MouseButton button, int tile) {
        // The click lands in the middle of a tile of the 19-column default set. For example, tile
        // 43 is row 2, column 5, so the click falls at (88, 40).
        QTest::mouseClick(&palette, button, {}, QPoint(tile % 19 * 16 + 8, tile / 19 * 16 + 8));
    }
};

TEST_F(TilePaletteFixture, ShowsTheTileSetAtItsNaturalSize) {
    EXPECT_EQ(palette.size(), QSize(304, 160));
    const QImage shown = Grab(palette);
    // (100, 100) lies in tile 120, far from the frames around tiles 0 and 1, so it must match the
    // tile set unchanged. (303, 159) is the last pixel, which shows that nothing is scaled or cut.
    EXPECT_EQ(shown.pixel(100, 100), tileSet.pixel(100, 100));
    EXPECT_EQ(shown.pixel(303, 159), tileSet.pixel(303, 159));
}

TEST_F(TilePaletteFixture, ButtonsChooseForegroundAndBackground) {
    struct Case {
        std::string what;
        Qt::MouseButton button;
        int tile;
        bool emitted;
    };
    const std::vector<Case> cases = {
        {"left chooses the foreground", Qt::LeftButton, 43, true},
        {"the same foreground again, for the main frame to ignore", Qt::LeftButton, 43, true},
        {"right chooses the background", Qt::RightButton, 189, true},
        {"the same background again, for the main frame to ignore", Qt::RightButton, 189, true},
        {"the background tile as foreground", Qt::LeftButton, 189, true},
        {"the middle button chooses nothing", Qt::MiddleButton, 5, false},
    };
    // These hold what the palette should report. They start at SetUp's 0 and 1 and change only
    // when a signal is expected.
    int fore = 0, back = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QSignalSpy chosen(&palette, &TileSetPaletteWnd::tileChosen);
        Click(c.button, c.tile);
        // Choosing the same tile again still emits once, so a repeated choice reaches the
        // listener; only the middle button emits nothing.
        ASSERT_EQ(chosen.count(), c.emitted ? 1 : 0);
        if (c.emitted) {
            const bool isFore = c.button == Qt::LeftButton;
            EXPECT_EQ(chosen[0][0].toInt(), c.tile);
            // The second argument is true for the foreground, which only the left button chooses.
            EXPECT_EQ(chosen[0][1].toBool(), isFore);
            (isFore ? fore : back) = c.tile;
        }
        EXPECT_EQ(palette.ForeTile(), fore);
        EXPECT_EQ(palette.BackTile(), back);
    }
}

TEST_F(TilePaletteFixture, FramesAreYellowAndRedOrWhiteOnOneTile) {
    // Tile 0's frame covers x -1..15, tile 1's x 15..32; the background frame is drawn last.
    QImage shown = Grab(palette);
    // (14, 8) and (8, 0) lie on tile 0's frame alone, so they are yellow.
    EXPECT_EQ(shown.pixel(14, 8), YELLOW);
    EXPECT_EQ(shown.pixel(8, 0), YELLOW);
    // (15, 8) is where both frames meet; red there shows the background frame is painted over the
    // foreground's.
    EXPECT_EQ(shown.pixel(15, 8), RED);
    EXPECT_EQ(shown.pixel(31, 15), RED);
    // The inner pixels of the tile are left unframed.
    EXPECT_EQ(shown.pixel(8, 8), TilePixel(0, 8, 8));
    EXPECT_EQ(shown.pixel(13, 13), TilePixel(0, 13, 13));
    EXPECT_EQ(shown.pixel(32, 8), TilePixel(2, 0, 8)); // a pixel of the next tile

    palette.SetTile(1, true); // the dropper picked the background tile
    shown = Grab(palette);
    // With both choices on tile 1, a single white frame replaces yellow and red; (15, 8) and (31,
    // 8) lie on its two sides.
    EXPECT_EQ(shown.pixel(15, 8), WHITE);
    EXPECT_EQ(shown.pixel(31, 8), WHITE);
    EXPECT_EQ(shown.pixel(14, 8), TilePixel(0, 14, 8)); // tile 0 lost its frame

    Click(Qt::RightButton, 20); // row 1, column 1
    shown = Grab(palette);
    // Tile 1 keeps only the yellow foreground frame, and tile 20, which covers x and y 16..31,
    // gets the red one.
    EXPECT_EQ(shown.pixel(31, 8), YELLOW);
    EXPECT_EQ(shown.pixel(16, 16), RED);
    EXPECT_EQ(shown.pixel(30, 30), RED);
}

TEST_F(TilePaletteFixture, SetTileMovesAFrameWithoutTellingAnyone) {
    QSignalSpy chosen(&palette, &TileSetPaletteWnd::tileChosen);
    palette.SetTile(189, true); // as the next/previous tile keys step around
    palette.SetTile(188, false);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(palette.ForeTile(), 189);
    EXPECT_EQ(palette.BackTile(), 188);
    const QImage shown = Grab(palette);
    // Tile 189 is the last, at row 9, column 18, so x = 18 * 16 + 14 lies on its right side; tile
    // 188 is one column to the left.
    EXPECT_EQ(shown.pixel(18 * 16 + 14, 9 * 16 + 8), YELLOW);
    EXPECT_EQ(shown.pixel(17 * 16 + 14, 9 * 16 + 8), RED);
    // Tile 0 has no frame left, since neither choice is on it any more.
    EXPECT_EQ(shown.pixel(14, 8), TilePixel(0, 14, 8));
}

TEST_F(TilePaletteFixture, TheSameViewAgainOnlyRepaints) {
    // The key is the same as in SetUp, so the tiles passed here are not taken. The count stays 190
    // (19 x 10), though the 160 x 160 image would hold only 10 x 10 = 100 tiles.
    palette.SetupForView(7, 8, TileSet(160, 160), &viewKey, view);
    EXPECT_EQ(palette.ForeTile(), 0);
    EXPECT_EQ(palette.BackTile(), 1);
    EXPECT_EQ(palette.TileCount(), 190);

    // A different address counts as another view even though the value is equal. The new tiles are
    // taken, but the window is not placed again over the 50 x 50 view.
    const int otherView = 0;
    palette.SetupForView(7, 8, tileSet, &otherView, QRect(0, 0, 50, 50));
    EXPECT_EQ(palette.ForeTile(), 7);
    EXPECT_EQ(palette.BackTile(), 8);
    EXPECT_EQ(palette.size(), QSize(304, 160)); // keeps its place and size
}

TEST(TileSetPalette, AClickBeyondTheTilesChoosesNothing) {
    // 18 x 9 whole tiles; the last column of pixels holds no tile of its own.
    const QImage tileSet = TileSet(300, 150);
    const int viewKey = 0;
    TileSetPaletteWnd palette(nullptr);
    palette.SetupForView(0, 1, tileSet, &viewKey, QRect(0, 0, 800, 600));
    palette.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    // The 300 x 150 set holds 18 x 9 whole tiles plus strips of 12 and 6 pixels; the window keeps
    // the image's own size.
    ASSERT_EQ(palette.size(), QSize(300, 150));
    QSignalSpy chosen(&palette, &TileSetPaletteWnd::tileChosen);
    // x 295 lies in the strip right of the last whole column, and y 8 * 16 + 3 lies in the last
    // whole row.
    QTest::mouseClick(&palette, Qt::LeftButton, {}, QPoint(295, 8 * 16 + 3));
    // Right of the first row: not the second row's first tile.
    QTest::mouseClick(&palette, Qt::LeftButton, {}, QPoint(295, 3));
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(palette.ForeTile(), 0);
    // x 287 is still in column 17, so the tooltip names tile 17, whose code is its index plus one.
    EXPECT_EQ(palette.ToolTipAt(QPoint(287, 3)), "Tile 17 (code 18)");
    EXPECT_EQ(palette.ToolTipAt(QPoint(295, 3)), QString());
    EXPECT_EQ(palette.ToolTipAt(QPoint(295, 8 * 16 + 3)), QString());
}

TEST(TileSetPalette, FirstPlacementFitsWholeTilesOverTheViewsBottomLeft) {
    struct Case {
        int viewWidth;
        QSize client;
    };
    // The width is the whole 16-pixel tiles that fit the view, up to the set's 19 columns. 200
    // gives 12 * 16 = 192, 305 gives 304, and 95 gives 5 * 16 = 80, the smallest width. All 10
    // rows fit in the 500-high view.
    const std::vector<Case> cases = {{200, {192, 160}},
                                     {304, {304, 160}},
                                     {305, {304, 160}},
                                     {1000, {304, 160}},
                                     {95, {80, 160}}}; // 80: smallest
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewWidth);
        const int viewKey = 0;
        const QRect view(40, 60, c.viewWidth, 500);
        TileSetPaletteWnd palette(nullptr);
        palette.SetupForView(0, 1, TileSet(), &viewKey, view);
        EXPECT_EQ(palette.size(), c.client);
        // The left edge and the bottom edge match the view's, which places the palette over the
        // view's bottom left corner.
        EXPECT_EQ(palette.geometry().left(), view.left());
        EXPECT_EQ(palette.geometry().bottom(), view.bottom());
        EXPECT_TRUE(palette.isHidden()); // the main frame shows it
    }
}

TEST_F(TilePaletteFixture, TheWheelScrollsWhatDoesNotFitAndKeysNever) {
    // 6 x 6 tiles beside both scroll bars.
    const QSize size(96 + BarExtent(palette), 96 + BarExtent(palette));
    palette.resize(size);
    // qWaitFor gives the window system time to apply the resize before anything is grabbed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return palette.size() == size; }));
    // The last row and column were in view and stay there.
    EXPECT_EQ(Grab(palette).pixel(3, 3), TilePixel(4 * 19 + 13, 3, 3));

    // The keys are the map view's: the palette never scrolls with them.
    QTest::keyClick(&palette, Qt::Key_PageUp);
    QTest::keyClick(&palette, Qt::Key_Left);
    EXPECT_EQ(Grab(palette).pixel(3, 3), TilePixel(4 * 19 + 13, 3, 3));

    // Sends a wheel event at (20, 20) whose delta is in eighths of a degree, 120 for each notch.
    const auto turn = [this](QPoint delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(QPointF(20, 20), palette.mapToGlobal(QPointF(20, 20)), {}, delta,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&palette, &wheel);
    };
    turn({0, 480}, Qt::NoModifier);    // four notches up: the first row
    turn({0, 120}, Qt::ShiftModifier); // one notch sideways: a column back
    // Shrinking first showed row 10 - 6 = 4 and column 19 - 6 = 13. Four notches up reach row 0,
    // and the Shift notch moves to column 12, so tile 12 is at (3, 3).
    EXPECT_EQ(Grab(palette).pixel(3, 3), TilePixel(12, 3, 3));
    turn({0, -240}, Qt::NoModifier); // two notches down
    // Two notches down give row 2 while the column stays at 12.
    EXPECT_EQ(Grab(palette).pixel(3, 3), TilePixel(2 * 19 + 12, 3, 3));
}

TEST_F(TilePaletteFixture, TheToolTipNamesTheTileUnderThePointerAlsoWhenScrolled) {
    struct Case {
        QSize size;
        QPoint at;
        QString text;
    };
    // 169 % 19 = 17 and 169 / 19 = 8, so the third case points 3 pixels into tile 169. At 6 x 6,
    // (95, 95) is column 13 + 5 and row 4 + 5, which is tile 189.
    const std::vector<Case> cases = {
        {{304, 160}, {8, 8}, "Tile 0 (code 1)"},
        {{304, 160}, {18 * 16, 9 * 16 + 15}, "Tile 189 (code 190)"},
        {{304, 160}, {169 % 19 * 16 + 3, 169 / 19 * 16}, "Tile 169 (code 170): the flag"},
        // 6 x 6 tiles: the last rows and columns are in view, from tile 4 * 19 + 13.
        {{96, 96}, {3, 3}, "Tile 89 (code 90)"},
        {{96, 96}, {95, 95}, "Tile 189 (code 190)"},
        {{96, 96}, {97, 40}, ""}, // on the vertical scroll bar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The scroll bars come on top of the tiles' room when not all tiles fit.
        const int bars = c.size == QSize(304, 160) ? 0 : BarExtent(palette);
        const QSize size = c.size + QSize(bars, bars);
        palette.resize(size);
        EXPECT_TRUE(QTest::qWaitFor([&] { return palette.size() == size; }));
        EXPECT_EQ(palette.ToolTipAt(c.at), c.text);
    }
    // The window shows it for the tile under the pointer.
    QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), palette.mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(&palette, &help);
    EXPECT_EQ(QToolTip::text(), "Tile 89 (code 90)");
    // Hiding the tooltip keeps its text from reaching later tests.
    QToolTip::hideText();
}

TEST_F(TilePaletteFixture, ScrollBarsShowWhatDoesNotFitAndScrollIt) {
    const auto bars = palette.findChildren<QScrollBar*>();
    ASSERT_EQ(bars.size(), 2);
    // The bars are told apart by orientation, not by their order among the children.
    QScrollBar* vertical = bars[0]->orientation() == Qt::Vertical ? bars[0] : bars[1];
    QScrollBar* horizontal = vertical == bars[0] ? bars[1] : bars[0];
    EXPECT_FALSE(vertical->isVisible()); // everything fits
    EXPECT_FALSE(horizontal->isVisible());

    // One column less: the horizontal bar takes room from the rows, so both bars show.
    palette.resize(288, 160);
    EXPECT_TRUE(QTest::qWaitFor([&] { return horizontal->isVisible(); }));
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_EQ(vertical->minimum(), 0);
    // Ranges count the first shown row or column: 10 rows give 0..9, and 19 columns give 0..18.
    EXPECT_EQ(vertical->maximum(), 9);    // rows - 1
    EXPECT_EQ(horizontal->maximum(), 18); // columns - 1

    // The last row and column were in view and stay there; the bars say where the tiles are.
    const int extent = BarExtent(palette);
    // These are the whole tiles that fit beside the other bar. Setting value = count - shown keeps
    // the last row and column in view.
    const int rowsShown = (160 - extent) / 16, colsShown = (288 - extent) / 16;
    EXPECT_EQ(vertical->value(), 10 - rowsShown);
    EXPECT_EQ(horizontal->value(), 19 - colsShown);

    struct Case {
        std::string what;
        QScrollBar* bar;
        QAbstractSlider::SliderAction action;
        int position; // for a dragged thumb
        int firstRow, firstCol;
    };
    // Page up from the bottom goes to row 0, and line steps move by one tile. A thumb set to 9 is
    // held at the last position that still fills the view.
    const std::vector<Case> cases = {
        {"page up", vertical, QAbstractSlider::SliderPageStepSub, 0, 0, 19 - colsShown},
        {"line down", vertical, QAbstractSlider::SliderSingleStepAdd, 0, 1, 19 - colsShown},
        {"line left", horizontal, QAbstractSlider::SliderSingleStepSub, 0, 1, 18 - colsShown},
        {"thumb dragged to column 0", horizontal, QAbstractSlider::SliderMove, 0, 1, 0},
        {"thumb dragged past the end", vertical, QAbstractSlider::SliderMove, 9, 10 - rowsShown, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For SliderMove the position must be set first; triggerAction then makes it the value,
        // and the palette limits it.
        if (c.action == QAbstractSlider::SliderMove)
            c.bar->setSliderPosition(c.position);
        c.bar->triggerAction(c.action);
        EXPECT_EQ(vertical->value(), c.firstRow);
        EXPECT_EQ(horizontal->value(), c.firstCol);
        // (3, 3) belongs to the first shown tile, so this checks that the tiles moved along with
        // the bars.
        EXPECT_EQ(Grab(palette).pixel(3, 3), TilePixel(c.firstRow * 19 + c.firstCol, 3, 3));
    }

    // Keys never do: they are the map view's.
    QTest::keyClick(&palette, Qt::Key_Right);
    // The key leaves the horizontal bar at column 0.
    EXPECT_EQ(horizontal->value(), 0);

    palette.resize(304, 160);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !vertical->isVisible(); }));
    EXPECT_FALSE(horizontal->isVisible());
    // At full size both bars hide again, and the last pixel is once more the tile set's own.
    EXPECT_EQ(Grab(palette).pixel(303, 159), tileSet.pixel(303, 159));
}

TEST_F(TilePaletteFixture, DraggedEdgesKeepWholeTiles) {
    const QRect before = palette.geometry();
    palette.setGeometry(before.adjusted(0, 0, -20, -15)); // right by -20, bottom by -15
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return palette.geometry() == before.adjusted(0, 0, -16, 0); }));
    palette.setGeometry(palette.geometry().adjusted(40, 0, 0, 0)); // the left edge too
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return palette.geometry() == before.adjusted(32, 0, -16, 0); }));
}

struct ObjectsFixture : ::testing::Test {
    CSpclObjWnd objects{nullptr};

    void SetUp() override {
        objects.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&objects));
    }
};

TEST_F(ObjectsFixture, EveryReleaseChoosesTheObjectUnderIt) {
    // Object 500 is chosen before any click.
    EXPECT_EQ(objects.GetSelectedObject(), 500u);
    // The 200 pixels hold four 50-pixel cells. x 0..49 is object 500, 50..99 is 600, 100..149 is
    // 700 and 150..199 is 800.
    ASSERT_EQ(objects.size(), QSize(200, 50));
    struct Case {
        int x;
        unsigned object;
    };
    // The cases cross cell borders in both directions, with 149 and 150 on either side of one
    // border.
    const std::vector<Case> cases = {{120, 700}, {149, 700}, {10, 500},
                                     {150, 800}, {199, 800}, {60, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        QSignalSpy chosen(&objects, &CSpclObjWnd::objectChosen);
        QTest::mouseClick(&objects, Qt::LeftButton, {}, QPoint(c.x, 25));
        ASSERT_EQ(chosen.count(), 1); // also when it was already chosen
        EXPECT_EQ(chosen[0][0].toUInt(), c.object);
        EXPECT_EQ(objects.GetSelectedObject(), c.object);
    }
}

TEST_F(ObjectsFixture, OnlyAReleaseOfTheLeftButtonInsideChooses) {
    QSignalSpy chosen(&objects, &CSpclObjWnd::objectChosen);
    QTest::mousePress(&objects, Qt::LeftButton, {}, QPoint(120, 25));
    // y 80 is below the 50-high window, so this press and its release outside choose nothing.
    QTest::mouseRelease(&objects, Qt::LeftButton, {}, QPoint(120, 80)); // dragged off
    // A click with the right button inside the window chooses nothing either.
    QTest::mouseClick(&objects, Qt::RightButton, {}, QPoint(120, 25));
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(objects.GetSelectedObject(), 500u);
}

TEST_F(ObjectsFixture, TheToolTipGivesEachObjectsIdAndFootprint) {
    const std::vector<std::pair<int, QString>> cases = {
        {10, "Special object 500 (6 x 6)"},
        {60, "Special object 600 (5 x 5)"},
        {149, "Special object 700 (2 x 2)"},
        {199, "Special object 800 (1 x 1)"},
    };
    for (const auto& [x, text] : cases) {
        QHelpEvent help(QEvent::ToolTip, QPoint(x, 25), objects.mapToGlobal(QPoint(x, 25)));
        // Each help event goes straight to the window, which answers by showing the text read back
        // here.
        QApplication::sendEvent(&objects, &help);
        EXPECT_EQ(QToolTip::text(), text) << x;
    }
    // Hiding the tooltip keeps its text from reaching later tests.
    QToolTip::hideText();
}

TEST_F(ObjectsFixture, TheChosenCellHasAWhiteFrame) {
    QTest::mouseClick(&objects, Qt::LeftButton, {}, QPoint(120, 25));
    const QImage shown = Grab(objects);
    // Object 700 covers x 100..149, so these eight points are its corners and the middles of its
    // edges.
    for (QPoint p : {QPoint(100, 0), QPoint(149, 0), QPoint(100, 49), QPoint(149, 49),
                     QPoint(100, 25), QPoint(149, 25), QPoint(125, 0), QPoint(125, 49)})
        EXPECT_EQ(shown.pixel(p), WHITE) << p.x() << ", " << p.y();
}

TEST_F(ObjectsFixture, ItsWidthKeepsWholeObjectsAndItsHeightIsFixed) {
    const QRect before = objects.geometry();
    // Widths round up to whole 50-pixel cells. 200 - 49 = 151 becomes 200 again.
    objects.setGeometry(before.adjusted(0, 0, -49, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return objects.geometry() == before; }));
    objects.setGeometry(before.adjusted(0, 0, -120, 0));
    // 200 - 120 = 80 becomes 100, room for two objects.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return objects.geometry() == before.adjusted(0, 0, -100, 0); }));
    objects.resize(objects.width(), 80);
    // The height stays at 50 whatever is asked.
    EXPECT_EQ(objects.height(), 50);
}

TEST(TileInfo, ShowsBothTilesEnlargedInTheirFrames) {
    TileInfoWnd info(nullptr);
    info.PlaceBesideView(QRect(300, 50, 400, 300));
    // At least 72 wide (its title may need more), the previews across the middle.
    EXPECT_GE(info.width(), 72);
    EXPECT_EQ(info.height(), 134);
    // dx is how far the previews sit to the right of x 10, so the wider title does not shift the
    // positions checked below.
    const int dx = info.ForePreview()->x() - 10;
    // The window sits at the view's top right: its right edge is 300 + 400 - 1 = 699 and its top
    // is the view's 50.
    EXPECT_EQ(info.geometry().right(), 699);
    EXPECT_EQ(info.geometry().top(), 50);
    info.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));

    QImage shown = Grab(info);
    EXPECT_EQ(shown.pixel(dx + 36, 36), YELLOW); // nothing set up yet: only the colours
    EXPECT_EQ(shown.pixel(dx + 36, 96), RED);
    // Outside the frames the window is black.
    EXPECT_EQ(shown.pixel(5, 5), BLACK);

    info.SetupInfo(0, 1, TileSet());
    shown = Grab(info);
    // Every fifth row and third column of the 16 x 16 tiles is sampled. Each pixel becomes a 3 x 3
    // block that starts 12 pixels in. The foreground block is checked along its diagonal, and the
    // background block at y 72 along its other diagonal.
    for (int y = 0; y < 16; y += 5) {
        for (int x = 0; x < 16; x += 3) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(shown.pixel(dx + 12 + 3 * x + k, 12 + 3 * y + k), TilePixel(0, x, y));
                EXPECT_EQ(shown.pixel(dx + 12 + 3 * x + k, 72 + 3 * y + 2 - k), TilePixel(1, x, y));
            }
        }
    }
    // The frames run from 10 to 61 around the enlargement at 12..59, and from 70 to 121 for the
    // background.
    for (QPoint p : {QPoint(10, 10), QPoint(11, 40), QPoint(61, 61), QPoint(60, 12)})
        EXPECT_EQ(shown.pixel(p + QPoint(dx, 0)), YELLOW);
    for (QPoint p : {QPoint(10, 70), QPoint(61, 121), QPoint(40, 120)})
        EXPECT_EQ(shown.pixel(p + QPoint(dx, 0)), RED);

    // With false, only the background preview changes, here to tile 189.
    info.UpdateTile(189, false);
    shown = Grab(info);
    EXPECT_EQ(shown.pixel(dx + 12, 72), TilePixel(189, 0, 0));
    EXPECT_EQ(shown.pixel(dx + 12, 12), TilePixel(0, 0, 0));
}

struct RadarFixture : ::testing::Test {
    std::vector<Cell> cells = std::vector<Cell>(MAP_CELLS, EMPTY_CELL);
    RadarPicture picture;
    const int docKey = 0;
    CRadarWnd radar{nullptr};

    void SetUp() override {
        // At one pixel per cell, this cell shows at pixel (5, 5) while the shown part starts at 0,
        // 0.
        cells[5 * MAP_SIZE + 5] = 169; // the flag
        picture.Build(cells.data());
        radar.PlaceBesideView(QRect(0, 0, 800, 600));
        // The view covers columns 0..40 and rows 0..30.
        radar.ShowDocument(&docKey, &picture, {0, 0, 40, 30});
        radar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&radar));
    }
};

TEST_F(RadarFixture, ShowsThePictureAndTheViewInRed) {
    EXPECT_EQ(radar.size(), QSize(125, 125));
    // The frame, decoration included, ends at the view's corner.
    EXPECT_EQ(radar.frameGeometry().bottomRight(), QPoint(799, 599));
    const QImage shown = Grab(radar);
    // The flag cell is yellow, and the empty cell beside it is black.
    EXPECT_EQ(shown.pixel(5, 5), YELLOW);
    EXPECT_EQ(shown.pixel(6, 5), BLACK);
    EXPECT_EQ(shown.pixel(40, 10), RED); // one pixel right of the view's last column
    EXPECT_EQ(shown.pixel(20, 30), RED);
    EXPECT_EQ(shown.pixel(0, 0), RED);
    // One pixel past the outline the picture is black again.
    EXPECT_EQ(shown.pixel(41, 10), BLACK);
}

TEST_F(RadarFixture, AClickAsksForTheViewThere) {
    QSignalSpy requested(&radar, &CRadarWnd::visibleAreaRequested);
    QTest::mouseClick(&radar, Qt::LeftButton, {}, QPoint(62, 62));
    ASSERT_EQ(requested.count(), 1);
    const QList<QVariant> area = requested[0];
    // The click centres an area of the view's 40 x 30 size at 62, 62: 62 - 20 = 42, 62 - 15 = 47,
    // then 82 and 77.
    EXPECT_EQ(area[0].toInt(), 42);
    EXPECT_EQ(area[1].toInt(), 47);
    EXPECT_EQ(area[2].toInt(), 82);
    EXPECT_EQ(area[3].toInt(), 77);
    // The outline moved with it.
    const QImage shown = Grab(radar);
    // (82, 60) lies on the new outline's right side; (40, 10), on the old outline, is black.
    EXPECT_EQ(shown.pixel(82, 60), RED);
    EXPECT_EQ(shown.pixel(40, 10), BLACK);
}

TEST_F(RadarFixture, ADoubleClickOnlySwitchesTheModeAndNeverMovesTheViewAgain) {
    const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButton button,
                             Qt::MouseButtons held) {
        QMouseEvent event(type, at, radar.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&radar, &event);
    };
    // As Qt delivers a double-click, then a drag with its button still held.
    for (const bool wholeMapBefore : {false, true}) {
        SCOPED_TRACE(wholeMapBefore);
        // The first pass starts in the fixture's normal mode, and the second in the whole-map mode
        // the first pass left.
        ASSERT_EQ(radar.IsWholeMap(), wholeMapBefore);
        const QPoint at(62, 62);
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        // The spy starts after the plain click, so that click's request is not counted; the
        // double-click and the held drag must send none.
        QSignalSpy requested(&radar, &CRadarWnd::visibleAreaRequested);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(radar.IsWholeMap(), !wholeMapBefore);
        send(QEvent::MouseMove, QPoint(90, 90), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(90, 90), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(requested.count(), 0);
    }
    // Once released, a drag in the whole map moves the view again.
    send(QEvent::MouseButtonDblClick, QPoint(62, 62), Qt::LeftButton, Qt::LeftButton);
    // The release ends the double-click's hold, so the next press and drag are handled as usual.
    send(QEvent::MouseButtonRelease, QPoint(62, 62), Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(radar.IsWholeMap());
    send(QEvent::MouseButtonPress, QPoint(30, 30), Qt::LeftButton, Qt::LeftButton);
    QSignalSpy requested(&radar, &CRadarWnd::visibleAreaRequested);
    send(QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(100, 100), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(requested.count(), 1);
}

TEST_F(RadarFixture, ChangedCellsShowAtOnceAndScrollingFollowsTheView) {
    // The cell's magenta shows in the grab that follows at once, with no wait for a frame.
    cells[7 * MAP_SIZE + 9] = 600; // a cell of the 5 x 5 object
    picture.UpdateCell(cells.data(), 9, 7);
    radar.UpdateCells({9, 7, 10, 8});
    EXPECT_EQ(Grab(radar).pixel(9, 7), qRgb(255, 0, 255));

    radar.ScrollViewRows(20, 50); // the view's middle stays above the shown part's middle
    // For rows 20..50 the shown part keeps its top at 0.
    EXPECT_EQ(radar.Viewport().Shown().top, 0);
    QImage shown = Grab(radar);
    EXPECT_EQ(shown.pixel(20, 20), RED);
    EXPECT_EQ(shown.pixel(20, 50), RED);
    EXPECT_EQ(shown.pixel(20, 0), BLACK);

    radar.ScrollViewRows(80, 110); // past it: the shown part moves along
    // With rows 80..110 the shown part starts at row 60, so the outline's rows appear at 80 - 60 =
    // 20 and 110 - 60 = 50.
    EXPECT_EQ(radar.Viewport().Shown().top, 60);
    shown = Grab(radar);
    EXPECT_EQ(shown.pixel(20, 20), RED);
    EXPECT_EQ(shown.pixel(20, 50), RED);
    EXPECT_EQ(shown.pixel(5, 5), BLACK); // the flag scrolled out
}

TEST_F(RadarFixture, ItsClientStaysBetween100And1023) {
    radar.resize(2000, 2000);
    // Both resizes are limited at once, before any event loop runs.
    EXPECT_EQ(radar.size(), QSize(1023, 1023));
    radar.resize(10, 10);
    EXPECT_EQ(radar.size(), QSize(100, 100));
}

TEST(Palettes, TheirCloseBoxesOnlyHide) {
    auto check = [](QWidget& palette, const char* title) {
        SCOPED_TRACE(title);
        EXPECT_EQ(palette.windowTitle(), QString::fromUtf8(title));
        // Each palette is a tool window.
        EXPECT_TRUE(palette.windowFlags().testFlag(Qt::Tool));
        EXPECT_TRUE(palette.isHidden());
        palette.show();
        // close() returns false because the close event is refused, yet the window ends up hidden.
        EXPECT_FALSE(palette.close());
        EXPECT_TRUE(palette.isHidden());
    };
    TileSetPaletteWnd tiles(nullptr);
    CSpclObjWnd objects(nullptr);
    TileInfoWnd info(nullptr);
    CRadarWnd radar(nullptr);
    check(tiles, "Tileset");
    check(objects, "Special Objects");
    check(info, "Tile Info");
    check(radar, "Radar");
}

} // namespace
} // namespace krav
