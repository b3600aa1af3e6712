// The start-up sequence: built-in tables, title, stable files, intro, menus.
#pragma once

#include "core/game.h"

namespace belmara {

// Runs the whole sequence. Once the menus run it returns only by exception
// (ProgramEnd or Failure); without them it returns after the start-up.
void run_game(Game& game);

}  // namespace belmara
