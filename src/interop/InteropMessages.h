/*
 * Builds user-facing texts by joining fixed wording with the values given: functions where a value
 * goes in, constants where none does. Numbers go through std::to_string, so they come out in plain
 * decimal without grouping. Strings the caller passes, such as quoted places, cell names and
 * object names, go in unchanged. CellName, ObjectId and PlacedObjectName make the pieces that
 * other texts take as cell and object. No function checks its arguments.
 */
#pragma once

// Every text the interop layer shows to the user: why a level's text, a Tiled map or a
// picture cannot be read, and the notes on what was made of them instead. Most follow a
// file's name ("a.tmx: has no tile layer"), so they begin in lower case.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace krav::interop_messages {

// "column 3, row 7".
inline std::string CellName(int col, int row) {
    // CellName(3, 7) gives "column 3, row 7"; a negative value keeps its minus sign.
    return "column " + std::to_string(col) + ", row " + std::to_string(row);
}

// A level's text read back (undump); quoted is the place in the text, already in quotes.
inline std::string ExpectedValue(const std::string& quoted) {
    // quoted goes in as given: no quotes are added here.
    return "expected a cell's value at " + quoted;
}
inline std::string NotAnUnknownCode(int value) {
    // NotAnUnknownCode(300) gives "?300: ..." followed by the fixed range 0..255.
    return "?" + std::to_string(value) +
           ": \"?CODE\" is for a code of no tile and no object (0..255)";
}
inline std::string UnknownCodeNotKept(int value) {
    // value appears twice, once after the "?" and once as the code.
    return "?" + std::to_string(value) + " is a cell of code " + std::to_string(value) +
           ", no tile and no object; undump writes such cells with --keep-unknown";
}
inline std::string NoCellValue(int value) {
    // The valid values are fixed wording and are not taken from the arguments.
    return std::to_string(value) +
           " is no cell's value: a tile is 1..190, an object 500, 600, 700 or 800, a code of "
           "neither ?CODE";
}
inline constexpr const char* EXPECTED_ROW = "expected \"row ROW: \" and the row's runs";
inline std::string RowPastMap(int row) {
    // The bound 0..1023 is wording only; row is printed as given.
    return "row " + std::to_string(row) + " is past the map's rows (0..1023)";
}
inline std::string RowOutOfOrder(int row, int lastRow) {
    // RowOutOfOrder(5, 9) gives "row 5 comes after row 9; ...".
    return "row " + std::to_string(row) + " comes after row " + std::to_string(lastRow) +
           "; rows go top to bottom, each once";
}
inline std::string ExpectedRun(const std::string& quoted) {
    return "expected a run \"COL:VALUE\" or \"COL:VALUE xCOUNT\" at " + quoted;
}
inline std::string ExpectedCount(const std::string& quoted) {
    return "expected a count of 1 or more after \" x\" in " + quoted;
}
inline std::string RunsOverlap(int column) {
    // column is where the run being read starts.
    return "column " + std::to_string(column) +
           " is left of where the run before it ends; runs go left to right without overlapping";
}
inline std::string RunPastMap(int column) {
    return "the run at column " + std::to_string(column) + " goes past the map's columns (0..1023)";
}
inline std::string ExpectedNextRun(const std::string& quoted) {
    return "expected \", \" and another run, or the line's end, at " + quoted;
}
inline std::string BadTileSetLine(const std::string& quoted) {
    // quoted follows "not "; the count of 64 hex digits is wording only.
    return "a level's text begins with \"tileset: built-in\", \"tileset: embedded\" or "
           "\"tileset: embedded sha256 HEX\" (64 lower-case hex digits), not " +
           quoted;
}
// Starts with a verb so that it can follow a file's name.
inline constexpr const char* EMPTY_TEXT =
    "is empty; a level's text begins with its \"tileset:\" line";
inline constexpr const char* TEXT_CUT_SHORT = "the line has no end: the text seems cut short";
inline std::string NotALine(const std::string& quoted) {
    return "not a line of a level's text: " + quoted;
}
inline std::string HeaderOutOfOrder(std::string_view key) {
    // key leads the text, and the order of header lines is fixed wording.
    return std::string(key) +
           ": the header's lines come before the rows, in the order tileset, records, tiles, "
           "flag-cells, objects, unknown, each once";
}
inline std::string HeaderDisagrees(std::string_view key, const std::string& given,
                                   const std::string& held) {
    // HeaderDisagrees("tiles", "12", "10") gives "tiles: 12, but the rows hold 10".
    return std::string(key) + ": " + given + ", but the rows hold " + held;
}

