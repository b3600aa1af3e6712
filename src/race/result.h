// The result screen: margins, times, records, payoffs and settlement.
#pragma once

#include "core/game.h"

namespace belmara {

void show_result(Game& game);

}  // namespace belmara
