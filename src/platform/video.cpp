#include "platform/video.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "platform/font8x8.h"

namespace belmara {

namespace {

// Text on the graphics screen is always drawn in colour 3 on colour 0.
constexpr std::uint8_t graphics_text_colour = 3;

}  // namespace

void Video::charge(std::int64_t cost_us) const {
    if (on_cost && cost_us > 0) {
        on_cost(cost_us);
    }
}

void Video::set_mode(ScreenMode mode) {
    mode_ = mode;
    for (auto& page : pages_) {
        page.fill(Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
    }
    frame_.pixels.fill(0);
    row_ = 1;
    column_ = 1;
}

int Video::columns() const {
    return mode_ == ScreenMode::text80 ? 80 : 40;
}

void Video::set_colours(int fg, int bg) {
    fg_ = fg & 15;
    bg_ = bg & 15;
}

void Video::set_border(int colour) {
    border_ = colour & 15;
}

void Video::locate(int row, int column) {
    row_ = std::clamp(row, 1, text_rows);
    column_ = std::clamp(column, 1, columns() + 1);
}

void Video::print(std::string_view text) {
    int drawn = 0;
    for (char c : text) {
        if (column_ > columns()) {
            break;
        }
        const auto ch = static_cast<std::uint8_t>(c);
        if (mode_ == ScreenMode::graphics) {
            draw_glyph(row_, column_, ch);
        } else {
            pages_[active_][(row_ - 1) * max_text_columns + (column_ - 1)] =
                Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
        }
        ++column_;
        ++drawn;
    }
    charge(costs.per_text_write_us + drawn * costs.per_text_char_us);
}

void Video::print_at(int row, int column, std::string_view text) {
    locate(row, column);
    print(text);
}

void Video::clear() {
    if (mode_ == ScreenMode::graphics) {
        frame_.pixels.fill(0);
    } else {
        pages_[active_].fill(
            Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
    }
    row_ = 1;
    column_ = 1;
}

void Video::set_active_page(int page) {
    active_ = page & 1;
}

void Video::set_visible_page(int page) {
    visible_ = page & 1;
}

void Video::copy_page(int from, int to) {
    pages_[to & 1] = pages_[from & 1];
}

Cell Video::cell(int page, int row, int column) const {
    return pages_[page & 1][(row - 1) * max_text_columns + (column - 1)];
}

std::string Video::row_text(int page, int row) const {
    std::string text;
    for (int column = 1; column <= columns(); ++column) {
        text += static_cast<char>(cell(page, row, column).ch);
    }
    return text;
}

void Video::set_graphics_colours(int background, int palette) {
    frame_.background = background & 15;
    frame_.palette = palette & 1;
}

void Video::set_pixel(int x, int y, std::uint8_t colour) {
    if (x >= 0 && x < graphics_width && y >= 0 && y < graphics_height) {
        frame_.pixels[y * graphics_width + x] = colour & 3;
    }
}

void Video::draw_glyph(int row, int column, std::uint8_t ch) {
    const Glyph& shape = glyph_8x8(ch);
    const int x0 = (column - 1) * 8;
    const int y0 = (row - 1) * 8;
    for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
            const bool on = (shape[dy] >> (7 - dx)) & 1;
            set_pixel(x0 + dx, y0 + dy, on ? graphics_text_colour : 0);
        }
    }
}

std::vector<std::uint8_t> Video::capture(int x1, int y1, int x2, int y2) const {
    const int width = x2 - x1 + 1;
    const int height = y2 - y1 + 1;
    const int width_bits = width * 2;
    const int row_bytes = (width_bits + 7) / 8;
    std::vector<std::uint8_t> image(4 + static_cast<std::size_t>(row_bytes) * height, 0);
    image[0] = static_cast<std::uint8_t>(width_bits & 0xFF);
    image[1] = static_cast<std::uint8_t>(width_bits >> 8);
    image[2] = static_cast<std::uint8_t>(height & 0xFF);
    image[3] = static_cast<std::uint8_t>(height >> 8);
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            const int x = x1 + dx;
            const int y = y1 + dy;
            const std::uint8_t colour =
                (x >= 0 && x < graphics_width && y >= 0 && y < graphics_height) ? frame_.at(x, y)
                                                                                : 0;
            const std::size_t byte = 4 + static_cast<std::size_t>(dy) * row_bytes + dx / 4;
            image[byte] |= static_cast<std::uint8_t>(colour << (6 - 2 * (dx % 4)));
        }
    }
    return image;
}

namespace {

// The four pixels of every byte of an image, as they land on the frame.
constexpr std::array<std::array<std::uint8_t, 4>, 256> pixels_of_byte = [] {
    std::array<std::array<std::uint8_t, 4>, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        for (int i = 0; i < 4; ++i) {
            table[byte][i] = static_cast<std::uint8_t>((byte >> (6 - 2 * i)) & 3);
        }
    }
    return table;
}();

}  // namespace

void Video::put_image(int x, int y, std::span<const std::uint8_t> image) {
    if (image.size() < 4) {
        return;
    }
    const int width = (image[0] | (image[1] << 8)) / 2;
    const int height = image[2] | (image[3] << 8);
    const std::size_t row_bytes = (static_cast<std::size_t>(width) * 2 + 7) / 8;
    // Only the part on the screen is drawn; an image cut short draws what it
    // holds, the last row as far as its bytes go.
    const int first_dx = std::max(0, -x);
    const int end_dx = std::min(width, graphics_width - x);
    for (int dy = 0; dy < height; ++dy) {
        const std::size_t row_start = 4 + static_cast<std::size_t>(dy) * row_bytes;
        if (row_start >= image.size()) {
            break;
        }
        const int screen_y = y + dy;
        if (screen_y < 0 || screen_y >= graphics_height) {
            continue;
        }
        const std::size_t bytes_left = image.size() - row_start;
        const int row_end = static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(std::max(end_dx, 0)), bytes_left * 4));
        const std::uint8_t* const row = image.data() + row_start;
        std::uint8_t* const line =
            frame_.pixels.data() + static_cast<std::ptrdiff_t>(screen_y) * graphics_width;
        // Four pixels a byte, the leftmost in the top bits: whole bytes go in
        // at once, the ends of a clipped row one pixel at a time.
        const auto pixel_at = [row](int dx) {
            return static_cast<std::uint8_t>((row[dx >> 2] >> (6 - 2 * (dx & 3))) & 3);
        };
        int dx = first_dx;
        for (; dx < row_end && (dx & 3) != 0; ++dx) {
            line[x + dx] = pixel_at(dx);
        }
        for (; dx + 4 <= row_end; dx += 4) {
            std::memcpy(line + x + dx, pixels_of_byte[row[dx >> 2]].data(), 4);
        }
        for (; dx < row_end; ++dx) {
            line[x + dx] = pixel_at(dx);
        }
    }
    charge(costs.per_image_us);
}

}  // namespace belmara
