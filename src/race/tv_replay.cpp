#include "race/tv_replay.h"

#include <string>

#include "engine/odds.h"
#include "engine/tape.h"
#include "engine/tape_check.h"
#include "race/graphic_race.h"
#include "ui/keys.h"
#include "ui/pickers.h"

namespace belmara {

namespace {

void show_damaged_tape(Game& game, const std::string& name) {
    Video& video = game.pc.video();
    use_highlight_colours(game);
    video.print_at(1, 1, std::string(80, ' '));
    video.print_at(1, 10, "DAMAGED TAPE " + name);
    use_screen_colours(game);
    wait_key(game);
}

}  // namespace

void tv_replay(Game& game) {
    for (;;) {
        const std::string name = pick_tape(game);
        if (name.empty()) {
            return;
        }
        // A tape on disk is anybody's file: one that would not replay a
        // whole race is refused before anything changes.
        if (check_tape(game.pc.files().read(name)) != TapeCheck::sound) {
            show_damaged_tape(game, name);
            continue;
        }
        read_tape_head(game, name);
        // The tote's line is blanked as before any race; a replay shows no
        // card and takes no bets.
        game.pc.video().print_at(1, 1, std::string(80, ' '));
        compute_odds(game);
        graphic_race(game);
        game.tape_mode = TapeMode::none;
    }
}

}  // namespace belmara
