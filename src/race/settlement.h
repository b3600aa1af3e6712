// The settlement after a race: the winning tickets paid at the mutuel payoffs.
#pragma once

#include "core/game.h"

namespace belmara {

// Pays the winning tickets against payoff and shows the balances (when anyone
// bet). Not called for replays.
void settle_bets(Game& game);

}  // namespace belmara
