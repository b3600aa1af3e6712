// The intro: INTRO.RPY replayed as a graphic race, then the intro text.
#pragma once

#include "core/game.h"

namespace belmara {

void run_intro(Game& game);

}  // namespace belmara
