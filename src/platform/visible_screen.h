// What the person at the virtual PC sees, for every backend: the mode, the
// visible text page or the graphics frame, and the border. A backend that
// draws pixels (a window) takes the screen as a picture in the sixteen PC
// colours; the terminal lays it out in character cells of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/video.h"

namespace belmara {

struct VisibleScreen {
    ScreenMode mode = ScreenMode::text80;
    const TextPage* page = nullptr;
    const GraphicsFrame* frame = nullptr;
    int border = 0;
    static VisibleScreen of(const Video& video);
};

// The screen as the PC's display drew it: one PC colour (0..15) a pixel,
// 640x200 for 80-column text (8x8 characters), 320x200 for 40-column text
// and graphics. `border` is the colour around it (in graphics, the
// background).
struct ScreenPicture {
    int width = 0;
    int height = 0;
    int border = 0;
    std::vector<std::uint8_t> colours;
    std::uint8_t at(int x, int y) const { return colours[static_cast<std::size_t>(y) * width + x]; }
};

// The colour around the picture: the border in text, and in graphics the
// background, which the PC's display also showed in the margin.
int shown_border(const Video& video);

// Draws `screen` into `out`, reusing its storage.
void compose_picture(const VisibleScreen& screen, ScreenPicture& out);

}  // namespace belmara
