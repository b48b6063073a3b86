// What the special objects' table decides, seen in the pixels: each object shows the picture of
// its picture index over its whole footprint at every zoom and way of drawing, and its radar
// colour at the low zooms; nothing of it spills past the footprint.
#include "render/MapRenderer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace krav {
namespace {

constexpr std::uint32_t BLACK = 0xFF000000u;
// One plain colour per picture index, none of them black, grey or a radar colour.
constexpr std::uint32_t PICTURE_COLOURS[] = {0xFF204080u, 0xFF408020u, 0xFF802040u, 0xFF6060F0u};
static_assert(std::size(PICTURE_COLOURS) == SPECIAL_OBJECTS.size());

constexpr std::uint32_t RadarPixel(std::uint8_t index) {
    const RadarColour& c = RadarPicture::COLOURS[index];
    return BLACK | static_cast<std::uint32_t>(c.red) << 16 |
           static_cast<std::uint32_t>(c.green) << 8 | c.blue;
}

// Plain pictures, each its object's side x 16 pixels, in the colour of its picture index.
ObjectPictureSet PlainPictures() {
    ObjectPictureSet set;
    for (const SpecialObject& object : SPECIAL_OBJECTS) {
        auto& picture = set.pictures[static_cast<std::size_t>(object.picture)];
        picture.size = object.side * TILE_SIZE;
        picture.pixels.assign(static_cast<std::size_t>(picture.size) * picture.size,
                              static_cast<std::uint8_t>(10 + object.picture));
        set.colours[static_cast<std::size_t>(10 + object.picture)] =
            PICTURE_COLOURS[object.picture];
    }
    return set;
}

// The object's anchor is view cell (ANCHOR, ANCHOR) of a view VIEW_CELLS cells square.
constexpr int ANCHOR = 2;
constexpr int VIEW_CELLS = 10;
constexpr int ORIGIN = 300; // map cell of the view's top-left

enum class Way { Pictures, ShrunkPictures, RadarColours, FloatingBlock };

struct Zoom {
    double factor;
    int cell;
};
constexpr Zoom ZOOMS[] = {{0.0625, 1}, {0.125, 2}, {0.25, 4}, {0.5, 8}, {1.0, 16}, {2.0, 32}};

class ObjectTable : public ::testing::Test {
protected:
    ObjectTable() : cells(MAP_CELLS, EMPTY_CELL), pictures(PlainPictures()) {}

    // The object's cells as a block, row by row.
    static std::vector<Cell> Footprint(const SpecialObject& object) {
        std::vector<Cell> block;
        for (int offset = 0; offset < object.CellCount(); ++offset)
            block.push_back(object.base + static_cast<Cell>(offset));
        return block;
    }

    // The view drawn with the object placed in it, or the object alone as a floating block.
    std::vector<std::uint32_t> Draw(const SpecialObject& object, const Zoom& zoom, Way way) {
        const std::vector<Cell> block = Footprint(object);
        std::fill(cells.begin(), cells.end(), EMPTY_CELL);
        for (int row = 0; row < object.side; ++row)
            for (int col = 0; col < object.side; ++col)
                cells[static_cast<std::size_t>(ORIGIN + ANCHOR + row) * MAP_SIZE + ORIGIN + ANCHOR +
                      col] = block[static_cast<std::size_t>(row * object.side + col)];
        radar.Build(cells.data());
        const int size = VIEW_CELLS * zoom.cell;
        const ViewGeometry view =
            ViewGeometry::OfArea(size, size, zoom.factor, zoom.cell,
                                 {ORIGIN, ORIGIN, ORIGIN + VIEW_CELLS, ORIGIN + VIEW_CELLS}, true);
        const RenderSource source{cells.data(), &tiles, &radar, &pictures,
                                  way == Way::ShrunkPictures};
        std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * size, BLACK);
        MapRenderer renderer;
        if (way == Way::FloatingBlock)
            renderer.RenderBlock(source, view, block.data(), object.side, object.side,
                                 {ANCHOR * zoom.cell, ANCHOR * zoom.cell}, view.ClientRect(),
                                 out.data(), size);
        else
            renderer.Render(source, view, view.ClientRect(), out.data(), size);
        return out;
    }

    std::vector<Cell> cells;
    TileSetBitmap tiles;
    ObjectPictureSet pictures;
    RadarPicture radar;
};

TEST_F(ObjectTable, EachObjectShowsItsPictureOrRadarColourOverItsFootprintOnly) {
    for (const SpecialObject& object : SPECIAL_OBJECTS) {
        for (const Zoom& zoom : ZOOMS) {
            const bool low = zoom.factor <= LOW_ZOOM_LIMIT;
            for (const Way way :
                 {Way::Pictures, Way::ShrunkPictures, Way::RadarColours, Way::FloatingBlock}) {
                // Pictures and blocks at the high zooms, shrunk pictures and radar colours at
                // the low ones.
                if (low != (way == Way::ShrunkPictures || way == Way::RadarColours))
                    continue;
                SCOPED_TRACE(::testing::Message()
                             << "object " << object.base << ", cell " << zoom.cell
                             << " pixels, way " << static_cast<int>(way));
                const std::uint32_t expected = way == Way::RadarColours
                                                   ? RadarPixel(object.radarColour)
                                                   : PICTURE_COLOURS[object.picture];
                const std::vector<std::uint32_t> pixels = Draw(object, zoom, way);
                const int size = VIEW_CELLS * zoom.cell;
                const int first = ANCHOR * zoom.cell;
                const int end = (ANCHOR + object.side) * zoom.cell;
                int wrong = 0, spilled = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) {
                        const bool inside = x >= first && x < end && y >= first && y < end;
                        const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * size + x];
                        wrong += inside && pixel != expected;
                        spilled += !inside && pixel == expected;
                    }
                EXPECT_EQ(wrong, 0) << "footprint pixels not in the object's colour";
                EXPECT_EQ(spilled, 0) << "pixels past the footprint in the object's colour";
            }
        }
    }
}

TEST_F(ObjectTable, TheRadarKnowsEveryCellOfAnObjectByItsColourAndNothingNextToIt) {
    for (const SpecialObject& object : SPECIAL_OBJECTS) {
        SCOPED_TRACE(::testing::Message() << "object " << object.base);
        for (int offset = 0; offset < object.CellCount(); ++offset)
            EXPECT_EQ(RadarColourIndex(object.base + static_cast<Cell>(offset)), object.radarColour)
                << "offset " << offset;
        // The values just past the object hold no object (or another one).
        const Cell past = object.base + static_cast<Cell>(object.CellCount());
        if (!SpecialObjectHolding(past))
            EXPECT_EQ(RadarColourIndex(past), RADAR_BLACK);
    }
}

} // namespace
} // namespace krav
