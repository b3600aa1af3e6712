// C at the race card (for a player who started the game with --chances): a
// window with the chances of the field on the card from 100,000 races, until
// a key is pressed. The game's own generator is not touched, so the race that
// follows is the same as without it.
#pragma once

#include <cstdint>

#include "core/game.h"

namespace belmara {

inline constexpr std::int64_t chances_window_races = 100'000;

void show_chances_window(Game& game);

}  // namespace belmara
