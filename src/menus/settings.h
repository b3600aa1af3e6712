// DISPLAY SPEED, SOUND TOGGLE, VOID COLORS, and the post-time tune.
#pragma once

#include "core/game.h"

namespace belmara {

void set_display_speed(Game& game);
void toggle_sound(Game& game);
void void_colours(Game& game);
// The 26-note post-time tune when sound_state is "S"; holds the program for
// about 4.5 seconds.
void play_tune(Game& game);

}  // namespace belmara