// Reading a Tiled map: its shape and its tile layer.
inline std::string NotOrthogonal(const std::string& orientation) {
    return "is an " + orientation + " map; a level is orthogonal";
}
inline constexpr const char* INFINITE_MAP = "is an infinite map; a level is 1024 x 1024 cells";
inline std::string WrongMapSize(int width, int height) {
    // WrongMapSize(512, 512) gives "is 512 x 512 cells; a level is 1024 x 1024".
    return "is " + std::to_string(width) + " x " + std::to_string(height) +
           " cells; a level is 1024 x 1024";
}
inline std::string WrongTileSize(int width, int height) {
    return "has tiles of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels; a level's are 16 x 16";
}
inline std::string NotATiledMap(const std::string& firstElement) {
    // The angle brackets are added here, so firstElement is the bare element name.
    return "is not a Tiled map: it starts with <" + firstElement + ">";
}
inline std::string UnreadableMap(const std::string& error, long long line) {
    // line is printed in parentheses after the error.
    return "is not a readable Tiled map: " + error + " (line " + std::to_string(line) + ")";
}
inline constexpr const char* NO_MAP_ELEMENT = "is not a Tiled map: it has no <map>";
inline std::string InTileLayer(const std::string& layer, const std::string& error) {
    // error follows the layer's quoted name, e.g. a WrongCellCount text, which begins with "its".
    return "tile layer \"" + layer + "\": " + error;
}
inline std::string TileLayerWithoutData(const std::string& layer) {
    return "tile layer \"" + layer + "\" has no data";
}
// The tile layer's data, after the layer's name.
inline std::string WrongCellCount(std::size_t got, std::size_t cells) {
    // WrongCellCount(1000, 1048576) gives "its data holds 1000 cells; a level has 1048576".
    return "its data holds " + std::to_string(got) + " cells; a level has " + std::to_string(cells);
}
// 4294967295 is the largest 32-bit unsigned value.
inline constexpr const char* CSV_NUMBER_TOO_LARGE = "its CSV data holds a number past 4294967295";
inline constexpr const char* CSV_EMPTY_VALUE = "its CSV data has an empty value";
inline std::string CsvStrayCharacter(char c) {
    // Starting with a std::string lets + append c as a single character.
    return std::string("its CSV data holds '") + c + "'";
}
inline constexpr const char* BAD_BASE64 = "its Base64 data is not valid Base64";
inline std::string DamagedCompressedData(const std::string& compression) {
    return "its " + compression + " data is damaged or too long";
}
inline std::string UnknownCompression(const std::string& compression) {
    // compression is followed directly by "-compressed".
    return "its data is " + compression +
           "-compressed; save the map with CSV, Base64, zlib or gzip layer data";
}
inline std::string UnknownEncoding(const std::string& encoding) {
    return "its data encoding \"" + encoding + "\" is not CSV or Base64";
}

