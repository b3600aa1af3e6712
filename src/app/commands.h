// The commands that run beside the game, named by the first argument:
// `belmara chances ...` and `belmara export ...`. They read the game
// directory as the game finds it, and never open the terminal's screen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace belmara {

bool is_command(const std::string& first_argument);

// Takes "--dir DIR" (or "--dir=DIR") out of a command's arguments.
std::optional<std::filesystem::path> take_dir_option(std::vector<std::string>& args);

// Runs the command on its arguments; returns the exit status.
int run_command(const std::string& command, const std::vector<std::string>& args,
                const std::filesystem::path& dir);

}  // namespace belmara
