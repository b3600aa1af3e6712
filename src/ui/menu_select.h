// The menu selector: the entries of menu_item in a shadowed window, two blocks
// of fifteen, a cursor bar moved by the arrow keys, or an entry chosen by its
// first letter. Shows the date, a running clock and the sound and colour
// settings.
#pragma once

#include "core/game.h"

namespace belmara {

// Returns the index 0..29 of the chosen entry; page 0 is active and visible
// again and the screen colours are set.
int menu_select(Game& game);

}  // namespace belmara
