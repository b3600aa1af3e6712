// The graphics title screen; also makes the rail images and loads the eleven
// trotter images into their slots.
#pragma once

#include "core/game.h"

namespace belmara {

void show_title(Game& game);

}  // namespace belmara
