#include "race/movement.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "race/random.h"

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

// Every decision worked out once, by lane, the draw's outcome and the taken
// cells around, so that a turn runs without a guess for the processor to get
// wrong. One table holds the two cells the move frees and takes, as bits of
// the neighbourhood (cell x is bit 1; a horse that stays flips nothing): the
// next turn waits on these, so they come alone, a byte each. The other holds
// the kind and the change of cell, which nothing in the step waits on.
constexpr std::uint8_t flips_of(int16 kind) {
    return static_cast<std::uint8_t>(kind == move::stay ? 0u
                                                        : 2u | (1u << (1 + cell_change[kind])));
}

struct Move {
    std::int8_t change;
    std::int8_t kind;
};

struct MoveTable {
    static constexpr int per_outcome = 256;
    static constexpr int per_lane = 2 * per_outcome;
    std::array<std::uint8_t, 5 * per_lane> flips{};
    std::array<Move, 5 * per_lane> move{};
    std::array<std::uint16_t, 136> first_of_lane{};  // by cell: where its lane's decisions start
    constexpr MoveTable() {
        for (int lane = 0; lane < 5; ++lane) {
            for (int outcome = 0; outcome < 2; ++outcome) {
                for (unsigned taken = 0; taken < 256; ++taken) {
                    const int16 kind = decide_move(outcome == 1, lane, taken);
                    const std::size_t at = lane * per_lane + outcome * per_outcome + taken;
                    flips[at] = flips_of(kind);
                    move[at] = Move{static_cast<std::int8_t>(cell_change[kind]),
                                    static_cast<std::int8_t>(kind)};
                }
            }
        }
        for (int cell = 0; cell < 136; ++cell) {
            first_of_lane[cell] = static_cast<std::uint16_t>(cell % 5 * per_lane);
        }
    }
};
constexpr MoveTable move_table;

// Eight ranking keys side by side in one vector register; two hold the field.
inline constexpr int rank_lanes = 8;
using RankKeys [[gnu::vector_size(2 * rank_lanes)]] = std::int16_t;

// The key of run_order slot i + 1 (of `runners`); no horse ranks behind all.
template <int runners>
int16 rank_key(const Game& game, int i) {
    return i < runners ? static_cast<int16>(game.track_pos[game.run_order[i + 1]] * 16 + 15 - i)
                       : int16{-1};
}

template <int runners, int... lane>
RankKeys rank_keys(const Game& game, int first, std::integer_sequence<int, lane...>) {
    return RankKeys{rank_key<runners>(game, first + lane)...};
}

template <int lane>
RankKeys broadcast(RankKeys keys) {
    return __builtin_shufflevector(keys, keys, lane, lane, lane, lane, lane, lane, lane, lane);
}

// The keys turned round by `pairs` pairs of lanes.
template <int pairs>
RankKeys turn_pairs(RankKeys keys) {
    constexpr int by = 2 * pairs;
    return __builtin_shufflevector(keys, keys, by % 8, (by + 1) % 8, (by + 2) % 8, (by + 3) % 8,
                                   (by + 4) % 8, (by + 5) % 8, (by + 6) % 8, (by + 7) % 8);
}

// The ranking for a field of `runners` by slot, each key set out against all
// of them in turn: for alike cells, whose order is the order before, and for
// fields of nine and ten. Made whole at compile time so that the keys live in
// registers from start to end.
// Kept out of line: it needs many registers, and a ranking that shared its
// body would save and restore them every step for nothing.
template <int runners, int... i>
[[gnu::noinline]] void rank_runners(Game& game, int leg, std::integer_sequence<int, i...>) {
    const std::array<int16, sizeof...(i)> post{game.run_order[i + 1]...};
    constexpr auto lanes = std::make_integer_sequence<int, rank_lanes>{};
    const RankKeys low = rank_keys<runners>(game, 0, lanes);
    const RankKeys high = rank_keys<runners>(game, rank_lanes, lanes);
    RankKeys low_ahead{};
    RankKeys high_ahead{};
    const auto count_above = [&](RankKeys mine) {
        low_ahead -= mine > low;
        if constexpr (runners > rank_lanes) {
            high_ahead -= mine > high;
        }
    };
    (count_above(i < rank_lanes ? broadcast<i % rank_lanes>(low) : broadcast<i % rank_lanes>(high)),
     ...);
    // Places count from 1.
    low_ahead += 1;
    high_ahead += 1;
    const auto place_of = [&](int at) {
        return at < rank_lanes ? low_ahead[at % rank_lanes] : high_ahead[at % rank_lanes];
    };
    const int column = leg + 3;
    ((game.run_order[place_of(i)] = post[i], game.entry[post[i]][column] = place_of(i)), ...);
}

// A cell read by itself. The turns have just stored the cells one by one, and
// the compiler would read neighbouring ones in one piece, which has to wait
// for those stores to reach the cache.
inline int16 cell_alone(const int16& cell) {
    int value = cell;
#if defined(__x86_64__) || defined(__i386__)
    __asm__("" : "+r"(value));
#endif
    return static_cast<int16>(value);
}

