// The map view's pictures at every zoom: tiles, objects drawn whole from their anchors, the
// grid under the tiles, the white edge past the map, the radar picture at the low zooms, and
// floating blocks.
#include "core/render/MapRenderFixture.h"
#include "render/MapRenderer.h"
#include "simd/WideStores.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace krav {
namespace {

using namespace render_test;

using test::ExpectMatchesGolden;

TEST_F(MapRender, MatchesTheGoldenPictureAtEachZoom) {
    for (const Zoom& zoom : ZOOMS) {
        SCOPED_TRACE(zoom.name);
        const ViewGeometry view = View(zoom);
        ExpectMatchesGolden(std::string("map_view_") + zoom.name,
                            {view.ClientWidth(), view.ClientHeight(), DrawClient(view)});
    }
}

// Where the processor has wider stores, cells are copied with them: the same pixels as with
// the 16-byte stores, at every zoom, with detailed tiles or without.
TEST_F(MapRender, WideAndNarrowStoresDrawTheSamePixels) {
    if (!simd::WideStoresAvailable())
        GTEST_SKIP() << "this processor has no wider stores";
    struct NarrowStores {
        NarrowStores() { simd::AllowWideStores(false); }
        ~NarrowStores() { simd::AllowWideStores(true); }
    };
    for (const Zoom& zoom : ZOOMS)
        for (const bool detailed : {false, true}) {
            SCOPED_TRACE(std::string(zoom.name) + (detailed ? ", detailed tiles" : ""));
            const ViewGeometry view = View(zoom);
            RenderSource source = Source();
            source.detailedTiles = detailed;
            const auto draw = [&] {
                std::vector<std::uint32_t> out(
                    static_cast<std::size_t>(view.ClientWidth()) * view.ClientHeight(), 0);
                MapRenderer renderer;
                renderer.Render(source, view, view.ClientRect(), out.data(), view.ClientWidth());
                return out;
            };
            const auto wide = draw();
            const NarrowStores narrow;
            EXPECT_EQ(draw(), wide);
        }
}

std::vector<std::uint32_t> Crop(const std::vector<std::uint32_t>& pixels, int width,
                                const Rect& r) {
    std::vector<std::uint32_t> part;
    for (int y = r.top; y < r.bottom; ++y)
        part.insert(part.end(), pixels.begin() + y * width + r.left,
                    pixels.begin() + y * width + r.right);
    return part;
}

// A repaint of part of the window must show what a paint of the whole window shows there.
TEST_F(MapRender, ClipsShowTheirPartOfTheWholePicture) {
    for (const Zoom& zoom : ZOOMS) {
        SCOPED_TRACE(zoom.name);
        const ViewGeometry view = View(zoom);
        const int w = view.ClientWidth();
        const int h = view.ClientHeight();
        const auto whole = DrawClient(view);
        const Rect clips[] = {{0, 0, 1, 1},
                              {w / 3, h / 4, w * 2 / 3 + 1, h - 1},
                              {0, h / 2, w, h / 2 + 1},
                              {w - 3, h - 5, w, h},
                              {1, 1, w / 2, h / 3},
                              // Past the map's edge by a cell and more: nothing but black.
                              {w - view.CellWidth(), 0, w, h},
                              {0, h - view.CellHeight(), w, h}};
        MapRenderer renderer;
        for (const Rect& clip : clips) {
            SCOPED_TRACE(::testing::Message() << "clip " << clip.left << ", " << clip.top << ", "
                                              << clip.right << ", " << clip.bottom);
            EXPECT_EQ(Draw(renderer, view, clip), Crop(whole, w, clip));
        }
    }
}

TEST_F(MapRender, ReusedRendererDrawsAsAFreshOne) {
    MapRenderer reused;
    for (const int z : {4, 5, 3, 0, 4}) {
        SCOPED_TRACE(ZOOMS[z].name);
        const ViewGeometry view = View(ZOOMS[z]);
        EXPECT_EQ(Draw(reused, view, view.ClientRect()), DrawClient(view));
    }
    // A new tile set for the level, in the same place.
    for (int i = 0; i < TILE_COUNT; ++i)
        tiles.colourTable[i * 4] ^= 0xFF;
    reused.ForgetTiles();
    const ViewGeometry view = View(ZOOMS[4]);
    EXPECT_EQ(Draw(reused, view, view.ClientRect()), DrawClient(view));
}

TEST_F(MapRender, ObjectAnchoredFarAboveTheClipIsStillDrawnWhole) {
    // Only the 6 x 6 object's last row is in the view: its picture's bottom frame shows there.
    const ViewGeometry base = View(ZOOMS[4]);
    const ViewGeometry view =
        ViewGeometry::OfArea(base.ClientWidth(), base.ClientHeight(), base.Zoom(), base.CellWidth(),
                             {ORIGIN_COL, ORIGIN_ROW + 3, MAP_SIZE, MAP_SIZE}, base.IsGridShown());
    const auto pixels = DrawClient(view);
    const int c = view.CellWidth();
    EXPECT_EQ(pixels[(c - 1) * view.ClientWidth() + c], OBJECT_FRAME[0]);
    EXPECT_EQ(pixels[(c - 3) * view.ClientWidth() + c], OBJECT_FILL[0]);
}

// Floating blocks.
class BlockRender : public MapRender {
protected:
    // 4 x 3 cells: a whole 2 x 2 object, tiles, a flag, the 1 x 1 object and empty cells.
    static constexpr int COLUMNS = 4;
    static constexpr int ROWS = 3;
    const std::vector<Cell> block = {
        3, EMPTY_CELL,     OBJECT_1X1,     20,        OBJECT_2X2, OBJECT_2X2 + 1, EMPTY_CELL,
        5, OBJECT_2X2 + 2, OBJECT_2X2 + 3, FLAG_CELL, EMPTY_CELL};
    static constexpr std::uint32_t UNTOUCHED = 0xFF123456u;

