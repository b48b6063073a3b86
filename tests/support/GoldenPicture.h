/*
 * Compares a rendered picture with a reference kept in the source tree, through
 * ExpectMatchesGolden. With the update variable set, it encodes the picture with EncodeRuns and
 * overwrites the file; otherwise it reads the file, rebuilds the reference with DecodeRuns and
 * compares the size and the pixels. EncodeRuns and DecodeRuns mirror each other over PutU32 and
 * GetU32. On a mismatch WritePpm leaves both pictures in the test temporary directory, and the
 * failure names the first pixel that differs.
 */
#pragma once

// Golden pictures, kept run-length coded (they are mostly flat colour): "KRAVRLE1", width and
// height, then (count, pixel) pairs, all 32-bit little-endian. A mismatch leaves both pictures
// as PPM files for a look.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace krav::test {

// Pixels run row by row, width * height of them. WritePpm takes red from bits 16 to 23, green from
// 8 to 15 and blue from 0 to 7, and drops the top byte.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

inline std::string GoldenPath(const std::string& name) {
    // KRAV_SOURCE_DIR must be defined when this compiles; the golden files live in the source
    // tree, not the build tree.
    return std::string(KRAV_SOURCE_DIR) + "/tests/golden/" + name + ".rle";
}

inline void PutU32(std::string& bytes, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

// Casting through unsigned char stops a byte of 0x80 or more from sign-extending into the upper
// bits; bytes at through at + 3 must exist.
inline std::uint32_t GetU32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

inline std::string EncodeRuns(const Picture& picture) {
    std::string bytes = "KRAVRLE1";
    PutU32(bytes, picture.width);
    PutU32(bytes, picture.height);
    // Each run counts equal neighbours, so pixels {A, A, B} become (2, A) and then (1, B); an
    // empty picture leaves only the 16-byte header.
    for (std::size_t i = 0; i < picture.pixels.size();) {
        std::size_t end = i;
        while (end < picture.pixels.size() && picture.pixels[end] == picture.pixels[i])
            ++end;
        PutU32(bytes, static_cast<std::uint32_t>(end - i));
        PutU32(bytes, picture.pixels[i]);
        i = end;
    }
    return bytes;
}

inline bool DecodeRuns(const std::string& bytes, Picture& picture) {
    // A file shorter than its header, with another tag or with a broken last pair is rejected
    // before anything is read.
    if (bytes.size() < 16 || bytes.compare(0, 8, "KRAVRLE1") != 0 || (bytes.size() - 16) % 8)
        return false;
    picture.width = static_cast<int>(GetU32(bytes, 8));
    picture.height = static_cast<int>(GetU32(bytes, 12));
    picture.pixels.clear();
    // Each pair appends count copies of its pixel, and a count of 0 adds nothing.
    for (std::size_t at = 16; at < bytes.size(); at += 8)
        picture.pixels.insert(picture.pixels.end(), GetU32(bytes, at), GetU32(bytes, at + 4));
    // The decoded pixels must number exactly width * height, computed in size_t.
    return picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height;
}

inline void WritePpm(const std::string& path, const Picture& picture) {
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    for (const std::uint32_t p : picture.pixels) {
        const char rgb[3] = {static_cast<char>(p >> 16 & 0xFF), static_cast<char>(p >> 8 & 0xFF),
                             static_cast<char>(p & 0xFF)};
        file.write(rgb, 3);
    }
}

// KRAV_UPDATE_GOLDEN=1 writes the picture as the golden one instead.
inline void ExpectMatchesGolden(const std::string& name, const Picture& actual) {
    const std::string path = GoldenPath(name);
    const char* update = std::getenv("KRAV_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        // Only the exact value 1 rewrites the file; the test then returns without comparing, so it
        // passes.
        std::ofstream(path, std::ios::binary) << EncodeRuns(actual);
        std::cout << "wrote " << path << '\n';
        return;
    }
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Picture golden;
    // A missing file, or content that DecodeRuns rejects, counts as a failure, not a pass.
    if (!file || !DecodeRuns(bytes, golden)) {
        ADD_FAILURE() << "no readable golden picture " << path
                      << "; make it with KRAV_UPDATE_GOLDEN=1 once the picture is right";
        return;
    }
    if (golden.width == actual.width && golden.height == actual.height &&
        golden.pixels == actual.pixels)
        return;
    const std::string actualPath = ::testing::TempDir() + name + ".actual.ppm";
    const std::string goldenPath = ::testing::TempDir() + name + ".golden.ppm";
    WritePpm(actualPath, actual);
    WritePpm(goldenPath, golden);
    std::string where = "a different size";
    // The first differing index is turned into a column and a row: width 40 and index 85 give
    // pixel (5, 2).
    if (golden.width == actual.width && golden.height == actual.height) {
        const auto i = static_cast<int>(
            std::mismatch(golden.pixels.begin(), golden.pixels.end(), actual.pixels.begin()).first -
            golden.pixels.begin());
        where = "pixel (" + std::to_string(i % actual.width) + ", " +
                std::to_string(i / actual.width) + ")";
    }
    ADD_FAILURE() << name << " differs from its golden picture first at " << where << ": see "
                  << actualPath << " and " << goldenPath
                  << "; if the change is intended, run with KRAV_UPDATE_GOLDEN=1";
}

} // namespace krav::test
