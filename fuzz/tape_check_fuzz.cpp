// The tape check on any bytes, and the promise it makes: a tape it calls
// sound gives read_tape_head a field it can hold and replays its whole race
// without running out of draws.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "core/stable_files.h"
#include "core/title.h"
#include "fuzz_game.h"
#include "engine/odds.h"
#include "platform/failure.h"
#include "race/graphic_race.h"
#include "engine/tape.h"
#include "engine/tape_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace belmara;
    const std::span<const std::uint8_t> bytes(data, size);
    const TapeCheck verdict = check_tape(bytes);
    if (verdict != TapeCheck::sound) {
        // The head alone may still be read (the reader's own refusals).
        fuzzing::FuzzGame fuzz;
        try {
            read_tape_head(fuzz.game, "FUZZ.RPY",
                           std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        } catch (const Failure&) {
        }
        return 0;
    }
    fuzzing::FuzzGame fuzz;
    Game& game = fuzz.game;
    try {
        show_title(game);
        load_ratings(game);
        load_statistics(game);
        read_tape_head(game, "FUZZ.RPY", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        compute_odds(game);
        fuzz.machine.type(std::string(16, ' '));  // post time, the finish, the result
        graphic_race(game);
    } catch (const Failure& failure) {
        // A sound tape must replay: any failure report here is a fault.
        std::fprintf(stderr, "a sound tape failed: %s\n", failure.what());
        std::abort();
    }
    return 0;
}
