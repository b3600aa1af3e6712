#include "meeting/field.h"

#include <string>

#include "core/format.h"
#include "engine/odds.h"
#include "meeting/race_card.h"
#include "race/text_race.h"
#include "records/roster.h"
#include "ui/pickers.h"

namespace belmara {

namespace {

constexpr int16 no_horse = 99;

bool already_entered(const Game& game, int horse, int posts_filled) {
    for (int post = 1; post <= posts_filled; ++post) {
        if (game.entry[post][entry_col::horse] == horse) {
            return true;
        }
    }
    return false;
}

// Row 1 lists the field picked so far: post and the first five letters of
// the name, eight columns a post, so a full field of ten fills the row.
std::string picked_list(const Game& game, int posts_filled) {
    std::string line;
    for (int post = 1; post <= posts_filled; ++post) {
        line += format_using("##\\   \\ ",
                             {static_cast<double>(post),
                              game.horse_name[game.entry[post][entry_col::horse]].view()});
    }
    return line;
}

}  // namespace

void select_field(Game& game) {
    Video& video = game.pc.video();
    show_roster(game);
    video.print_at(1, 1, std::string(80, ' '));
    for (int post = 0; post <= game.field_size; ++post) {
        game.entry[post][entry_col::horse] = no_horse;
    }

    int position = -1;  // the picker builds its list and starts on the first horse
    for (int post = 1; post <= game.field_size; ++post) {
        int horse = 0;
        do {
            horse = pick_horse(game, position, roster_exit_text);
            position = horse;
            if (horse < 0) {
                game.field_size = 0;  // EXIT TO MENU: no race
                return;
            }
        } while (already_entered(game, horse, post - 1));  // refused without a word
        game.entry[post][entry_col::horse] = static_cast<int16>(horse);
        game.entry[post][entry_col::post] = static_cast<int16>(post);
        video.print_at(1, 1, picked_list(game, post));
    }
}

void run_single_race(Game& game) {
    game.field_size = 8;
    spin_count(game, "NUMBER OF HORSES IN RACE (4-10)?", 4, 10);
    select_field(game);
    if (game.field_size == 0) {
        return;
    }
    compute_odds(game);
    show_race_card(game);
    text_race(game);
}

}  // namespace belmara
