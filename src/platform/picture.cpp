#include "platform/picture.h"

#include <algorithm>

#include "platform/font8x16.h"
#include "platform/pc_colours.h"

namespace belmara {

namespace {

constexpr int glyph_height = 16;

void draw_text(const TextPage& page, int columns, Picture& out) {
    const int cell_width = picture_width / columns;  // 8, or 16 in the 40-column mode
    const int stretch = cell_width / 8;
    for (int row = 0; row < text_rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Cell& cell = page[row * max_text_columns + column];
            const Glyph16& glyph = glyph_8x16(cell.ch);
            const std::uint32_t colour[2] = {pc_colour_rgb(cell.bg), pc_colour_rgb(cell.fg)};
            const auto origin_index = static_cast<std::size_t>(row) * glyph_height * picture_width +
                                      static_cast<std::size_t>(column) * cell_width;
            std::uint32_t* origin = &out.pixels[origin_index];
            for (int y = 0; y < glyph_height; ++y) {
                std::uint32_t* line = origin + static_cast<std::ptrdiff_t>(y) * picture_width;
                const unsigned bits = glyph[y];
                for (int x = 0; x < 8; ++x) {
                    const std::uint32_t rgb = colour[(bits >> (7 - x)) & 1u];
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
        draw_text(video.page(video.visible_page()), video.columns(), out);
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
