/*
 * Builds level files in memory for tests and gives them a private temporary folder to live in. A
 * level is a 304 by 160 bitmap of filler pixels, followed by 32-bit little-endian records. Each
 * record packs a code, a y and an x. MakeBmp can overwrite header fields so that they disagree
 * with the pixels. ScratchFolder makes a unique directory on construction, and Write and Read move
 * bytes between that directory and memory.
 */
#include "support/LevelBytes.h"

#include "document/BmpWriter.h"

#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace krav::test {

namespace {
// Stores the lowest byte first at at; bytes must already reach at + 4.
void Put32(Bytes& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
} // namespace

// Code takes the top 8 bits, y bits 12 to 23 and x the low 12, with no masking, so x and y must
// stay below 4096. For example, Record(241, 1023, 10) is 0xF100A3FF.
std::uint32_t Record(int code, int x, int y) {
    return static_cast<std::uint32_t>(code) << 24 | static_cast<std::uint32_t>(y) << 12 |
           static_cast<std::uint32_t>(x);
}

void AppendRecord(Bytes& bytes, int code, int x, int y) {
    // Grows the buffer first, so the record is written over the four new bytes at the old end.
    bytes.resize(bytes.size() + 4);
    Put32(bytes, bytes.size() - 4, Record(code, x, y));
}

Bytes LevelWithUnknownCodes() {
    Bytes bytes = MakeBmp();
    for (int x = 0; x < 40; ++x)
        AppendRecord(bytes, x == 5 ? 241 : x == 6 ? 242 : x + 1, x, 2);
    AppendRecord(bytes, 217, 10, 3);
    AppendRecord(bytes, 241, 20, 3);
    AppendRecord(bytes, 170, 21, 3);
    for (int x = 0; x < 4; ++x)
        AppendRecord(bytes, 100 + x, x, 4);
    AppendRecord(bytes, 242, 0, 10);
    // Extreme coordinates, at the far column and row.
    AppendRecord(bytes, 241, 1023, 10);
    AppendRecord(bytes, 242, 1023, 1023);
    return bytes;
}

Bytes MakeBmp(const BmpShape& shape) {
    const BmpLayout layout{
        .width = 304, .height = 160, .pixelsPerMetre = 0, .extraBytes = shape.extraBytes};
    Bytes bytes(BmpFileSize(layout));
    WriteBmpHeaders(layout, bytes);
    // Pixel data starts after the 14-byte file header and 40-byte info header. The filler varies,
    // for example byte 54 holds 378 mod 256 = 122.
    for (std::size_t i = 54; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 300);
    // The shapes a test asks for that the pixels do not have, written over the true ones.
    Put32(bytes, 10, shape.offBits);
    Put32(bytes, 18, static_cast<std::uint32_t>(shape.width));
    Put32(bytes, 22, static_cast<std::uint32_t>(shape.height));
    // Only the low byte of the two-byte bit count is written.
    bytes[28] = static_cast<std::uint8_t>(shape.bitsPerPixel);
    return bytes;
}

ScratchFolder::ScratchFolder() {
    std::random_device random;
    m_root = std::filesystem::temp_directory_path() /
             ("krav-test-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(m_root);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Owner rights are restored first, so remove_all can delete what a test made unreadable. The
    // error_code keeps the destructor from throwing.
    std::filesystem::permissions(m_root, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_root, ignored);
}

std::string ScratchFolder::Write(const std::string& name, const Bytes& bytes) const {
    const std::string path = Path(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
}

Bytes ScratchFolder::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives empty bytes.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace krav::test
