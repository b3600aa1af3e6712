// The help menu and the main menu: one loop with two states, from which the
// program never returns (it ends by END or the End key, as ProgramEnd).
#pragma once

#include <optional>
#include <string_view>

#include "core/game.h"

namespace belmara {

// Enters the menus at the help menu. Never returns normally.
[[noreturn]] void run_menus(Game& game);

// The framed text screen of the help topics and the intro: three yellow bars,
// an optional heading, the file's lines from row 3, "HIT ANY KEY WHEN READY".
void show_text_file(Game& game, std::string_view file_name,
                    std::optional<std::string_view> heading);

}  // namespace belmara
