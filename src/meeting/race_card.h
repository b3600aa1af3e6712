// The race card: every post's record and odds on one screen, composed out of
// sight and shown whole, with the way into betting.
#pragma once

#include "core/game.h"

namespace belmara {

// Blanks row 1, shows the card of the field compute_odds has priced, clears
// the bets and waits for the key that starts the race; B opens the betting
// dialog, again after each completed bet.
void show_race_card(Game& game);

}  // namespace belmara
