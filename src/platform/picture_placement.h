// Where the picture goes in a window of any size. A period monitor showed the
// 640x400 picture on a 4:3 tube, 640x480 with the border colour in a band
// above and below it; the window shows that tube at the largest whole
// multiple that fits (every pixel the same square of screen pixels), centred,
// the border colour filling the rest. A window smaller than the tube gets it
// shrunk to fit; "smooth" fills the window at the 4:3 shape, at any scale.
#pragma once

#include "platform/picture.h"

namespace belmara {

inline constexpr int tube_width = 640;
inline constexpr int tube_height = 480;

struct PicturePlacement {
    PixelRect tube;       // the 4:3 area, border bands included
    PixelRect picture;    // the 640x400 picture within it
    int whole_scale = 0;  // 0 when the scale is not a whole number
    friend bool operator==(const PicturePlacement&, const PicturePlacement&) = default;
};

PicturePlacement place_picture(int window_width, int window_height, bool smooth);

}  // namespace belmara
