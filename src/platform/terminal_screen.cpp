#include "platform/terminal_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/terminal_colours.h"

namespace belmara {

namespace {

constexpr std::uint8_t upper_half_block = 223;
constexpr std::uint8_t lower_half_block = 220;
constexpr std::uint8_t full_block = 219;
constexpr std::uint8_t left_half_block = 221;
constexpr std::uint8_t right_half_block = 222;

// What shows in the second terminal column of a 40-column cell: a box line
// that leaves the cell to the right goes on through it (single or double),
// shades and blocks fill it, anything else is followed by a blank.
struct WideCell {
    std::uint8_t first;
    std::uint8_t second;
};

constexpr std::array<WideCell, 256> wide_cells = [] {
    std::array<WideCell, 256> table{};
    for (int ch = 0; ch < 256; ++ch) {
        table[ch] = {static_cast<std::uint8_t>(ch), ' '};
    }
    for (int ch : {192, 193, 194, 195, 196, 197, 199, 208, 210, 211, 214, 215, 218}) {
        table[ch].second = 196;
    }
    for (int ch : {198, 200, 201, 202, 203, 204, 205, 206, 207, 209, 212, 213, 216}) {
        table[ch].second = 205;
    }
    for (int ch : {176, 177, 178, 219, 220, 223}) {
        table[ch].second = static_cast<std::uint8_t>(ch);
    }
    table[left_half_block] = {full_block, ' '};
    table[right_half_block] = {' ', full_block};
    return table;
}();

// Invisible colours are made the same everywhere, so that two cells that
// look the same compare equal and cost nothing to "change".
TermCell canonical(TermCell cell, bool monochrome) {
    if (monochrome) {
        cell.reverse = pc_colour_luma(cell.bg) > pc_colour_luma(cell.fg) ? 1 : 0;
        cell.fg = 7;
        cell.bg = 0;
        return cell;
    }
    if (is_blank(cell.ch)) {
        cell.ch = ' ';
        cell.fg = 0;
    } else if (is_full_block(cell.ch)) {
        cell.bg = 0;
    }
    return cell;
}

void fill(TermFrame& out, TermCell cell) {
    std::fill(out.cells.begin(), out.cells.end(), cell);
}

void compose_text(const Video& video, int top, int left, bool monochrome, TermFrame& out) {
    const TextPage& page = video.page(video.visible_page());
    const bool wide = video.mode() == ScreenMode::text40;
    const int columns = video.columns();
    for (int row = 0; row < text_rows; ++row) {
        TermCell* line = &out.at(top + row, left);
        for (int column = 0; column < columns; ++column) {
            const Cell cell = page[row * max_text_columns + column];
            TermCell shown{cell.ch, cell.fg, cell.bg, 0};
            if (!wide) {
                line[column] = canonical(shown, monochrome);
                continue;
            }
            const WideCell pair = wide_cells[cell.ch];
            shown.ch = pair.first;
            line[2 * column] = canonical(shown, monochrome);
            shown.ch = pair.second;
            line[2 * column + 1] = canonical(shown, monochrome);
        }
    }
}

// The pixel value a scale x scale block shows: its most common colour other
// than the background when such colours cover at least a quarter of it, else
// the background. Thin lines, text and legs stay visible; averaging would
// wash them into the background.
std::uint8_t block_pixel(const GraphicsFrame& frame, int x0, int y0, int scale) {
    if (scale == 1) {
        return frame.at(x0, y0);
    }
    int counts[4] = {0, 0, 0, 0};
    for (int y = y0; y < y0 + scale; ++y) {
        const std::uint8_t* row = &frame.pixels[y * graphics_width + x0];
        for (int x = 0; x < scale; ++x) {
            ++counts[row[x] & 3];
        }
    }
    const int coloured = counts[1] + counts[2] + counts[3];
    if (coloured * 4 < scale * scale) {
        return 0;
    }
    std::uint8_t best = 1;
    for (std::uint8_t value = 2; value <= 3; ++value) {
        if (counts[value] > counts[best]) {
            best = value;
        }
    }
    return best;
}

void compose_graphics(const Video& video, int top, int left, int scale, bool monochrome,
                      TermFrame& out) {
    const GraphicsFrame& frame = video.frame();
    const int columns = graphics_width / scale;
    const int rows = graphics_height / (2 * scale);
    for (int row = 0; row < rows; ++row) {
        TermCell* line = &out.at(top + row, left);
        for (int column = 0; column < columns; ++column) {
            const std::uint8_t upper = block_pixel(frame, column * scale, 2 * row * scale, scale);
            const std::uint8_t lower =
                block_pixel(frame, column * scale, (2 * row + 1) * scale, scale);
            TermCell cell;
            if (monochrome) {
                cell.ch = upper != 0 ? (lower != 0 ? full_block : upper_half_block)
                                     : (lower != 0 ? lower_half_block : std::uint8_t{' '});
            } else if (upper == lower) {
                cell = {' ', 0, static_cast<std::uint8_t>(graphics_colour(frame, lower)), 0};
            } else {
                cell = {upper_half_block, static_cast<std::uint8_t>(graphics_colour(frame, upper)),
                        static_cast<std::uint8_t>(graphics_colour(frame, lower)), 0};
            }
            line[column] = cell;
        }
    }
}

void compose_too_small(TermSize size, TermFrame& out) {
    fill(out, TermCell{' ', 0, 0, 0});
    const std::string message =
        "Please make the terminal at least " + std::to_string(smallest_terminal.columns) + "x" +
        std::to_string(smallest_terminal.rows) + " (it is " + std::to_string(size.columns) + "x" +
        std::to_string(size.rows) + ")";
    const int row = (size.rows - 1) / 2;
    const int length = std::min<int>(static_cast<int>(message.size()), size.columns);
    const int left = (size.columns - length) / 2;
    for (int i = 0; i < length; ++i) {
        out.at(row, left + i) = TermCell{static_cast<std::uint8_t>(message[i]), 7, 0, 0};
    }
}

}  // namespace

int graphics_scale(TermSize size) {
    if (size.columns >= graphics_width && size.rows >= graphics_height / 2) {
        return 1;
    }
    if (size.columns >= graphics_width / 2 && size.rows >= graphics_height / 4) {
        return 2;
    }
    return 4;
}

void compose_screen(const Video& video, TermSize size, bool monochrome, TermFrame& out) {
    size.columns = std::max(size.columns, 1);
    size.rows = std::max(size.rows, 1);
    out.columns = size.columns;
    out.rows = size.rows;
    out.cells.resize(static_cast<std::size_t>(size.columns) * size.rows);
    if (size.columns < smallest_terminal.columns || size.rows < smallest_terminal.rows) {
        compose_too_small(size, out);
        return;
    }
    const bool graphics = video.mode() == ScreenMode::graphics;
    const int scale = graphics ? graphics_scale(size) : 1;
    const int width = graphics ? graphics_width / scale : smallest_terminal.columns;
    const int height = graphics ? graphics_height / (2 * scale) : text_rows;
    const int top = (size.rows - height) / 2;
    const int left = (size.columns - width) / 2;
    if (width != size.columns || height != size.rows) {
        // The margin shows the border colour, as the PC's overscan did; in
        // graphics the border is the background colour.
        const int border = graphics ? video.frame().background : video.border();
        fill(out, monochrome ? TermCell{' ', 7, 0, 0}
                             : TermCell{' ', 0, static_cast<std::uint8_t>(border), 0});
    }
    if (graphics) {
        compose_graphics(video, top, left, scale, monochrome, out);
    } else {
        compose_text(video, top, left, monochrome, out);
    }
}

}  // namespace belmara
