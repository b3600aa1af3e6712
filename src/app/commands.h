// The commands that run beside the game, named by the first argument:
// `belmara chances ...` and `belmara export ...`. They read the game
// directory as the game finds it, and never open the terminal's screen.
#pragma once

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace belmara {

bool is_command(const std::string& first_argument);

// Takes "--dir DIR" (or "--dir=DIR") out of a command's arguments.
std::optional<std::filesystem::path> take_dir_option(std::vector<std::string>& args);

// The exit statuses of the commands: a refusal (a damaged tape, a missing
// file) and arguments that make no sense.
inline constexpr int exit_refused = 1;
inline constexpr int exit_usage = 64;  // EX_USAGE

// A command's numeric argument: the whole text a number, or nothing.
template <typename Number>
std::optional<Number> whole_number(const std::string& text) {
    Number value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Runs the command on its arguments; returns the exit status.
int run_command(const std::string& command, const std::vector<std::string>& args,
                const std::filesystem::path& dir);

}  // namespace belmara
