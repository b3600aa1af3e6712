// DISPLAY SPEED, SOUND TOGGLE and VOID COLORS.
#pragma once

#include "core/game.h"

namespace belmara {

void set_display_speed(Game& game);
void toggle_sound(Game& game);
void void_colours(Game& game);
}  // namespace belmara