// For each of eight keys, how many of the others are above it, and whether
// one is alike. Every key meets every other in seven compares of whole
// vectors: the keys turned round by two, four and six lanes give the even
// distances, and the same turns of the keys with neighbours swapped give the
// odd ones (lane 2j meets 2j + 1, 2j + 3, ...; lane 2j + 1 meets 2j, 2j + 2,
// ...). Turns by whole pairs of lanes are one instruction each, and the counts
// are summed as a tree, not one after another: the next step cannot start
// before the ranking is written.
struct Meeting {
    RankKeys ahead;
    RankKeys alike;
};

[[gnu::always_inline]] inline Meeting meet_all(RankKeys keys) {
#if defined(__x86_64__) || defined(__i386__)
    // The keys once in a register, so that the compiler turns them round
    // there rather than assembling each turned copy key by key.
    __asm__("" : "+x"(keys));
#endif
    const RankKeys swapped = __builtin_shufflevector(keys, keys, 1, 0, 3, 2, 5, 4, 7, 6);
    const std::array<RankKeys, 7> other{
        turn_pairs<1>(keys),    turn_pairs<2>(keys),    turn_pairs<3>(keys),   swapped,
        turn_pairs<1>(swapped), turn_pairs<2>(swapped), turn_pairs<3>(swapped)};
    const auto above = [&keys](RankKeys o) { return RankKeys{} - (o > keys); };
    const auto alike = [&keys](RankKeys o) { return RankKeys{o == keys}; };
    return Meeting{((above(other[0]) + above(other[1])) + (above(other[2]) + above(other[3]))) +
                       ((above(other[4]) + above(other[5])) + above(other[6])),
                   ((alike(other[0]) | alike(other[1])) | (alike(other[2]) | alike(other[3]))) |
                       ((alike(other[4]) | alike(other[5])) | alike(other[6]))};
}

// The ranking when no two runners share a cell, as in every race: then the
// places follow from the cells alone, whatever the order before, so the
// cells of posts 1 to 8 are read straight from track_pos rather than through
// run_order, and each post's place goes to a fixed address. False, having
// written nothing, when two cells are alike.
template <int runners, int... lane>
bool rank_by_post(Game& game, int leg, std::integer_sequence<int, lane...>) {
    static_assert(runners <= rank_lanes);
    constexpr RankKeys no_horse{(lane < runners ? int16{0} : int16{-1})...};
    RankKeys cell{(lane < runners ? cell_alone(game.track_pos[lane + 1]) : int16{-1})...};
    const Meeting meeting = meet_all(cell);
    const RankKeys same = meeting.alike & ~no_horse;
    std::array<std::uint64_t, 2> halves;
    std::memcpy(halves.data(), &same, sizeof same);
    if ((halves[0] | halves[1]) != 0) {
        return false;
    }
    const RankKeys place_of = meeting.ahead + 1;  // places count from 1
    // The new order is made whole in a register and stored in one piece. The
    // next step reads its slots at once; stored one by one, at places only
    // just worked out, each of those reads would wait to learn which store
    // holds its slot.
    constexpr RankKeys slot{(lane + 1)...};
    RankKeys order{};
    const auto seat = [&]<int post>() {
        if constexpr (post <= runners) {
            order |= RankKeys(broadcast<post - 1>(place_of) == slot) & static_cast<int16>(post);
        }
    };
    (seat.template operator()<lane + 1>(), ...);
    if constexpr (runners < rank_lanes) {
        // The slots behind the field keep the posts that stand there.
        constexpr RankKeys behind{(lane < runners ? int16{0} : int16{-1})...};
        RankKeys before;
        std::memcpy(&before, &game.run_order[1], sizeof before);
        order |= before & behind;
    }
    std::memcpy(&game.run_order[1], &order, sizeof order);
    const int column = leg + 3;
    const auto place = [&](int post, int16 at) {
        if (post <= runners) {
            game.entry[post][column] = at;
        }
    };
    (place(lane + 1, place_of[lane]), ...);
    return true;
}

template <int runners>
void rank_runners(Game& game, int leg) {
    if constexpr (runners <= rank_lanes) {
        if (rank_by_post<runners>(game, leg, std::make_integer_sequence<int, rank_lanes>{})) {
            return;
        }
    }
    rank_runners<runners>(game, leg, std::make_integer_sequence<int, runners>{});
}

[[gnu::always_inline]] inline void make_turn(Game& game, TakenCells& cells, RaceTrack& track,
                                             int post, bool succeeded) {
    const int x = game.track_pos[post];
    // Everything but the taken cells is known before the turn before is over.
    const std::size_t first =
        move_table.first_of_lane[x] + (succeeded ? MoveTable::per_outcome : 0u);
    // The row's own address, so that the taken cells index it with nothing
    // to add: the next turn waits on this load.
    const std::uint8_t* flips = move_table.flips.data() + first;
#if defined(__x86_64__) || defined(__i386__)
    __asm__("" : "+r"(flips));  // else the compiler adds the offset after all
#endif
    const unsigned taken = cells.neighbourhood(x);
    // The move is made at once, so the posts still to come in this step see
    // the cell it left free and the one it took.
    cells.flip_around(x, flips[taken]);
    const Move move = move_table.move[first + taken];
    track.move_kind[post] = move.kind;
    game.track_pos[post] = static_cast<int16>(x + move.change);
}

