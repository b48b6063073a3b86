#pragma once

#include <cstdint>

namespace krav {

// Colour indices of the radar picture, by kind of cell (the colours themselves are
// RadarPicture::COLOURS). The special objects' colours are in their table (TileCodes.h).
inline constexpr std::uint8_t RADAR_BLACK = 0;   // empty cells
inline constexpr std::uint8_t RADAR_GREY = 1;    // plain tiles, small objects
inline constexpr std::uint8_t RADAR_BLUE = 2;    // tile codes 162..169
inline constexpr std::uint8_t RADAR_GREEN = 3;   // tile code 171
inline constexpr std::uint8_t RADAR_RED = 4;     // the largest object
inline constexpr std::uint8_t RADAR_YELLOW = 5;  // flag
inline constexpr std::uint8_t RADAR_WHITE = 6;   // kept cells (codes of no tile or object)
inline constexpr std::uint8_t RADAR_CYAN = 7;    // tile codes 176..190
inline constexpr std::uint8_t RADAR_MAGENTA = 8; // the 5 x 5 object
inline constexpr std::uint8_t RADAR_PURPLE = 9;  // unused

} // namespace krav
