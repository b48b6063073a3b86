#pragma once

// The pixels MapRenderer draws into, shared by the files of its drawing modes.
#include "editing/Geometry.h"
#include "simd/PixelStores.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace krav {

inline constexpr std::uint32_t BLACK = 0xFF000000u;

// How a canvas's long fills reach memory.
enum class Fills {
    Cached,   // through the cache, as pixels that are drawn over again soon
    Streamed, // straight to memory (see simd/PixelStores.h): for a whole view's picture
};

// The caller's pixels: the clip rectangle of the client area, rows stride pixels apart.
struct Canvas {
    std::uint32_t* out;
    int stride;
    Rect clip;
    Fills fills = Fills::Cached;
    // Cell pictures are copied with the wide stores (see simd/WideStores.h).
    bool wide = simd::WideStoresAvailable();

    std::uint32_t* At(int x, int y) const {
        return out + static_cast<std::ptrdiff_t>(y - clip.top) * stride + (x - clip.left);
    }

    void Fill(const Rect& r, std::uint32_t colour) const {
        const Rect cut = r.Intersected(clip);
        if (cut.IsEmpty())
            return;
        const auto count = static_cast<std::size_t>(cut.Width());
        for (int y = cut.top; y < cut.bottom; ++y) {
            if (fills == Fills::Streamed)
                simd::StreamFill(At(cut.left, y), count, colour);
            else
                std::fill_n(At(cut.left, y), count, colour);
        }
    }

    // A width x height picture with its top-left at (x, y), cut to the clip.
    void Copy(const std::uint32_t* picture, int width, int height, int x, int y) const {
        const Rect cut = Rect{x, y, x + width, y + height}.Intersected(clip);
        if (cut.IsEmpty())
            return;
        const std::uint32_t* from =
            picture + static_cast<std::ptrdiff_t>(cut.top - y) * width + (cut.left - x);
        for (int row = cut.top; row < cut.bottom; ++row, from += width)
            std::copy_n(from, cut.Width(), At(cut.left, row));
    }
};

} // namespace krav
