#include "platform/visible_screen.h"

namespace belmara {

VisibleScreen VisibleScreen::of(const Video& video) {
    return {video.mode(), &video.page(video.visible_page()), &video.frame(), video.border()};
}

int shown_border(const Video& video) {
    return video.mode() == ScreenMode::graphics ? video.frame().background : video.border();
}

}  // namespace belmara
