#include "race/movement.h"

#include "race/random.h"

namespace belmara {

namespace {

constexpr std::array<int16, 6> cell_change{0, 4, 5, 6, 1, -1};

// What a turn looks at: whether each of the five cells around the horse is
// free (occupancy 0 or less), one bit each.
enum FreeCell : unsigned {
    inside = 1,         // x - 1, same unit, one lane in
    outside = 2,        // x + 1, same unit, one lane out
    ahead_inside = 4,   // x + 4
    ahead = 8,          // x + 5
    ahead_outside = 16  // x + 6
};

// The decision of one turn, in the order the game has always made it: cut in
// toward the rail when there is room both ahead and beside, else straight on,
// else (off the outside lane) pull out, ahead if possible. A failed draw lets
// a horse drift one lane in when that place is free.
constexpr int16 decide_move(bool succeeded, int lane, unsigned free) {
    if (!succeeded) {
        return lane != 0 && (free & inside) ? move::drop_in : move::stay;
    }
    if (lane != 0 && (free & ahead_inside) && (free & inside)) {
        return move::forward_in;
    }
    if (free & ahead) {
        return move::straight;
    }
    if (lane == 4) {
        return move::stay;
    }
    if ((free & outside) && (free & ahead_outside)) {
        return move::forward_out;
    }
    if (free & outside) {
        return move::pull_out;
    }
    return move::stay;
}

// Every decision worked out once, by draw outcome, lane and free cells, so
// that a turn runs without a guess for the processor to get wrong.
struct MoveTable {
    std::array<std::array<int16, 32>, 10> kind{};
    constexpr MoveTable() {
        for (int outcome = 0; outcome < 2; ++outcome) {
            for (int lane = 0; lane < 5; ++lane) {
                for (unsigned free = 0; free < 32; ++free) {
                    kind[outcome * 5 + lane][free] = decide_move(outcome == 1, lane, free);
                }
            }
        }
    }
};
constexpr MoveTable move_table;

inline void make_turn(Game& game, RaceTrack& track, int post, int leg, int draw) {
    const int x = game.track_pos[post];
    const int lane = x % 5;
    const bool succeeded = game.rating[game.entry[post][0]][leg - 1] >= draw;
    const auto is_free = [&track](int cell) { return track.occupancy[cell] <= 0 ? 1u : 0u; };
    // On the rail there is no cell inside; the decision never asks for it.
    const unsigned free = is_free(lane != 0 ? x - 1 : x) * inside | is_free(x + 1) * outside |
                          is_free(x + 4) * ahead_inside | is_free(x + 5) * ahead |
                          is_free(x + 6) * ahead_outside;
    const int16 kind = move_table.kind[(succeeded ? 5 : 0) + lane][free];
    // The move is made at once, so the posts still to come in this step see
    // the cell it left free and the one it took. A horse that stays leaves
    // its cell taken.
    const int to = x + cell_change[kind];
    track.move_kind[post] = kind;
    track.occupancy[x] = 0;
    track.occupancy[to] = 1;
    game.track_pos[post] = static_cast<int16>(to);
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
        track.occupancy[4 + p] = 1;
        track.occupancy[p - 1] = 1;
    }
}

void take_turn(Game& game, RaceTrack& track, int post, int leg, int draw) {
    make_turn(game, track, post, leg, draw);
}

void move_field(Game& game, RaceTrack& track, int leg) {
    const int runners = game.field_size < max_posts ? game.field_size : max_posts;
    for (int slot = 1; slot <= runners; ++slot) {
        make_turn(game, track, game.run_order[slot], leg, draw_random(game));
    }
}

void rank_field(Game& game, int leg) {
    const int runners = game.field_size < max_posts ? game.field_size : max_posts;
    // Leader first. The old game bubble-sorted; as no two horses ever share a
    // cell there are no ties, so every sort gives that same order, and an
    // insertion sort suits an order that changes little from step to step.
    for (int i = 2; i <= runners; ++i) {
        const int16 post = game.run_order[i];
        const int16 cell = game.track_pos[post];
        int j = i;
        while (j > 1 && game.track_pos[game.run_order[j - 1]] < cell) {
            game.run_order[j] = game.run_order[j - 1];
            --j;
        }
        game.run_order[j] = post;
    }
    for (int i = 1; i <= runners; ++i) {
        game.entry[game.run_order[i]][leg + 3] = static_cast<int16>(i);
    }
}

void race_pause(Game& game) {
    const std::int64_t passes = game.display_speed > 0 ? game.display_speed * 40 : 0;
    game.pc.pause_us(passes * race_pause_pass_us);
}

}  // namespace belmara
