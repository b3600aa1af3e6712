// Strengths, pool, purse and odds of the current field, the race card, and
// the display of race times.
#pragma once

#include "core/game.h"

namespace belmara {

// Blanks row 1, computes strength, pool, purse and the odds in entry column 1,
// then shows the race card (with the way into betting) unless a tape is
// replayed.
void compute_odds(Game& game);
void show_race_card(Game& game);

// A time count (fifths of a second over two minutes) as seconds plus fifths:
// floor(t / 5) + (t mod 5) * 0.1 in single precision; shown through " 2:0#.#".
double display_time(int time_count);

}  // namespace belmara
