// A game on the headless machine, working in a temporary copy of the shipped
// data directory, so that no test ever writes into data/.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/headless.h"

namespace belmara::testing {

class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    // Copies every file of the shipped data/ folder here.
    void copy_shipped_data() const;
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// The lines of a text file that ends every line with CR LF; a test failure
// when anything follows the last CR LF.
std::vector<std::string> crlf_lines(const std::string& bytes);

// The built-in tables as start-up fills them, with sound off.
void fill_built_in_tables(Game& game);

// The keys of a single race's field from the field-size spinner on: four
// horses, the first four of the stable list.
void type_field_of_first_four(HeadlessPlatform& keys);

struct TestGame {
    // with_data: start from a copy of the shipped data files.
    explicit TestGame(bool with_data = true);
    TempDir dir;
    HeadlessPlatform machine;
    Game game;

    Video& video() { return machine.video(); }
    // Row text of a page as shown (columns 1..columns of the current mode).
    std::string row(int row, int page = 0) const { return machine.video().row_text(page, row); }
};

}  // namespace belmara::testing
