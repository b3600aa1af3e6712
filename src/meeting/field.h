// Choosing a field and running one race from the main menu.
#pragma once

#include "core/game.h"

namespace belmara {

// Picks field_size distinct horses into entry columns 0 and 3, or sets
// field_size to 0 when the player leaves by EXIT TO MENU.
void select_field(Game& game);
// The two ways a race is shown: on the 40-column oval, or as the graphics
// animation (which can be taped at post time).
enum class RaceDisplay { text, graphic };

// Field size, field, race card and bets, then the race with its result.
void run_single_race(Game& game, RaceDisplay display = RaceDisplay::text);

}  // namespace belmara
