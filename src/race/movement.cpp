#include "race/movement.h"

#include "race/random.h"
#include "race/sorting_network.h"

namespace belmara {

namespace {

// What a turn looks at, as bits of TakenCells::neighbourhood: the cells
// around a horse at cell x.
enum Neighbour : unsigned {
    inside = 1u << 0,         // x - 1, same unit, one lane in
    outside = 1u << 2,        // x + 1, same unit, one lane out
    ahead_inside = 1u << 5,   // x + 4
    ahead = 1u << 6,          // x + 5
    ahead_outside = 1u << 7,  // x + 6
};

// The decision of one turn, in the order the game has always made it: cut in
// toward the rail when there is room both ahead and beside, else straight on,
// else (off the outside lane) pull out, ahead if possible. A failed draw lets
// a horse drift one lane in when that place is free.
constexpr int16 decide_move(bool succeeded, int lane, unsigned taken) {
    const auto free = [taken](unsigned cell) { return (taken & cell) == 0; };
    if (!succeeded) {
        return lane != 0 && free(inside) ? move::drop_in : move::stay;
    }
    if (lane != 0 && free(ahead_inside) && free(inside)) {
        return move::forward_in;
    }
    if (free(ahead)) {
        return move::straight;
    }
    if (lane == 4) {
        return move::stay;
    }
    if (free(outside) && free(ahead_outside)) {
        return move::forward_out;
    }
    if (free(outside)) {
        return move::pull_out;
    }
    return move::stay;
}

constexpr std::array<int, 6> cell_change{0, 4, 5, 6, 1, -1};

// Every decision worked out once, by lane, draw outcome and the taken cells
// around, so that a turn runs without a guess for the processor to get wrong.
// An entry packs the two cells the move frees and takes, as bits of the
// neighbourhood (cell x is bit 1; a horse that stays flips nothing), the
// change of cell plus one, and the kind.
constexpr std::uint32_t pack_decision(int16 kind) {
    const int change = cell_change[kind];
    const unsigned flips = kind == move::stay ? 0u : 2u | (1u << (1 + change));
    return flips | static_cast<std::uint32_t>(change + 1) << 8 |
           static_cast<std::uint32_t>(kind) << 16;
}

struct MoveTable {
    std::array<std::uint32_t, 5 * 2 * 256> decision{};
    std::array<std::uint16_t, 136> first_of_lane{};  // by cell: where its lane's decisions start
    constexpr MoveTable() {
        for (int lane = 0; lane < 5; ++lane) {
            for (int outcome = 0; outcome < 2; ++outcome) {
                for (unsigned taken = 0; taken < 256; ++taken) {
                    decision[(lane * 2 + outcome) * 256 + taken] =
                        pack_decision(decide_move(outcome == 1, lane, taken));
                }
            }
        }
        for (int cell = 0; cell < 136; ++cell) {
            first_of_lane[cell] = static_cast<std::uint16_t>(cell % 5 * 2 * 256);
        }
    }
};
constexpr MoveTable move_table;

inline void make_turn(Game& game, TakenCells& cells, RaceTrack& track, int post, int leg,
                      int draw) {
    const int x = game.track_pos[post];
    const bool succeeded = game.rating[game.entry[post][0]][leg - 1] >= draw;
    const std::uint32_t decision =
        move_table.decision[move_table.first_of_lane[x] + (succeeded ? 256u : 0u) +
                            cells.neighbourhood(x)];
    // The move is made at once, so the posts still to come in this step see
    // the cell it left free and the one it took.
    cells.flip_around(x, decision & 0xFFu);
    track.move_kind[post] = static_cast<int16>(decision >> 16);
    game.track_pos[post] = static_cast<int16>(x + static_cast<int>(decision >> 8 & 0xFFu) - 1);
}

}  // namespace

void start_field(Game& game, RaceTrack& track) {
    track = RaceTrack{};
    for (int post = 1; post <= max_posts; ++post) {
        game.run_order[post] = static_cast<int16>(post);
    }
    // Posts 1..5 in the front tier, rail to outside; 6..10 one length behind
    // them in the same lanes.
    for (int p = 1; p <= 5; ++p) {
        game.track_pos[p] = static_cast<int16>(4 + p);
        game.track_pos[p + 5] = static_cast<int16>(p - 1);
        track.occupancy.flip(4 + p);
        track.occupancy.flip(p - 1);
    }
}

void take_turn(Game& game, RaceTrack& track, int post, int leg, int draw) {
    make_turn(game, track.occupancy, track, post, leg, draw);
}

void move_field(Game& game, RaceTrack& track, int leg) {
    const int runners = game.field_size < max_posts ? game.field_size : max_posts;
    // The taken cells, and without a tape the generator too, are worked on in
    // registers for the whole step.
    TakenCells cells = track.occupancy;
    if (game.tape_mode != 0) {
        for (int slot = 1; slot <= runners; ++slot) {
            make_turn(game, cells, track, game.run_order[slot], leg, draw_random(game));
        }
    } else {
        std::uint32_t state = game.random_state;
        for (int slot = 1; slot <= runners; ++slot) {
            make_turn(game, cells, track, game.run_order[slot], leg, next_generator_draw(state));
        }
        game.random_state = state;
    }
    track.occupancy = cells;
}

void rank_field(Game& game, int leg) {
    const int runners = game.field_size < max_posts ? game.field_size : max_posts;
    // The old game bubble-sorted, leader first, exchanging only a horse that
    // is behind the next: the descending order of the cells, the order before
    // the sort kept among equals (which never occur, as no two horses share a
    // cell). Each key holds the cell, then the slot before the sort (earlier
    // slots ahead), then the post, so sorting the keys gives that order.
    NetworkKeys key;
    key.fill(-1);  // no horse: behind every runner
    for (int i = 0; i < runners; ++i) {
        const int post = game.run_order[i + 1];
        key[i] = game.track_pos[post] * 256 + (15 - i) * 16 + post;
    }
    sort_descending(key, runners);
    for (int place = 1; place <= runners; ++place) {
        const int post = key[place - 1] & 15;
        game.run_order[place] = static_cast<int16>(post);
        game.entry[post][leg + 3] = static_cast<int16>(place);
    }
}

void race_pause(Game& game) {
    const std::int64_t passes = game.display_speed > 0 ? game.display_speed * 40 : 0;
    game.pc.pause_us(passes * race_pause_pass_us);
}

}  // namespace belmara