    // The view with the block's cells at its origin and no grid.
    ViewGeometry PutBlockAtOrigin(const Zoom& zoom) {
        const ViewGeometry view = ViewGeometry::OfArea(
            CLIENT_COLS * zoom.cell, CLIENT_ROWS * zoom.cell, zoom.factor, zoom.cell,
            {100, 100, 100 + CLIENT_COLS, 100 + CLIENT_COLS}, false);
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLUMNS; ++c)
                cells[(100 + r) * MAP_SIZE + 100 + c] = block[r * COLUMNS + c];
        return view;
    }

    std::vector<std::uint32_t> DrawBlock(MapRenderer& renderer, const ViewGeometry& view, Point at,
                                         const Rect& clip, std::uint32_t background) {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(clip.Width()) * clip.Height(),
                                       background);
        renderer.RenderBlock(Source(), view, block.data(), COLUMNS, ROWS, at, clip, out.data(),
                             clip.Width());
        return out;
    }
};

TEST_F(BlockRender, DrawsItsCellsAsTheViewDrawsThem) {
    for (const Zoom& zoom : ZOOMS) {
        const ViewGeometry view = PutBlockAtOrigin(zoom);
        if (view.IsLowZoom())
            continue;
        SCOPED_TRACE(zoom.name);
        const int c = zoom.cell;
        const Rect blockRect{0, 0, COLUMNS * c, ROWS * c};
        const auto map = DrawClient(view);
        MapRenderer renderer;
        EXPECT_EQ(DrawBlock(renderer, view, {0, 0}, blockRect, BLACK),
                  Crop(map, view.ClientWidth(), blockRect));
        // Cut by a clip that leaves out the 2 x 2 object's anchor row.
        const Rect lower{1, 2 * c, COLUMNS * c - 1, ROWS * c};
        EXPECT_EQ(DrawBlock(renderer, view, {0, 0}, lower, BLACK),
                  Crop(map, view.ClientWidth(), lower));
    }
}

TEST_F(BlockRender, PlaceOnScreenOnlyMovesThePicture) {
    for (const Zoom& zoom : ZOOMS) {
        SCOPED_TRACE(zoom.name);
        const ViewGeometry view = PutBlockAtOrigin(zoom);
        MapRenderer renderer;
        const Rect clip{0, 0, 5 * zoom.cell, 4 * zoom.cell};
        for (const Point at : {Point{1, 1}, Point{-5, -7}, Point{zoom.cell + 3, -zoom.cell}}) {
            SCOPED_TRACE(::testing::Message() << "at " << at.x << ", " << at.y);
            EXPECT_EQ(DrawBlock(renderer, view, at, clip, UNTOUCHED),
                      DrawBlock(renderer, view, {0, 0}, clip.Offset(-at.x, -at.y), UNTOUCHED));
        }
    }
}

TEST_F(BlockRender, EmptyCellsLeaveThePixelsAndLowZoomsShowGreyBlocks) {
    for (const Zoom& zoom : ZOOMS) {
        SCOPED_TRACE(zoom.name);
        const ViewGeometry view = PutBlockAtOrigin(zoom);
        const int c = zoom.cell;
        const Rect clip{0, 0, COLUMNS * c + 2, ROWS * c + 2};
        MapRenderer renderer;
        const auto pixels = DrawBlock(renderer, view, {1, 1}, clip, UNTOUCHED);
        for (int r = 0; r < ROWS; ++r)
            for (int col = 0; col < COLUMNS; ++col) {
                const Cell v = block[r * COLUMNS + col];
                const auto cellPixel = [&](int dx, int dy) {
                    return pixels[(1 + r * c + dy) * clip.Width() + 1 + col * c + dx];
                };
                if (v == EMPTY_CELL) {
                    EXPECT_EQ(cellPixel(c / 2, c / 2), UNTOUCHED) << "cell " << col << ", " << r;
                } else if (view.IsLowZoom()) {
                    EXPECT_EQ(cellPixel(0, 0), PLACEHOLDER_GREY) << "cell " << col << ", " << r;
                    EXPECT_EQ(cellPixel(c - 1, c - 1), PLACEHOLDER_GREY)
                        << "cell " << col << ", " << r;
                }
            }
        EXPECT_EQ(pixels[0], UNTOUCHED) << "outside the block";
    }
}

} // namespace
} // namespace krav
