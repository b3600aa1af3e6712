// A whole run of the game, with the one top-level catch: the game ends on END
// or the End key, or with a failure report; the display is given back before
// anything is printed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/options.h"
#include "core/game.h"
#include "platform/platform.h"

namespace belmara {

inline constexpr int exit_failure_report = 1;
inline constexpr int exit_internal_error = 70;  // EX_SOFTWARE

struct PlayOutcome {
    int status = 0;      // 0, exit_failure_report or exit_internal_error
    std::string report;  // what to print once the display is given back
};

// Runs `play_game` on a game on `platform` and says how it ended. A save
// past the file-size limit is a full disk, whatever the display.
PlayOutcome play(Platform& platform, const std::function<void(Game&)>& play_game);

// Makes the platform, plays, gives the display back, prints the report and
// returns the exit status.
int play_and_report(const Options& options, const std::filesystem::path& dir,
                    const std::function<void(Game&)>& play_game);

}  // namespace belmara
