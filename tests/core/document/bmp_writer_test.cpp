// The one BMP writer: the bytes every BMP this project writes had before it shared one writer,
// files the tile set loader reads back, and no header that disagrees with its pixels.
#include "document/BmpWriter.h"
#include "document/ByteSource.h"
#include "document/LoadTileSet.h"
#include "document/TileSetExport.h"
#include "support/LevelBytes.h"

#include <gtest/gtest.h>
#include <numeric>

namespace krav {
namespace {

using Headers = std::array<std::uint8_t, BMP_HEADERS_SIZE>;

// Both headers as the writers wrote them, each on its own, before there was one writer.
struct HeaderCase {
    // Labels the case in failure messages.
    const char* writer;
    BmpLayout layout;
    Headers bytes;
};

// Later tests reuse cases 0, 2 and 3 by index, so the order of this table matters.
const HeaderCase HEADER_CASES[] = {
    {"the built-in tile set (top-down, sizes left 0)",
     {.width = 304, .height = 160, .topDown = true},
     {0x42, 0x4d, 0x36, 0xc2, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x04, 0x00, 0x00,
      0x28, 0x00, 0x00, 0x00, 0x30, 0x01, 0x00, 0x00, 0x60, 0xff, 0xff, 0xff, 0x01, 0x00,
      0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12, 0x0b, 0x00, 0x00,
      0x12, 0x0b, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"a picture imported as a tile set (image size and 256 colours filled in)",
     {.width = 304, .height = 160, .countsPixels = true},
     {0x42, 0x4d, 0x36, 0xc2, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x04, 0x00, 0x00,
      0x28, 0x00, 0x00, 0x00, 0x30, 0x01, 0x00, 0x00, 0xa0, 0x00, 0x00, 0x00, 0x01, 0x00,
      0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xbe, 0x00, 0x00, 0x12, 0x0b, 0x00, 0x00,
      0x12, 0x0b, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"the tests' BMP with 34 bytes after the pixels (no resolution)",
     {.width = 304, .height = 160, .pixelsPerMetre = 0, .extraBytes = 34},
     {0x42, 0x4d, 0x58, 0xc2, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x04, 0x00, 0x00,
      0x28, 0x00, 0x00, 0x00, 0x30, 0x01, 0x00, 0x00, 0xa0, 0x00, 0x00, 0x00, 0x01, 0x00,
      0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"the art generator's 5 x 3 picture (rows padded to 8 bytes)",
     {.width = 5, .height = 3},
     {0x42, 0x4d, 0x4e, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x04, 0x00, 0x00,
      0x28, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00,
      0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12, 0x0b, 0x00, 0x00,
      0x12, 0x0b, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

// Fills the colour table with bytes that count up from 0 and wrap at 256, so a table copied to the
// wrong place or shifted shows up in a byte comparison.
std::vector<std::uint8_t> CountingTable() {
    std::vector<std::uint8_t> table(BMP_COLOUR_TABLE_SIZE);
    std::iota(table.begin(), table.end(), std::uint8_t{0});
    return table;
}

TEST(BmpWriter, HeadersAreTheBytesEachOldWriterWrote) {
    for (const HeaderCase& c : HEADER_CASES) {
        Headers written{};
        // The whole of both headers must match, not only the size fields.
        ASSERT_TRUE(WriteBmpHeaders(c.layout, written)) << c.writer;
        EXPECT_EQ(written, c.bytes) << c.writer;
    }
}

TEST(BmpWriter, TileSetsGetTheHeadersTheyHadBefore) {
    const auto builtIn = LoadBuiltInTileSet();
    // The tile set keeps its two headers separately. They are copied back to back here so they can
    // be compared as one block.
    Headers both{};
    std::copy(builtIn->fileHeader.begin(), builtIn->fileHeader.end(), both.begin());
    std::copy(builtIn->infoHeader.begin(), builtIn->infoHeader.end(),
              both.begin() + BMP_FILE_HEADER_SIZE);
    EXPECT_EQ(both, HEADER_CASES[0].bytes);

    // The built-in set exported is the generator's BMP, byte for byte, as before.
    EXPECT_EQ(TileSetBmpFile(*builtIn), test::ScratchFolder::Read(KRAV_ART_DIR "/tileset.bmp"));

    // The test helper's BMP must start with the header bytes of case 2.
    const test::Bytes testBmp = test::MakeBmp({.extraBytes = 34});
    EXPECT_TRUE(
        std::equal(HEADER_CASES[2].bytes.begin(), HEADER_CASES[2].bytes.end(), testBmp.begin()));
}

TEST(BmpWriter, PadsEachRowToWholeWordsAfterTheColourTable) {
    const std::vector<std::uint8_t> rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const std::vector<std::uint8_t> table = CountingTable();
    const std::vector<std::uint8_t> file = EncodeBmp(HEADER_CASES[3].layout, table, rows);
    // The 5-byte rows are padded to 8 bytes each, so three rows add 24 bytes after the 1078 bytes
    // of headers and table.
    ASSERT_EQ(file.size(), 1078u + 3 * 8);
    EXPECT_TRUE(
        std::equal(HEADER_CASES[3].bytes.begin(), HEADER_CASES[3].bytes.end(), file.begin()));
    EXPECT_TRUE(std::equal(table.begin(), table.end(), file.begin() + BMP_HEADERS_SIZE));
    // Rows are written in the order given, each followed by zero bytes up to its padded width.
    const std::vector<std::uint8_t> padded{1,  2, 3, 4, 5,  0,  0,  0,  6,  7, 8, 9,
                                           10, 0, 0, 0, 11, 12, 13, 14, 15, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + BMP_PIXELS_OFFSET, file.end()), padded);
}

TEST(BmpWriter, TheTileSetLoaderReadsBackWhatItWrites) {
    std::vector<std::uint8_t> rows(TILESET_PIXEL_BYTES);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<std::uint8_t>(i * 13 + i / 304);
    const std::vector<std::uint8_t> table = CountingTable();
    // Both header styles must load back with the same size, offset, table and pixels, and with no
    // trailing bytes.
    for (const bool counts : {false, true}) {
        const BmpLayout layout{.width = 304, .height = 160, .countsPixels = counts};
        const std::vector<std::uint8_t> file = EncodeBmp(layout, table, rows);
        const auto tileSet = LoadTileSet(MemorySource(file));
        EXPECT_EQ(tileSet->FileSize(), file.size()) << counts;
        EXPECT_EQ(tileSet->PixelOffset(), 1078u) << counts;
        EXPECT_TRUE(std::equal(table.begin(), table.end(), tileSet->colourTable.begin()));
        EXPECT_EQ(tileSet->pixels, rows) << counts;
        EXPECT_TRUE(tileSet->trailingBytes.empty()) << counts;
    }
}

// Never a header for sizes the file cannot have, nor one written into too little room.
TEST(BmpWriter, WritesNothingWhenTheSizesCannotBe) {
    const std::vector<std::uint8_t> table = CountingTable();
    const std::vector<std::uint8_t> rows(15, 1);
    const BmpLayout fiveByThree{.width = 5, .height = 3};

    // A buffer one byte too small is refused and left untouched.
    std::vector<std::uint8_t> shortRoom(BMP_HEADERS_SIZE - 1, 0xAA);
    EXPECT_FALSE(WriteBmpHeaders(fiveByThree, shortRoom));
    EXPECT_EQ(shortRoom, std::vector<std::uint8_t>(BMP_HEADERS_SIZE - 1, 0xAA));

    struct Case {
        const char* what;
        BmpLayout layout;
    };
    for (const Case& c :
         {Case{"no columns", {.width = 0, .height = 3}}, Case{"no rows", {.width = 5, .height = 0}},
          Case{"negative height", {.width = 5, .height = -3}},
          Case{"past 4 GiB", {.width = 65536, .height = 65536}},
          Case{"extra bytes past 4 GiB",
               {.width = 5, .height = 3, .extraBytes = UINT32_MAX - 1000}}}) {
        Headers room{};
        room.fill(0xAA);
        EXPECT_FALSE(WriteBmpHeaders(c.layout, room)) << c.what;
        // room[0] still holding 0xAA shows that no byte was written before the refusal.
        EXPECT_EQ(room[0], 0xAA) << c.what;
        EXPECT_TRUE(EncodeBmp(c.layout, table, rows).empty()) << c.what;
    }

    // The pixel data must hold exactly width x height bytes, here 15: both 14 and 16 are refused.
    EXPECT_TRUE(EncodeBmp(fiveByThree, table, std::vector<std::uint8_t>(14)).empty());
    EXPECT_TRUE(EncodeBmp(fiveByThree, table, std::vector<std::uint8_t>(16)).empty());
    EXPECT_TRUE(EncodeBmp(fiveByThree, std::vector<std::uint8_t>(1020), rows).empty());
    // The same layout, table and rows do encode, so each refusal above comes from its one changed
    // input.
    EXPECT_FALSE(EncodeBmp(fiveByThree, table, rows).empty());
}

} // namespace
} // namespace krav
