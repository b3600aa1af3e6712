// The start-up sequence: built-in tables, title, stable files, intro, menus.
#pragma once

#include "core/game.h"

namespace belmara {

// Runs the whole sequence. It returns only by exception: ProgramEnd or Failure.
void run_game(Game& game);

}  // namespace belmara
