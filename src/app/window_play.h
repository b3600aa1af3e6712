// A whole run of the game in a window, with the one top-level catch: the
// window is closed first, then the failure report (if any) is printed.
#pragma once

#include <filesystem>
#include <functional>

#include "app/options.h"
#include "core/game.h"

namespace belmara {

// Runs `play` on a game in a window. Returns the exit status: 0 when the
// game ends (END, the End key, closing the window), 1 when there is no
// display or after a failure report, 70 after an internal error.
int play_in_window(const Options& options, const std::filesystem::path& dir,
                   const std::function<void(Game&)>& play);

}  // namespace belmara
