/*
 * Runs a game on a terminal platform and turns the way it ends into an exit status and at most one
 * line on stderr. The platform is built first from the options and the environment; the game then
 * lives in an inner scope and borrows it. Whatever ends play is only noted there, so that the game
 * goes first, the platform second, and the message is printed last.
 */
#include "app/terminal_play.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/failure.h"

namespace belmara {

namespace {

constexpr int exit_failure_report = 1;
constexpr int exit_internal_error = 70;  // EX_SOFTWARE

}  // namespace

std::unique_ptr<TerminalPlatform> make_terminal_platform(const Options& options,
                                                         const std::filesystem::path& dir) {
    TerminalOptions terminal;
    terminal.fast = options.fast;
    terminal.mute = options.mute;
    terminal.colours =
        colour_depth_from(std::getenv("NO_COLOR"), std::getenv("COLORTERM"), std::getenv("TERM"));
    // Only an unset STY counts as being outside; one set to an empty text still turns this off.
    terminal.back_colour_erase = std::getenv("STY") == nullptr;  // STY: inside GNU screen
    return std::make_unique<TerminalPlatform>(GameDirectory(dir), terminal, STDIN_FILENO,
                                              STDOUT_FILENO);
}

int play_in_terminal(const Options& options, const std::filesystem::path& dir,
                     const std::function<void(Game&)>& play) {
    std::unique_ptr<TerminalPlatform> platform;
    try {
        platform = make_terminal_platform(options, dir);
    } catch (const std::exception& error) {
        // No platform exists yet, so the report can be printed at once.
        std::fprintf(stderr, "belmara: %s\n", error.what());
        return exit_failure_report;
    }
    std::string message;
    int status = 0;
    {
        // Game keeps a reference to the platform, so this scope must close before the reset below.
        Game game(*platform);
        try {
            play(game);
        } catch (const ProgramEnd&) {
            status = 0;
        } catch (const Failure& failure) {
            message = failure.what();
            status = exit_failure_report;
        } catch (const std::exception& error) {
            message = std::string("belmara: internal error: ") + error.what();
            status = exit_internal_error;
        }
    }
    platform.reset();  // the terminal as it was, before anything is printed
    if (!message.empty()) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    return status;
}

}  // namespace belmara
