// The movement model at the heart of every race: cells, the decision of each
// horse turn from one draw against its leg rating, and the ranking after each
// step. Both race displays run it identically; a tape replays only because
// this is reproduced exactly, cell for cell and in the same order.
//
// A cell is 5 x units run + lane (lane 0 the rail, 4 the outside). The model
// reads only the field (entry column 0), the six leg ratings and the draws; it
// never touches the machine, so a benchmark can run it as fast as it goes.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"
#include "engine/taken_cells.h"

namespace belmara {

// The kinds of move a post can make in one step, and what each adds to its
// cell.
namespace move {
inline constexpr int16 stay = 0;
inline constexpr int16 forward_in = 1;   // +4: a unit on, one lane toward the rail
inline constexpr int16 straight = 2;     // +5: a unit on, same lane
inline constexpr int16 forward_out = 3;  // +6: a unit on, one lane out
inline constexpr int16 pull_out = 4;     // +1: one lane out, no ground gained
inline constexpr int16 drop_in = 5;      // -1: one lane in, no ground gained
}  // namespace move

inline constexpr int race_legs = 6;
inline constexpr int steps_per_leg = 4;

// The race-local tables: which cells are taken, and the kind of move each
// post made in the current step (the graphic race animates from it).
struct RaceTrack {
    TakenCells occupancy;
    std::array<int16, 11> move_kind{};
    // By leg and post, what the generator's state (times 2^8) must stay below
    // for the post's draw to succeed: the ratings, taken once when the field
    // lines up, as they cannot change during a race.
    std::array<std::array<std::uint32_t, 11>, race_legs> success_bound{};
    // The low word of the taken cells without the start cells of the posts
    // beyond the field (nor cell -1, where no horse stands), to find the
    // hindmost runner by.
    std::uint64_t field_cells_low = ~std::uint64_t{1};
};

// Fresh track, run_order 1..10, and all ten posts on their start cells (posts
// beyond the field stand there, and block, for the whole race).
void start_field(Game& game, RaceTrack& track);
// One step of leg 1..6: the turns of run_order slots 1..field_size, one
// draw_random each.
void move_field(Game& game, RaceTrack& track, int leg);
// One horse turn with the given draw: decides and makes the post's move.
void take_turn(Game& game, RaceTrack& track, int post, int leg, int draw);
// Re-sorts run_order by descending cell and writes the ranks to entry column
// leg + 3.
void rank_field(Game& game, int leg);
// move_field and then rank_field, for callers with nothing to do between the
// two: the ranking is made as the horses move.
void step_field(Game& game, RaceTrack& track, int leg);

// One step whose draws come from next_draw() in place of draw_random: the
// same turns in the same order, for callers that choose the draws.
template <typename NextDraw>
void move_field_drawing(Game& game, RaceTrack& track, int leg, NextDraw&& next_draw) {
    const int runners = game.field_size < max_posts ? game.field_size : max_posts;
    for (int slot = 1; slot <= runners; ++slot) {
        take_turn(game, track, game.run_order[slot], leg, next_draw());
    }
}

// The pause of one animation step, display_speed x 40 passes long.
inline constexpr std::int64_t race_pause_pass_us = 80;
void race_pause(Game& game);

}  // namespace belmara
