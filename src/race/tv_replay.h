// TV REPLAY: pick a tape and watch its race again, changing no record.
#pragma once

#include "core/game.h"

namespace belmara {

void tv_replay(Game& game);

}  // namespace belmara
