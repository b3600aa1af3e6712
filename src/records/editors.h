// The stable editors: UPATE RATINGS and BETTORS NAMES. Both save their file
// on every way out but the End key.
#pragma once

#include "core/game.h"

namespace belmara {

void edit_ratings(Game& game);
void edit_bettor_names(Game& game);

}  // namespace belmara
