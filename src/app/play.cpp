#include "app/play.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#include "app/platform_factory.h"
#include "platform/failure.h"

namespace belmara {

PlayOutcome play(Platform& platform, const std::function<void(Game&)>& play_game) {
    // Past the file-size limit a write fails (EFBIG) and the save reports a
    // full disk, in any display, instead of the process dying with its file
    // half-written.
    std::signal(SIGXFSZ, SIG_IGN);
    Game game(platform);
    try {
        play_game(game);
    } catch (const ProgramEnd&) {
        return {};
    } catch (const Failure& failure) {
        return {exit_failure_report, failure.what()};
    } catch (const std::exception& error) {
        return {exit_internal_error, std::string("belmara: internal error: ") + error.what()};
    }
    return {};
}

int play_and_report(const Options& options, const std::filesystem::path& dir,
                    const std::function<void(Game&)>& play_game) {
    std::unique_ptr<Platform> platform;
    try {
        platform = make_platform(options, dir);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "belmara: %s\n", error.what());
        return exit_failure_report;
    }
    const PlayOutcome outcome = play(*platform, play_game);
    platform.reset();  // the display as it was, before anything is printed
    if (!outcome.report.empty()) {
        std::fprintf(stderr, "%s\n", outcome.report.c_str());
    }
    return outcome.status;
}

}  // namespace belmara
