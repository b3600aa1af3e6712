#include "platform/picture.h"

#include <algorithm>
#include <array>

#include "platform/font8x16.h"
#include "platform/pc_colours.h"

namespace belmara {

namespace {

constexpr int glyph_height = 16;

// For each of the 256 rows a glyph can have, its eight pixels: all ones where
// lit. A row is then drawn as bg ^ ((fg ^ bg) & lit), eight at a time.
using GlyphRowMasks = std::array<std::array<std::uint32_t, 8>, 256>;
constexpr GlyphRowMasks glyph_row_masks = [] {
    GlyphRowMasks masks{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        for (unsigned x = 0; x < 8; ++x) {
            masks[bits][x] = ((bits >> (7 - x)) & 1u) != 0 ? 0xFFFFFFFFu : 0u;
        }
    }
    return masks;
}();

template <int stretch>
void draw_text(const TextPage& page, Picture& out) {
    constexpr int cell_width = 8 * stretch;  // 16 in the 40-column mode
    constexpr int columns = picture_width / cell_width;
    for (int row = 0; row < text_rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Cell& cell = page[row * max_text_columns + column];
            const Glyph16& glyph = glyph_8x16(cell.ch);
            const std::uint32_t bg = pc_colour_rgb(cell.bg);
            const std::uint32_t flip = pc_colour_rgb(cell.fg) ^ bg;
            const auto origin_index = static_cast<std::size_t>(row) * glyph_height * picture_width +
                                      static_cast<std::size_t>(column) * cell_width;
            std::uint32_t* origin = &out.pixels[origin_index];
            for (int y = 0; y < glyph_height; ++y) {
                std::uint32_t* line = origin + static_cast<std::ptrdiff_t>(y) * picture_width;
                const auto& lit = glyph_row_masks[glyph[y]];
                for (int x = 0; x < 8; ++x) {
                    const std::uint32_t rgb = bg ^ (flip & lit[x]);
                    for (int k = 0; k < stretch; ++k) {
                        line[x * stretch + k] = rgb;
                    }
                }
            }
        }
    }
}

void draw_graphics(const GraphicsFrame& frame, Picture& out) {
    const std::uint32_t colour[4] = {
        pc_colour_rgb(graphics_colour(frame, 0)), pc_colour_rgb(graphics_colour(frame, 1)),
        pc_colour_rgb(graphics_colour(frame, 2)), pc_colour_rgb(graphics_colour(frame, 3))};
    for (int y = 0; y < graphics_height; ++y) {
        std::uint32_t* line = &out.pixels[static_cast<std::size_t>(2 * y) * picture_width];
        std::uint32_t* pixel = line;
        for (int x = 0; x < graphics_width; ++x) {
            const std::uint32_t rgb = colour[frame.at(x, y) & 3];
            *pixel++ = rgb;
            *pixel++ = rgb;
        }
        std::copy(line, line + picture_width, line + static_cast<std::ptrdiff_t>(picture_width));
    }
}

}  // namespace

std::uint32_t pc_colour_rgb(int colour) {
    const Rgb& rgb = pc_rgb[colour & 15];
    return (std::uint32_t{rgb.r} << 16) | (std::uint32_t{rgb.g} << 8) | rgb.b;
}

void draw_picture(const Video& video, Picture& out) {
    if (video.mode() == ScreenMode::graphics) {
        draw_graphics(video.frame(), out);
    } else {
        const TextPage& page = video.page(video.visible_page());
        if (video.columns() == 40) {
            draw_text<2>(page, out);
        } else {
            draw_text<1>(page, out);
        }
    }
}

std::vector<PixelRect> changed_areas(const Picture& before, const Picture& after) {
    std::vector<PixelRect> areas;
    bool open = false;
    int left = 0;
    int right = 0;
    for (int y = 0; y <= picture_height; ++y) {
        bool differs = false;
        if (y < picture_height) {
            const std::uint32_t* a = &before.pixels[static_cast<std::size_t>(y) * picture_width];
            const std::uint32_t* b = &after.pixels[static_cast<std::size_t>(y) * picture_width];
            if (!std::equal(a, a + picture_width, b)) {
                differs = true;
                int first = 0;
                while (a[first] == b[first]) {
                    ++first;
                }
                int last = picture_width - 1;
                while (a[last] == b[last]) {
                    --last;
                }
                if (!open) {
                    areas.push_back({0, y, 0, 0});
                    left = first;
                    right = last;
                    open = true;
                }
                left = std::min(left, first);
                right = std::max(right, last);
            }
        }
        if (open && !differs) {
            PixelRect& area = areas.back();
            area.x = left;
            area.width = right - left + 1;
            area.height = y - area.y;
            open = false;
        }
    }
    return areas;
}

}  // namespace belmara
