#include "support/test_game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/key_codes.h"

namespace belmara::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device entropy;
    for (;;) {
        path_ = fs::temp_directory_path() / ("belmara-test-" + std::to_string(entropy()));
        if (fs::create_directory(path_)) {
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempDir::copy_shipped_data() const {
    for (const auto& item : fs::directory_iterator(BELMARA_SOURCE_DATA_DIR)) {
        if (item.is_regular_file()) {
            fs::copy_file(item.path(), path_ / item.path().filename(),
                          fs::copy_options::overwrite_existing);
            fs::permissions(path_ / item.path().filename(), fs::perms::owner_write,
                            fs::perm_options::add);
        }
    }
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << bytes;
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> crlf_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    EXPECT_EQ(start, bytes.size()) << "bytes after the last CR LF";
    return lines;
}

namespace {

fs::path prepared(const TempDir& dir, bool with_data) {
    if (with_data) {
        dir.copy_shipped_data();
    }
    return dir.path();
}

}  // namespace

void fill_built_in_tables(Game& game) {
    fill_tune(game);
    fill_race_calls(game);
    set_start_colours(game);
    fill_menu_items(game);
    game.sound_state = SoundState::off;
    game.colour_state = "C";
}

TestGame::TestGame(bool with_data)
    : machine(GameDirectory(prepared(dir, with_data))), game(machine) {
    fill_built_in_tables(game);
}

void type_field_of_first_four(HeadlessPlatform& keys) {
    for (int n = 0; n < 4; ++n) {
        keys.press(key::down);  // the spinner from 8 down to 4
    }
    keys.press(key::enter);
    keys.press(key::enter);  // horse 0, then 1, 2 and 3
    for (int horse = 1; horse <= 3; ++horse) {
        keys.press(key::down);
        keys.press(key::enter);
    }
}

}  // namespace belmara::testing
