#include "platform/visible_screen.h"

#include "platform/font8x8.h"

namespace belmara {

VisibleScreen VisibleScreen::of(const Video& video) {
    return {video.mode(), &video.page(video.visible_page()), &video.frame(), video.border()};
}

int shown_border(const Video& video) {
    return video.mode() == ScreenMode::graphics ? video.frame().background : video.border();
}

void compose_picture(const VisibleScreen& screen, ScreenPicture& out) {
    const bool graphics = screen.mode == ScreenMode::graphics;
    const int columns = screen.mode == ScreenMode::text80 ? max_text_columns : 40;
    out.width = graphics ? graphics_width : columns * 8;
    out.height = graphics_height;
    out.border = graphics ? screen.frame->background : screen.border;
    out.colours.resize(static_cast<std::size_t>(out.width) * out.height);
    if (graphics) {
        for (std::size_t i = 0; i < out.colours.size(); ++i) {
            out.colours[i] =
                static_cast<std::uint8_t>(graphics_colour(*screen.frame, screen.frame->pixels[i]));
        }
        return;
    }
    for (int row = 0; row < text_rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Cell cell = (*screen.page)[row * max_text_columns + column];
            const Glyph& glyph = glyph_8x8(cell.ch);
            for (int y = 0; y < 8; ++y) {
                const auto first = static_cast<std::size_t>(row * 8 + y) * out.width +
                                   static_cast<std::size_t>(column) * 8;
                std::uint8_t* line = &out.colours[first];
                for (int x = 0; x < 8; ++x) {
                    line[x] = (glyph[y] & (0x80u >> x)) != 0 ? cell.fg : cell.bg;
                }
            }
        }
    }
}

}  // namespace belmara
