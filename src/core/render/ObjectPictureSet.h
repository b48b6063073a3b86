#pragma once

#include "document/TileCodes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace krav {

// The pictures of the special objects, 16 pixels per footprint cell, as colour indices into a
// 256-entry table, each at its object's picture index (see SPECIAL_OBJECTS).
struct ObjectPictureSet {
    struct Picture {
        int size = 0;                     // width and height in pixels
        std::vector<std::uint8_t> pixels; // size x size colour indices, top row first
    };
    std::array<Picture, SPECIAL_OBJECTS.size()> pictures;
    std::array<std::uint32_t, 256> colours{}; // 0xFFRRGGBB
};

// Picture index of an object's base value (500, 600, 700, 800), or -1.
inline constexpr int ObjectPictureIndex(Cell base) {
    const std::optional<SpecialObject> object = SpecialObjectOf(base);
    return object ? object->picture : -1;
}

// The picture of the 1 x 1 object, which is drawn cell by cell, not whole from its anchor.
inline constexpr int OBJECT_1X1_PICTURE = ObjectPictureIndex(OBJECT_1X1);

} // namespace krav
