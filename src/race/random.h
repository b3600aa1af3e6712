// The only source of chance: a 24-bit linear congruential generator, started
// at 327680 and never reseeded, and the draw of 1..100 that every horse turn
// makes. While a tape records or replays, draws are written to or read from it.
#pragma once

#include "core/game.h"

namespace belmara {

// The next draw, 1..100. Advances the generator also while replaying.
int16 draw_random(Game& game);

}  // namespace belmara
