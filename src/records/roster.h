// Read-only views of the stable: the roster in two columns, and the past
// performances of a horse picked from it.
#pragma once

#include <string>
#include <string_view>

#include "core/game.h"

namespace belmara {

// The 36-character horse line: name, starts, wins, seconds, thirds, earnings.
std::string horse_line(const Game& game, int horse);
void show_roster(Game& game);

// What the roster's two exit slots say, above each column.
inline constexpr std::string_view roster_exit_text = "EXIT TO MENU";
void show_past_performances(Game& game);

}  // namespace belmara
