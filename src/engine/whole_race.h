// A whole race on the model as the race displays run it, with nothing shown:
// the field lined up, six legs of four steps, each step moved and ranked. Its
// draws are the game's own (from the tape while one is replayed), so it uses
// up as many generator values as the race would on the screen.
#pragma once

#include "core/game.h"
#include "engine/movement.h"

namespace belmara {

inline void run_whole_race(Game& game) {
    RaceTrack track;
    start_field(game, track);
    for (int leg = 1; leg <= race_legs; ++leg) {
        for (int step = 1; step <= steps_per_leg; ++step) {
            move_field(game, track, leg);
            rank_field(game, leg);
        }
    }
}

}  // namespace belmara
