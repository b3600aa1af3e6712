// The betting dialog over the race card.
#pragma once

#include <string>

#include "core/game.h"

namespace belmara {

// The opening balance every bettor gets at each start of the program.
inline constexpr double opening_balance = 100.0;

// One pass of the betting dialog. Returns "B" when the pass ended early (so
// the card opens the dialog again, freshly drawn), or the key that followed a
// completed bet; Escape at the bettor prompt returns Escape.
std::string take_bets(Game& game);
}  // namespace belmara
