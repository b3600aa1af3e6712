#include "platform/picture_scaling.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace belmara {

namespace {

std::uint32_t* row_at(PixelRows rows, int x, int y) {
    return rows.pixels + static_cast<std::ptrdiff_t>(y) * rows.pitch_px + x;
}

// Copies a row of pixels into the window. A whole new screen at 4x is 20 MB,
// more than any cache holds: stores that go straight to memory spare reading
// every line of the window in before writing it, which halves the cost.
void copy_row(std::uint32_t* to, const std::uint32_t* from, int count) {
#if defined(__SSE2__)
    int i = 0;
    for (; i < count && reinterpret_cast<std::uintptr_t>(to + i) % 16 != 0; ++i) {
        to[i] = from[i];
    }
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), four);
    }
    for (; i < count; ++i) {
        to[i] = from[i];
    }
#else
    std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
#endif
}

void fill_row(std::uint32_t* to, std::uint32_t rgb, int count) {
#if defined(__SSE2__)
    int i = 0;
    for (; i < count && reinterpret_cast<std::uintptr_t>(to + i) % 16 != 0; ++i) {
        to[i] = rgb;
    }
    const __m128i four = _mm_set1_epi32(static_cast<int>(rgb));
    for (; i + 4 <= count; i += 4) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), four);
    }
    for (; i < count; ++i) {
        to[i] = rgb;
    }
#else
    std::fill_n(to, count, rgb);
#endif
}

void end_copies() {
#if defined(__SSE2__)
    _mm_sfence();  // the streamed stores seen before the window is shown
#endif
}

}  // namespace

void scale_picture_area(const Picture& picture, const PixelRect& area, int scale, int origin_x,
                        int origin_y, PixelRows rows) {
    // One row of the area at its scale, made once and copied `scale` times.
    std::array<std::uint32_t, picture_width * max_whole_scale> wide{};
    const int wide_count = area.width * std::min(scale, max_whole_scale);
    for (int y = area.y; y < area.y + area.height; ++y) {
        const std::uint32_t* from =
            &picture.pixels[static_cast<std::size_t>(y) * picture_width] + area.x;
        std::uint32_t* first = row_at(rows, origin_x + area.x * scale, origin_y + y * scale);
        if (scale == 1) {
            copy_row(first, from, area.width);
            continue;
        }
        if (scale > max_whole_scale) {
            // Beyond any screen there is: plainly, pixel by pixel.
            for (int k = 0; k < scale; ++k) {
                std::uint32_t* out = first + static_cast<std::ptrdiff_t>(k) * rows.pitch_px;
                for (int x = 0; x < area.width; ++x) {
                    out = std::fill_n(out, scale, from[x]);
                }
            }
            continue;
        }
        std::uint32_t* out = wide.data();
        for (int x = 0; x < area.width; ++x) {
            out = std::fill_n(out, scale, from[x]);
        }
        for (int k = 0; k < scale; ++k) {
            copy_row(first + static_cast<std::ptrdiff_t>(k) * rows.pitch_px, wide.data(),
                     wide_count);
        }
    }
    end_copies();
}

void fill_pixels(PixelRows rows, const PixelRect& rect, std::uint32_t rgb) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        fill_row(row_at(rows, rect.x, y), rgb, rect.width);
    }
    end_copies();
}

}  // namespace belmara
