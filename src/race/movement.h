// The movement model at the heart of every race: cells, the decision of each
// horse turn from one draw against its leg rating, and the ranking after each
// step. Both race displays run it identically; a tape replays only because
// this is reproduced exactly, cell for cell and in the same order.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"

namespace belmara {

// The race-local tables: which cells are taken and the kind of move each post
// made in the current step (0 stay, 1 forward to the rail, 2 straight, 3
// forward outward, 4 sideways out, 5 sideways in).
struct RaceTrack {
    std::array<int16, 241> occupancy{};
    std::array<int16, 11> move_kind{};
};

void start_field(Game& game, RaceTrack& track);
void move_field(Game& game, RaceTrack& track, int leg);
void rank_field(Game& game, int leg);

// The pause of one animation step, display_speed x 40 passes long.
inline constexpr std::int64_t race_pause_pass_us = 80;
void race_pause(Game& game);

}  // namespace belmara
