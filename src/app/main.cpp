// The program entry: reads the command line, finds the game directory, and
// plays the game.
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/play.h"
#include "app/startup.h"

namespace {

constexpr int exit_usage = 64;  // EX_USAGE

std::string env_or_empty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// $HOME, or where the password database says the user lives when it is unset
// or empty (a service, a bare `env -i`).
std::string home_directory() {
    std::string home = env_or_empty("HOME");
    if (home.empty()) {
        if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir) {
            home = user->pw_dir;
        }
    }
    return home;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace belmara;
    std::string error;
    const auto options = parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "belmara: %s\n%s", error.c_str(), usage_text().c_str());
        return exit_usage;
    }
    std::error_code ignored;
    const Environment env{std::filesystem::current_path(ignored), env_or_empty("XDG_DATA_HOME"),
                          home_directory()};
    const std::filesystem::path dir = choose_game_directory(*options, env);
    if (options->version) {
        std::printf("belmara %s\n", BELMARA_VERSION);
        return 0;
    }
    if (options->help) {
        std::printf("%s\nGame directory: %s\n", usage_text().c_str(),
                    dir.empty() ? "none (no home directory)" : dir.c_str());
        return 0;
    }
    if (dir.empty()) {
        std::fprintf(stderr,
                     "belmara: no home directory for the game's files: set HOME or use --dir\n");
        return 1;
    }
    if (!options->dir && dir != env.current_dir) {
        // The shipped files: beside an installed program (wherever it was
        // installed to), where it was meant to be installed, or in the source
        // tree of a build.
        std::vector<std::filesystem::path> sources;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", ignored);
        if (!program.empty()) {
            sources.push_back(program.parent_path().parent_path() / "share" / "belmara");
        }
        sources.emplace_back(BELMARA_DATA_INSTALL_DIR);
        sources.emplace_back(BELMARA_SOURCE_DATA_DIR);
        prepare_game_directory(dir, sources);
    }
    return play_and_report(*options, dir, [](Game& game) { run_game(game); });
}
