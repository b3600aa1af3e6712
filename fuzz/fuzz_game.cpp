#include "fuzz_game.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace belmara::fuzzing {

namespace fs = std::filesystem;

namespace {

struct Directory {
    Directory() {
        std::string pattern = (fs::temp_directory_path() / "belmara-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path = pattern;
        for (const auto& item : fs::directory_iterator(BELMARA_SOURCE_DATA_DIR)) {
            fs::copy_file(item.path(), path / item.path().filename());
            fs::permissions(path / item.path().filename(), fs::perms::owner_write,
                            fs::perm_options::add);
        }
    }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;
    ~Directory() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

}  // namespace

const fs::path& game_directory() {
    static const Directory directory;
    return directory.path;
}

void put_file(std::string_view name, std::span<const std::uint8_t> bytes) {
    std::ofstream out(game_directory() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void restore_file(std::string_view name) {
    fs::copy_file(fs::path(BELMARA_SOURCE_DATA_DIR) / name, game_directory() / name,
                  fs::copy_options::overwrite_existing);
}

FuzzGame::FuzzGame() : machine(GameDirectory(game_directory())), game(machine) {
    fill_tune(game);
    fill_race_calls(game);
    set_start_colours(game);
    fill_menu_items(game);
    game.sound_state = SoundState::off;
    game.colour_state = "C";
}

}  // namespace belmara::fuzzing
