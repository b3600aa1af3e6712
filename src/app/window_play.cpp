/*
 * Does for a window what the terminal run does for a terminal: builds the platform from the
 * options, lends it to a game in an inner scope, and maps the end of play to a status and an
 * optional message. The message is kept until both the game and the platform are gone.
 */
#include "app/window_play.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/failure.h"
#include "platform/window_platform.h"

namespace belmara {

namespace {

constexpr int exit_failure_report = 1;
constexpr int exit_internal_error = 70;  // EX_SOFTWARE

}  // namespace

int play_in_window(const Options& options, const std::filesystem::path& dir,
                   const std::function<void(Game&)>& play) {
    std::unique_ptr<WindowPlatform> platform;
    try {
        // Building the platform has its own catch: every standard exception here gives status 1,
        // whereas during play one that is not a Failure gives 70.
        platform = std::make_unique<WindowPlatform>(GameDirectory(dir),
                                                    WindowOptions{.fast = options.fast,
                                                                  .mute = options.mute,
                                                                  .fullscreen = options.fullscreen,
                                                                  .smooth = options.smooth});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return exit_failure_report;
    }
    std::string message;
    int status = 0;
    {
        Game game(*platform);
        try {
            play(game);
        } catch (const ProgramEnd&) {
            status = 0;
        } catch (const Failure& failure) {
            message = failure.what();
            status = exit_failure_report;
        } catch (const std::exception& error) {
            // Handlers are tried from the top, so this general one has to stay last.
            message = std::string("belmara: internal error: ") + error.what();
            status = exit_internal_error;
        }
    }
    // The game, which refers to the platform, has already been destroyed at the brace above.
    platform.reset();
    if (!message.empty()) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    return status;
}

}  // namespace belmara
