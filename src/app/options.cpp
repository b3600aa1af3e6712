#include "app/options.h"

#include <system_error>

#include "platform/game_directory.h"

namespace belmara {

namespace {

constexpr const char* stable_file = "TRATE.KWT";

}  // namespace

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--dir") {
            if (i + 1 == args.size() || args[i + 1].empty()) {
                error = "--dir needs a directory";
                return std::nullopt;
            }
            options.dir = args[++i];
        } else if (arg.rfind("--dir=", 0) == 0 && arg.size() > 6) {
            options.dir = arg.substr(6);
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return options;
}

std::string usage_text() {
    return "usage: belmara [--dir DIR] [--fast] [--mute] [--help] [--version]\n"
           "Harness racing and betting: a stable of 48 trotters, race cards, five bettors,\n"
           "races on a text oval or in graphics, tapes to replay them.\n"
           "\n"
           "  --dir DIR   keep the stable, the tapes and the help texts in DIR\n"
           "  --fast      no waiting: pauses, tunes and races take no real time, and\n"
           "              the tunes are not played\n"
           "  --mute      no sound and no bell, whatever the game's sound setting\n"
           "  --help      show this help and exit\n"
           "  --version   show the version and exit\n"
           "\n"
           "Without --dir the game uses the current directory when it holds TRATE.KWT,\n"
           "else $XDG_DATA_HOME/belmara (by default ~/.local/share/belmara), filled with\n"
           "the shipped files on first run. Keys: arrows, Enter, Escape, F1 to F10;\n"
           "End or Ctrl-C ends the game, Ctrl-Z suspends it.\n";
}

std::filesystem::path choose_game_directory(const Options& options, const Environment& env) {
    if (options.dir) {
        return *options.dir;
    }
    // The stable file in any case, as the game itself finds its files.
    if (GameDirectory(env.current_dir).exists(stable_file)) {
        return env.current_dir;
    }
    // XDG_DATA_HOME counts only as an absolute path; anything else
    // is ignored.
    const std::filesystem::path xdg = env.xdg_data_home;
    if (!env.xdg_data_home.empty() && xdg.is_absolute()) {
        return xdg / "belmara";
    }
    // Without a home there is no per-user directory: a relative one would be
    // made wherever the game happened to start.
    const std::filesystem::path home = env.home;
    if (env.home.empty() || !home.is_absolute()) {
        return {};
    }
    return home / ".local" / "share" / "belmara";
}

void prepare_game_directory(const std::filesystem::path& dir,
                            const std::vector<std::filesystem::path>& sources) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path* source = nullptr;
    for (const fs::path& candidate : sources) {
        if (fs::exists(candidate / stable_file, ignored)) {
            source = &candidate;
            break;
        }
    }
    fs::create_directories(dir, ignored);
    if (source == nullptr) {
        return;  // the game reports the missing files itself
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(*source, ignored)) {
        if (!entry.is_regular_file(ignored)) {
            continue;
        }
        const fs::path target = dir / entry.path().filename();
        if (fs::exists(target, ignored)) {
            continue;  // the player's own file stays as it is
        }
        fs::copy_file(entry.path(), target, ignored);
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ignored);
    }
}

}  // namespace belmara
