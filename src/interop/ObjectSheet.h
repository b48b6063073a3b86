#pragma once

#include "document/TileCodes.h"

#include <QImage>
#include <cstddef>

namespace krav {

// The special objects as one row of tiles for a Tiled tile set: one 96 x 96 tile per object,
// in the order of their table, the picture in its top-left corner, the rest transparent.
inline constexpr int OBJECT_TILE_SIZE = 96;
inline constexpr int OBJECT_TILE_COUNT = static_cast<int>(SPECIAL_OBJECTS.size());

QImage ObjectSheet();

// Tile index in the sheet of the object whose base value is given, or -1.
int ObjectSheetIndex(Cell base);

// Base value of the object a tile of the sheet (0 .. OBJECT_TILE_COUNT - 1) shows.
inline Cell ObjectOfSheetTile(int tile) {
    return SPECIAL_OBJECTS[static_cast<std::size_t>(tile)].base;
}

} // namespace krav
