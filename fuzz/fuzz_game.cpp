#include "fuzz_game.h"

#include <fstream>

#include "support/temp_dir.h"

namespace belmara::fuzzing {

namespace fs = std::filesystem;

namespace {

struct ShippedCopy {
    ShippedCopy() { directory.copy_shipped_data(); }
    testing::TempDir directory;
};

}  // namespace

const fs::path& game_directory() {
    static const ShippedCopy copy;
    return copy.directory.path();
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
    fill_built_in_tables(game);
}

}  // namespace belmara::fuzzing
