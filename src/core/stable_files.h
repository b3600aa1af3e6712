// The three stable files in the game directory: TRATE.KWT (names and
// ratings), HSTATS.KWT (statistics and past performances), BNAME.KWT (bettor
// names). Loads happen once at start-up; saves replace the file safely.
#pragma once

#include "core/game.h"

namespace belmara {

void load_statistics(Game& game);
void load_ratings(Game& game);
void load_bettor_names(Game& game);
void save_statistics(Game& game);  // with its "SAVING " messages
void zero_statistics(Game& game);  // in memory only, with "CLEARING " messages
void save_ratings(Game& game);
void save_bettor_names(Game& game);

}  // namespace belmara
