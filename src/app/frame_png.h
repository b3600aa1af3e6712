// A very small PNG writer: the game's graphics frame (the pictures, the title
// screen and race frames) in the period's colours, or any picture of pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video.h"

namespace belmara {

// Writes the frame as an RGB PNG, each pixel scaled up `scale` times.
void write_frame_png(const GraphicsFrame& frame, const std::string& path, int scale);

// Writes pixels (0x00RRGGBB, or 0xAARRGGBB with `alpha`, rows top first) as
// a PNG.
void write_rgb_png(int width, int height, const std::vector<std::uint32_t>& pixels,
                   const std::string& path, bool alpha = false);

}  // namespace belmara
