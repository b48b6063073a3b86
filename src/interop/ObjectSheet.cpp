/*
 * Draws the built-in pictures of the special objects into one transparent strip, one
 * OBJECT_TILE_SIZE square per object in SPECIAL_OBJECTS order, and maps an object's base value to
 * its place in that strip.
 */
#include "ObjectSheet.h"

#include "render/BuiltinObjectPictures.h"

#include <cstddef>

namespace krav {

QImage ObjectSheet() {
    const ObjectPictureSet& set = BuiltinObjectPictures();
    QImage sheet(OBJECT_TILE_SIZE * OBJECT_TILE_COUNT, OBJECT_TILE_SIZE, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    for (int tile = 0; tile < OBJECT_TILE_COUNT; ++tile) {
        const auto& picture = set.pictures[SPECIAL_OBJECTS[static_cast<std::size_t>(tile)].picture];
        for (int y = 0; y < picture.size; ++y) {
            // Each picture starts at its tile's left edge, and pixels outside the picture stay
            // transparent.
            auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y)) + tile * OBJECT_TILE_SIZE;
            for (int x = 0; x < picture.size; ++x)
                line[x] =
                    set.colours[picture.pixels[static_cast<std::size_t>(y) * picture.size + x]];
        }
    }
    return sheet;
}

// A linear search over the table that returns -1 when no object has that base value.
int ObjectSheetIndex(Cell base) {
    for (int tile = 0; tile < OBJECT_TILE_COUNT; ++tile)
        if (ObjectOfSheetTile(tile) == base)
            return tile;
    return -1;
}

} // namespace krav
