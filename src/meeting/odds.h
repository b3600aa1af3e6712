// Strengths, pool, purse and odds of the current field, the race card, and
// the display of race times.
#pragma once

#include <string>

#include "core/game.h"

namespace belmara {

// Blanks row 1, computes strength, pool, purse and the odds in entry column 1,
// then shows the race card (with the way into betting) unless a tape is
// replayed.
void compute_odds(Game& game);
void show_race_card(Game& game);

// The race strength of a horse with the given rating total in post of a field
// of field_size: the tenth of the total less 28, plus a term for the inside
// posts; posts 6 and up give five more away but never fall below 1.
int16 race_strength(int rating_total, int post, int field_size);
// The pool of a race from the sum of its strengths, and the purse (thousands
// of dollars) from the pool.
int16 race_pool(int strength_sum);
int16 race_purse(int16 pool);
// What a strength divides the pool by: a strength of 0 (a weak horse on an
// inside post) counts as 1, so the tote never divides by nothing.
int strength_divisor(int strength);
// Odds in tenths of a post with this strength.
int16 race_odds(int16 pool, int strength);

// A time count (fifths of a second over two minutes) as seconds plus fifths:
// floor(t / 5) + (t mod 5) * 0.1 in single precision; shown through " 2:0#.#".
double display_time(int time_count);
// A time count as the race card and the result screen write it: " 2:0#.#".
std::string time_text(int time_count);
// Lengths behind as those screens write them: " ##", or "  N" for 0 or less
// (a nose, or the winner's dead heat with the second).
std::string lengths_text(int lengths);

}  // namespace belmara