// Making a level of a Tiled map.
inline std::string CannotOpenMap(const std::string& reason) {
    return "cannot be opened: " + reason;
}
inline std::string ExternalTileSet(const std::string& name, const std::string& source) {
    return "its tile set \"" + name + "\" is in " + source + "; embed it in the map";
}
inline constexpr const char* NO_TILE_LAYER = "has no tile layer";
inline std::string TileFlipped(const std::string& cell) {
    // cell is expected in CellName's form.
    return "the tile at " + cell + " is flipped or rotated; a level's tiles cannot be";
}
inline std::string TilePastTileSet(const std::string& cell, std::uint32_t gid) {
    // gid is printed as an unsigned decimal.
    return "the tile at " + cell + " has gid " + std::to_string(gid) +
           ", past the 190 tiles of a level";
}
// object is "object ID".
inline std::string ObjectId(int id) {
    // ObjectId(4) gives "object 4", the object argument taken by the texts below.
    return "object " + std::to_string(id);
}
inline std::string ObjectFlipped(const std::string& object) {
    return object + " is flipped; special objects cannot be";
}
inline std::string UnknownObjectKind(const std::string& object, const std::string& kind) {
    // kind is a string here, so it is printed exactly as given.
    return object + " has kind " + kind + "; a special object is 500, 600, 700 or 800";
}
inline std::string KindAndPictureDisagree(const std::string& object, int kind, int pictureKind) {
    // Unlike UnknownObjectKind, both kinds here are numbers.
    return object + " has kind " + std::to_string(kind) + " but shows the picture of " +
           std::to_string(pictureKind);
}
inline std::string NoSpecialObject(const std::string& object) {
    return object + " is no special object: it has no kind and no special object's picture";
}
inline std::string ObjectRotated(const std::string& object) {
    return object + " is rotated; special objects cannot be";
}
inline std::string ObjectOutsideMap(const std::string& object, const std::string& cell) {
    return object + " lies outside the map, at " + cell;
}
inline std::string ObjectPastEdge(const std::string& object, const std::string& cell,
                                  const std::string& edgeCell, int side) {
    // side is printed twice, as "side x side" cells.
    return object + " at " + cell + " reaches past the map's edge at " + edgeCell + "; its " +
           std::to_string(side) + " x " + std::to_string(side) + " cells must lie inside";
}
// A placed object: "object 4 (2 x 2 at column 3, row 7)".
inline std::string PlacedObjectName(int id, int side, const std::string& cell) {
    // Built once and used for both sides. PlacedObjectName(4, 2, CellName(3, 7)) gives "object 4
    // (2 x 2 at column 3, row 7)".
    const std::string sideText = std::to_string(side);
    return "object " + std::to_string(id) + " (" + sideText + " x " + sideText + " at " + cell +
           ")";
}
inline std::string ObjectsOverlap(const std::string& object, const std::string& owner,
                                  const std::string& cell) {
    return object + " overlaps " + owner + " at " + cell + "; special objects cannot overlap";
}
inline std::string TileUnderObject(const std::string& cell, const std::string& object) {
    return "the tile at " + cell + " lies under " + object +
           "; a special object's cells hold no tile";
}
inline std::string TooManyFlags(const std::string& cell, int seen, int flags, int limit) {
    // TooManyFlags(cell, 9, 12, 8) gives "the flag at ... is flag 9 of 12; a level holds at most
    // 8".
    return "the flag at " + cell + " is flag " + std::to_string(seen) + " of " +
           std::to_string(flags) + "; a level holds at most " + std::to_string(limit);
}
inline constexpr const char* TILE_SET_WITHOUT_PICTURE =
    "its tile set has no picture; the level gets the built-in tile set";
inline std::string TileSetPictureRefused(const std::string& picture, const std::string& note) {
    // picture and note are joined by a single space.
    return picture + " " + note + "; the level gets the built-in tile set";
}
inline std::string UnreadableLevelMade(const std::string& reason) {
    return "makes a level that cannot be read: " + reason;
}

// Writing a Tiled map.
inline constexpr const char* CANNOT_BE_WRITTEN = "cannot be written";
inline std::string KeptCellsInTiledMap(std::size_t cells, const std::string& codes) {
    // one picks the singular forms in two places; every count other than 1, including 0, takes the
    // plural.
    const bool one = cells == 1;
    // For 1 cell: "1 kept cell (...) ... cannot hold it"; for 3: "3 kept cells ... cannot hold
    // them".
    return "the level holds " + std::to_string(cells) + " kept cell" + (one ? "" : "s") + " (" +
           codes + ", no tile and no object): a Tiled map cannot hold " + (one ? "it" : "them") +
           ", so nothing was written";
}

// A picture given as a tile set, after its name.
inline constexpr const char* NOT_A_PICTURE = "cannot be read as a picture";
inline std::string WrongPictureSize(int width, int height) {
    return "is " + std::to_string(width) + " x " + std::to_string(height) +
           "; a tile set is 304 x 160";
}
// colours is written with thousands separated: "1,204".
inline std::string TooManyColours(const std::string& colours) {
    // colours arrives already formatted, e.g. "1,204", so no number formatting happens here.
    return "has " + colours + " colours; a tile set holds at most 256";
}

} // namespace krav::interop_messages
