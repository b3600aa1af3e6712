// The start-up sequence, step by step in the order the game has always opened:
// the leftovers of interrupted saves removed, built-in tables, a cleared text
// screen, the title, the three stable files, the intro, then the menus for the
// rest of the run.
#include "app/startup.h"

#include <algorithm>
#include <cstdint>

#include "app/intro.h"
#include "core/stable_files.h"
#include "core/title.h"
#include "meeting/betting.h"
#include "menus/menus.h"

namespace belmara {

namespace {

constexpr std::int64_t title_hold_us = 3'000'000;

}  // namespace

void run_game(Game& game) {
    // What saves of a game that was killed half-way left behind goes first.
    game.pc.files().remove_stale_temporaries();

    // The tables themselves exist with their bounds from the moment the Game
    // is made: numbers 0, money 0.0, texts empty or code 0.
    fill_tune(game);
    fill_race_calls(game);
    set_start_colours(game);
    game.sound_state = SoundState::off;
    game.colour_state = "C";
    game.pc.video().clear();
    fill_menu_items(game);

    // Sound is on for the title and the intro, whatever the player chooses
    // later.
    game.sound_state = SoundState::on;

    show_title(game);
    // The title stays up while the stable loads, nothing written on it, and
    // long enough to be seen; keys typed meanwhile wait for the intro.
    game.pc.pause_us(0);
    const std::int64_t title_shown_us = game.pc.now_us();
    load_statistics(game);
    load_ratings(game);
    load_bettor_names(game);
    game.pc.pause_us(std::max<std::int64_t>(0, title_shown_us + title_hold_us - game.pc.now_us()));
    // Balances live in memory only, so every run opens with fresh money.
    for (int b = 1; b <= bettor_count; ++b) {
        game.bankroll[b] = opening_balance;
    }

    // The intro: the intro tape replayed as a graphic race, then the intro
    // text.
    run_intro(game);

    game.sound_state = SoundState::off;

    // The menus for the rest of the run; the program ends inside them.
    run_menus(game);
}

}  // namespace belmara
