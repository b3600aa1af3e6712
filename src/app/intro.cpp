#include "app/intro.h"

#include <optional>

#include "engine/tape.h"
#include "engine/tape_check.h"
#include "engine/whole_race.h"
#include "menus/menus.h"
#include "race/graphic_race.h"

namespace belmara {

namespace {

constexpr const char* intro_tape = "INTRO.RPY";
constexpr const char* intro_text = "HELPA.QLN";

// The intro tape comes with the program; one that would stop its race is a
// broken installation, reported as the reader would report it, before the
// race starts.
void require_sound_intro_tape(Game& game) {
    const TapeCheck fault = check_tape(game.pc.files().read(intro_tape, max_tape_bytes));
    if (fault != TapeCheck::sound) {
        report_tape_fault(fault, intro_tape);
    }
}

// For a player who has seen it: the intro's race is run from its tape with
// nothing shown or sounded, so it uses up the same generator values and
// leaves the same race tables as when it is watched, and the player's first
// race is the same race either way.
void run_intro_race_unseen(Game& game) {
    run_whole_race(game);
    close_tape(game);
}

}  // namespace

void run_intro(Game& game) {
    game.intro_running = true;
    require_sound_intro_tape(game);
    // The stored strengths, odds and purse are used as they are: the intro
    // shows no race card and pays nobody.
    read_tape_head(game, intro_tape);
    if (game.skip_intro) {
        run_intro_race_unseen(game);
    } else {
        graphic_race(game);
    }
    game.intro_running = false;
    game.tape_mode = TapeMode::none;
    show_text_file(game, intro_text, std::nullopt);
}

}  // namespace belmara
