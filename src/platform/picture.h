// The picture a period colour monitor showed of the virtual PC: the visible
// text page or graphics frame drawn into 640x400 pixels. The 80-column mode
// draws each cell as an 8x16 glyph, the 40-column mode the same glyph twice as
// wide, and the 320x200 graphics frame each pixel as 2x2. The border colour
// is not part of it: it fills the margin the window puts around it.
//
// Pure: video memory in, pixels out (0x00RRGGBB), so tests can look at what
// a window would show without a display.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/video.h"

namespace belmara {

inline constexpr int picture_width = 640;
inline constexpr int picture_height = 400;

struct Picture {
    std::vector<std::uint32_t> pixels =
        std::vector<std::uint32_t>(static_cast<std::size_t>(picture_width) * picture_height);
    std::uint32_t at(int x, int y) const { return pixels[y * picture_width + x]; }
};

// One of the sixteen PC colours as 0x00RRGGBB.
std::uint32_t pc_colour_rgb(int colour);

// Draws what the viewer sees (the visible page, or the graphics frame) into
// `out`.
void draw_picture(const Video& video, Picture& out);

// A rectangle of pixels: of the picture, or of the window.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where two pictures differ: bands of consecutive differing rows, each as
// wide as its differences reach, top to bottom. A race frame in which a few
// horses moved gives a few small areas, so only they need showing anew.
std::vector<PixelRect> changed_areas(const Picture& before, const Picture& after);

}  // namespace belmara
