#include "app/intro.h"

#include <optional>

#include "engine/tape.h"
#include "engine/tape_check.h"
#include "menus/menus.h"
#include "platform/failure.h"
#include "race/graphic_race.h"

namespace belmara {

namespace {

constexpr const char* intro_tape = "INTRO.RPY";
constexpr const char* intro_text = "HELPA.QLN";

// The intro tape comes with the program; if it is not a whole race the
// installation is broken, and the program says so as for any missing file.
void require_sound_intro_tape(Game& game) {
    switch (check_tape(game.pc.files().read(intro_tape, max_tape_bytes))) {
        case TapeCheck::sound:
            return;
        case TapeCheck::too_short:
            throw Failure("Input past end of file", intro_tape);
        case TapeCheck::damaged:
            throw Failure("Bad file mode", intro_tape);
    }
}

}  // namespace

void run_intro(Game& game) {
    game.intro_running = true;
    require_sound_intro_tape(game);
    // The stored strengths, odds and purse are used as they are: the intro
    // shows no race card and pays nobody.
    read_tape_head(game, intro_tape);
    graphic_race(game);
    game.intro_running = false;
    game.tape_mode = TapeMode::none;
    show_text_file(game, intro_text, std::nullopt);
}

}  // namespace belmara
