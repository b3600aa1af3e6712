// A very small PNG writer for the game's graphics frame: the
// pictures, the title screen and race frames, in the period's colours.
#pragma once

#include <string>

#include "platform/video.h"

namespace belmara {

// Writes the frame as an RGB PNG, each pixel scaled up `scale` times.
void write_frame_png(const GraphicsFrame& frame, const std::string& path, int scale);

}  // namespace belmara
