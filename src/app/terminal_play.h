// A whole run of the game in the terminal, with the one top-level catch: the
// terminal is given back first, then the failure report (if any) is printed.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "app/options.h"
#include "core/game.h"
#include "platform/terminal_platform.h"

namespace belmara {

// The terminal backend for this process: colours as the environment says.
std::unique_ptr<TerminalPlatform> make_terminal_platform(const Options& options,
                                                         const std::filesystem::path& dir);

// Runs `play` on a game in the terminal. Returns the exit status: 0 when the
// game ends (END or the End key), 1 after a failure report, 70 after an
// internal error.
int play_in_terminal(const Options& options, const std::filesystem::path& dir,
                     const std::function<void(Game&)>& play);

}  // namespace belmara
