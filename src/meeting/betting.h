// The betting dialog over the race card, and the settlement after the race.
#pragma once

#include "core/game.h"

namespace belmara {

// The opening balance every bettor gets at each start of the program.
inline constexpr double opening_balance = 100.0;

// One pass of the betting dialog; leaves "B" in work_text when the pass ended
// early, or the key that followed a completed bet.
void take_bets(Game& game);
// Pays the winning tickets against payoff and shows the balances (when anyone
// bet). Not called for replays.
void settle_bets(Game& game);

}  // namespace belmara
