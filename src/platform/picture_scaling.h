// The picture multiplied up into a window's own pixels, each picture pixel a
// square of scale x scale, without a graphics card: the window at a whole
// scale shows nothing else, and doing it here, row by row, is several times
// quicker than a general stretch.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/picture.h"

namespace belmara {

// Scales up to this are drawn through one row made once (8x is a 5120-pixel
// wide picture, beyond today's screens); larger ones pixel by pixel.
inline constexpr int max_whole_scale = 8;

// Rows of 0x00RRGGBB pixels, pitch_px pixels apart (a window surface).
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    int pitch_px = 0;
};

// Draws `areas` of the picture into `rows`, the picture's top left corner at
// (origin_x, origin_y), every pixel `scale` times wide and high.
void scale_picture_areas(const Picture& picture, const std::vector<PixelRect>& areas, int scale,
                         int origin_x, int origin_y, PixelRows rows);

// Fills a rectangle of `rows` with one colour (the border round the picture).
void fill_pixels(PixelRows rows, const PixelRect& rect, std::uint32_t rgb);

}  // namespace belmara
