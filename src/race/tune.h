// The post-time tune, played before every race when the sound is on.
#pragma once

#include "core/game.h"

namespace belmara {

// The 26-note post-time tune when sound_state is "S"; holds the program for
// about 4.5 seconds.
void play_tune(Game& game);

}  // namespace belmara
