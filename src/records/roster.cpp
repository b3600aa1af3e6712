/*
 * Draws the stable as two columns of 24 lines under an exit text on row 1, with horse_line
 * building each line from a horse's name and statistics.
 */
#include "records/roster.h"

#include "core/format.h"

namespace belmara {

std::string horse_line(const Game& game, int horse) {
    const auto& stats = game.horse_stats[horse];
    return format_using("\\          \\ ###",
                        {game.horse_name[horse].view(), as_number(stats[stats_col::starts])}) +
           format_using(
               " ### ### ### ####000",
               {as_number(stats[stats_col::wins]), as_number(stats[stats_col::seconds]),
                as_number(stats[stats_col::thirds]), as_number(stats[stats_col::earnings])});
}

void show_roster(Game& game) {
    Video& video = game.pc.video();
    video.clear();
    video.print_at(1, 1, roster_exit_text);
    video.print_at(1, 41, roster_exit_text);
    for (int horse = 0; horse < stable_size; ++horse) {
        // Horse 23 lands on row 25 at column 1 and horse 24 on row 2 at column 41, the same places
        // pick_horse highlights.
        video.print_at(horse % 24 + 2, horse < 24 ? 1 : 41, horse_line(game, horse));
    }
}

}  // namespace belmara
