// The race as a 320x200 four-colour animation: trotter pictures in five lanes
// between scrolling rails, the view following the leader; post time may start
// a tape.
#pragma once

#include "core/game.h"

namespace belmara {

void post_time(Game& game);
void graphic_race(Game& game);

}  // namespace belmara
