/*
 * Makes and reads a tile set's BMP headers: it builds both headers for the fixed picture size,
 * reads bfSize and bfOffBits back, and turns colour entries into RGB.
 */
#include "document/TileSetBitmap.h"

#include "document/LittleEndian.h"

#include <algorithm>

namespace krav {

void TileSetBitmap::MakeHeaders(bool countsPixels) {
    std::array<std::uint8_t, BMP_HEADERS_SIZE> headers{};
    WriteBmpHeaders({.width = TILESET_WIDTH,
                     .height = TILESET_HEIGHT,
                     .topDown = topDown,
                     .countsPixels = countsPixels},
                    headers);
    // WriteBmpHeaders fills both headers back to back, with the file header first.
    std::copy_n(headers.begin(), BMP_FILE_HEADER_SIZE, fileHeader.begin());
    std::copy_n(headers.begin() + BMP_FILE_HEADER_SIZE, BMP_INFO_HEADER_SIZE, infoHeader.begin());
}

std::uint32_t TileSetBitmap::FileSize() const {
    return ReadU32(fileHeader.data() + 2);
}

std::uint32_t TileSetBitmap::PixelOffset() const {
    return ReadU32(fileHeader.data() + 10);
}

std::uint32_t TileSetBitmap::ColourRgb(int index) const {
    // Each entry is blue, green, red, reserved, so index 3 starts at byte 12.
    const std::uint8_t* entry = colourTable.data() + index * 4;
    return static_cast<std::uint32_t>(entry[2]) << 16 | static_cast<std::uint32_t>(entry[1]) << 8 |
           entry[0];
}

} // namespace krav
