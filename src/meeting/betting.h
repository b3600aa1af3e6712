// The betting dialog over the race card.
#pragma once

#include "core/game.h"

namespace belmara {

// The opening balance every bettor gets at each start of the program.
inline constexpr double opening_balance = 100.0;

// One pass of the betting dialog; leaves "B" in work_text when the pass ended
// early, or the key that followed a completed bet.
void take_bets(Game& game);
}  // namespace belmara
