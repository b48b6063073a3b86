#pragma once

// The one writer of 8-bit BMP headers. Header-only and free of the rest of the core, so that
// the art generator, which runs before the core is built, writes its BMPs with it too.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace krav {

inline constexpr int BMP_FILE_HEADER_SIZE = 14;
inline constexpr int BMP_INFO_HEADER_SIZE = 40;
inline constexpr int BMP_HEADERS_SIZE = BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE;
inline constexpr int BMP_COLOUR_TABLE_SIZE = 1024; // 256 entries of blue, green, red, 0
inline constexpr int BMP_PIXELS_OFFSET = BMP_HEADERS_SIZE + BMP_COLOUR_TABLE_SIZE; // 1078

// What the headers of an uncompressed 8-bit BMP with a full colour table say.
struct BmpLayout {
    int width = 0;
    int height = 0;
    // The first stored row is the picture's top one: the height is written negative.
    bool topDown = false;
    // biSizeImage and biClrUsed filled in; left 0, readers work them out.
    bool countsPixels = false;
    std::uint32_t pixelsPerMetre = 2834; // 72 dots an inch
    // Bytes some files carry after the pixels; counted in bfSize.
    std::uint32_t extraBytes = 0;
};

// A stored row's bytes: the width rounded up to whole 4-byte words.
constexpr std::uint64_t BmpRowBytes(int width) {
    return (static_cast<std::uint64_t>(width) + 3) & ~std::uint64_t{3};
}

constexpr std::uint64_t BmpPixelBytes(const BmpLayout& layout) {
    return BmpRowBytes(layout.width) * static_cast<std::uint64_t>(layout.height);
}

constexpr std::uint64_t BmpFileSize(const BmpLayout& layout) {
    return BMP_PIXELS_OFFSET + BmpPixelBytes(layout) + layout.extraBytes;
}

// Whether the headers can describe the layout: a picture with pixels whose file size fits
// the 32 bits of bfSize.
constexpr bool BmpLayoutFits(const BmpLayout& layout) {
    return layout.width > 0 && layout.height > 0 && BmpFileSize(layout) <= UINT32_MAX;
}

namespace bmp_detail {
inline void Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::uint8_t* p, std::uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}
} // namespace bmp_detail

// Writes the file header and the information header into the first BMP_HEADERS_SIZE bytes of
// out. Writes nothing and returns false when out is shorter or the layout does not fit.
inline bool WriteBmpHeaders(const BmpLayout& layout, std::span<std::uint8_t> out) {
    using bmp_detail::Put16;
    using bmp_detail::Put32;
    if (out.size() < BMP_HEADERS_SIZE || !BmpLayoutFits(layout))
        return false;
    std::uint8_t* const file = out.data();
    std::fill(file, file + BMP_HEADERS_SIZE, std::uint8_t{0});
    file[0] = 'B';
    file[1] = 'M';
    Put32(file + 2, static_cast<std::uint32_t>(BmpFileSize(layout)));
    Put32(file + 10, BMP_PIXELS_OFFSET);
    std::uint8_t* const info = file + BMP_FILE_HEADER_SIZE;
    Put32(info + 0, BMP_INFO_HEADER_SIZE);
    Put32(info + 4, static_cast<std::uint32_t>(layout.width));
    Put32(info + 8, layout.topDown ? 0u - static_cast<std::uint32_t>(layout.height)
                                   : static_cast<std::uint32_t>(layout.height));
    Put16(info + 12, 1); // planes
    Put16(info + 14, 8); // bits a pixel
    if (layout.countsPixels) {
        Put32(info + 20, static_cast<std::uint32_t>(BmpPixelBytes(layout)));
        Put32(info + 32, 256);
    }
    Put32(info + 24, layout.pixelsPerMetre);
    Put32(info + 28, layout.pixelsPerMetre);
    return true;
}

// A whole BMP file: the headers, colourTable (BMP_COLOUR_TABLE_SIZE bytes), the rows (width
// bytes each, in the order they are stored) padded with zeros to whole words, then
// extraBytes zeros. Empty when the colour table or the rows do not have the layout's sizes.
inline std::vector<std::uint8_t> EncodeBmp(const BmpLayout& layout,
                                           std::span<const std::uint8_t> colourTable,
                                           std::span<const std::uint8_t> rows) {
    if (!BmpLayoutFits(layout) || colourTable.size() != BMP_COLOUR_TABLE_SIZE ||
        rows.size() != static_cast<std::uint64_t>(layout.width) * layout.height)
        return {};
    std::vector<std::uint8_t> out(BmpFileSize(layout));
    WriteBmpHeaders(layout, out);
    std::copy(colourTable.begin(), colourTable.end(), out.begin() + BMP_HEADERS_SIZE);
    const auto width = static_cast<std::size_t>(layout.width);
    const auto stride = static_cast<std::size_t>(BmpRowBytes(layout.width));
    for (std::size_t row = 0; row < static_cast<std::size_t>(layout.height); ++row)
        std::copy_n(rows.begin() + row * width, width,
                    out.begin() + BMP_PIXELS_OFFSET + row * stride);
    return out;
}

} // namespace krav
