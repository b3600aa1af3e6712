#include "meeting/chances_window.h"

#include <string>

#include "engine/chances.h"
#include "meeting/chances_table.h"
#include "ui/keys.h"
#include "ui/window.h"

namespace belmara {

namespace {

constexpr int top_row = 5;
constexpr int left_column = 12;
constexpr int right_column = 69;
constexpr int text_column = left_column + 2;

}  // namespace

void show_chances_window(Game& game) {
    const ChancesCounts counts = count_chances(game, chances_window_races, default_chances_seed);
    const std::vector<std::string> table = chances_table_lines(post_chances(game, counts));
    const int bottom_row = top_row + static_cast<int>(table.size()) + 5;
    show_window(game, top_row, left_column, bottom_row, right_column, 0, 1);
    use_window_colours(game);
    Video& video = game.pc.video();
    video.print_at(top_row + 1, text_column, "CHANCES IN 100,000 RUNS OF THIS RACE");
    int row = top_row + 3;
    for (const std::string& line : table) {
        video.print_at(row++, text_column, line);
    }
    video.print_at(bottom_row - 1, text_column, "HIT ANY KEY");
    wait_key(game);
    close_window(game);
}

}  // namespace belmara