bool draw_succeeds(const Game& game, int post, int leg, int draw) {
    return game.rating[game.entry[post][0]][leg - 1] >= draw;
}

// A draw r = whole part of (state x 100 / 2^24) + 1 is at most the rating R
// exactly when state x 100 < R x 2^24, that is when state x 2^8 is below
// ceil(R x 2^24 / 100) x 2^8; so a turn compares the generator's state
// itself, without working out the draw. By rating, clamped to 0..100.
constexpr std::array<std::uint64_t, 101> success_bound_of = [] {
    std::array<std::uint64_t, 101> bound{};
    for (std::uint64_t rating = 0; rating <= 100; ++rating) {
        bound[rating] = (rating * (std::uint64_t{1} << 24) + 99) / 100 << 8;
    }
    return bound;
}();

std::uint64_t success_bound(int rating) {
    return success_bound_of[static_cast<std::size_t>(std::clamp(rating, 0, 100))];
}

}  // namespace

void start_field(Game& game, RaceTrack& track) {
    // The bounds of the posts that run are all set below, and no others are
    // read.
    track.occupancy = TakenCells{};
    track.move_kind.fill(0);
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
    const int runners = game.field_size < max_posts ? game.field_size : max_posts;
    for (int post = 1; post <= runners; ++post) {
        const std::array<int16, 7>& rating = game.rating[game.entry[post][0]];
        // Whole, the six bounds are a few moves each; as a loop, its
        // counting costs as much again, every race.
#pragma GCC unroll 6
        for (int leg = 1; leg <= race_legs; ++leg) {
            track.success_bound[leg - 1][post] = success_bound(rating[leg - 1]);
        }
    }
}

void take_turn(Game& game, RaceTrack& track, int post, int leg, int draw) {
    make_turn(game, track.occupancy, track, post, draw_succeeds(game, post, leg, draw));
}

void move_field(Game& game, RaceTrack& track, int leg) {
    const int runners = game.field_size < max_posts ? game.field_size : max_posts;
    // The taken cells, and without a tape the generator too, are worked on in
    // registers for the whole step.
    TakenCells cells = track.occupancy;
    if (game.tape_mode != 0) {
        for (int slot = 1; slot <= runners; ++slot) {
            const int post = game.run_order[slot];
            make_turn(game, cells, track, post, draw_succeeds(game, post, leg, draw_random(game)));
        }
    } else {
        // The low 24 bits of a 32-bit generator are the 24-bit generator, so
        // the state is masked only once, at the end of the step.
        std::uint32_t state = game.random_state;
        const std::array<std::uint64_t, max_posts + 1>& bound = track.success_bound[leg - 1];
        // Unrolled, each slot's turn has branches of its own to predict: a
        // slot's horse stays in the same stretch of cells for steps on end.
#pragma GCC unroll 10
        for (int slot = 1; slot <= runners; ++slot) {
            const int post = game.run_order[slot];
            state = state * generator_multiplier + generator_increment;
            make_turn(game, cells, track, post, std::uint32_t{state << 8} < bound[post]);
        }
        game.random_state = state & 0xFFFFFFu;
    }
    track.occupancy = cells;
}

void rank_field(Game& game, int leg) {
    const int runners = game.field_size < max_posts ? game.field_size : max_posts;
    // The old game bubble-sorted, leader first, exchanging only a horse that
    // is behind the next: the descending order of the cells, the order before
    // the sort kept among equals (which never occur, as no two horses share a
    // cell). Each key holds the cell, then the slot before the sort (earlier
    // slots ahead), so keys never tie and a horse's place is one more than
    // the number of keys above its own. The field passes itself a lot (a
    // horse gaining a unit overtakes everyone in the unit it leaves), so
    // counting all pairs at once beats any sort that branches on the order.
    switch (runners) {
        case 1:
            return rank_runners<1>(game, leg);
        case 2:
            return rank_runners<2>(game, leg);
        case 3:
            return rank_runners<3>(game, leg);
        case 4:
            return rank_runners<4>(game, leg);
        case 5:
            return rank_runners<5>(game, leg);
        case 6:
            return rank_runners<6>(game, leg);
        case 7:
            return rank_runners<7>(game, leg);
        case 8:
            return rank_runners<8>(game, leg);
        case 9:
            return rank_runners<9>(game, leg);
        case 10:
            return rank_runners<10>(game, leg);
        default:
            return;
    }
}

void race_pause(Game& game) {
    const std::int64_t passes = game.display_speed > 0 ? game.display_speed * 40 : 0;
    game.pc.pause_us(passes * race_pause_pass_us);
}

}  // namespace belmara
