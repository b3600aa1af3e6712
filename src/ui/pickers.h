// Three small choosers driven by the arrow keys: the horse picker over the
// roster screen, the spinner for a count, and the tape picker.
#pragma once

#include <string>
#include <string_view>

#include "core/game.h"

namespace belmara {

// start -1 fills pick_list (the two exit slots with exit_text) and starts on
// horse 0; start 0..47 starts on that horse, the list as it was. Returns a
// horse index, or -1 for an exit slot.
int pick_horse(Game& game, int start, std::string_view exit_text);

// Asks the question for field_size between min and max with Up, Down and
// Enter.
void spin_count(Game& game, std::string_view question, int min, int max);

// Lists the *.RPY files (at most 100) and returns the name chosen, or empty
// text for Escape or when there is no tape.
std::string pick_tape(Game& game);

}  // namespace belmara
