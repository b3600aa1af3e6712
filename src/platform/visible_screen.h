// What the person at the virtual PC sees, for every backend: the mode, the
// visible text page or the graphics frame, and the border. The terminal lays
// it out in character cells; the window draws it as a picture of its own.
#pragma once

#include "platform/video.h"

namespace belmara {

struct VisibleScreen {
    ScreenMode mode = ScreenMode::text80;
    const TextPage* page = nullptr;
    const GraphicsFrame* frame = nullptr;
    int border = 0;
    static VisibleScreen of(const Video& video);
};

// The colour around the picture: the border in text, and in graphics the
// background, which the PC's display also showed in the margin.
int shown_border(const Video& video);

}  // namespace belmara
