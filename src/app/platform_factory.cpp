#include "app/platform_factory.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/speaker_output.h"
#include "platform/terminal_platform.h"

namespace belmara {

std::unique_ptr<Platform> make_platform(const Options& options, const std::filesystem::path& dir) {
    const PlatformOptions chosen{options.fast, options.mute};
    TerminalOptions terminal;
    terminal.colours =
        colour_depth_from(std::getenv("NO_COLOR"), std::getenv("COLORTERM"), std::getenv("TERM"));
    terminal.back_colour_erase = std::getenv("STY") == nullptr;  // STY: inside GNU screen
    auto platform = std::make_unique<TerminalPlatform>(GameDirectory(dir), chosen, terminal,
                                                       STDIN_FILENO, STDOUT_FILENO);
    // A player at the machine hears the tune in the terminal too.
    platform->attach_speaker(speaker_for(chosen));
    return platform;
}

}  // namespace belmara
