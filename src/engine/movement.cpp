#include "engine/movement.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/random.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#endif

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

// Every decision worked out once, by lane, the taken cells around and the
// draw's outcome, so that a turn runs without a guess for the processor to get
// wrong. Three sections, indexed alike: the two cells the move frees and
// takes, as bits of the neighbourhood (cell x is bit 1; a horse that stays
// flips nothing), which the next turn waits on; the change of cell; and the
// kind of move. Within a lane the draws that fail come first and those that
// succeed 256 on, so that the row is chosen before the taken cells are known
// and they index it as they stand: a scaled index would cost every turn a
// cycle more on its way to the next.
constexpr std::uint8_t flips_of(int16 kind) {
    return static_cast<std::uint8_t>(kind == move::stay ? 0u
                                                        : 2u | (1u << (1 + cell_change[kind])));
}

struct MoveTable {
    static constexpr std::size_t per_lane = 2 * 256;
    static constexpr std::size_t decisions = 5 * per_lane;
    static constexpr std::size_t change = decisions;    // where the changes of cell start
    static constexpr std::size_t kind = 2 * decisions;  // and the kinds
    std::array<std::uint8_t, 3 * decisions> entry{};
    constexpr MoveTable() {
        for (std::size_t lane = 0; lane < 5; ++lane) {
            for (unsigned taken = 0; taken < 256; ++taken) {
                for (std::size_t outcome = 0; outcome < 2; ++outcome) {
                    const int16 kind_of_move =
                        decide_move(outcome == 1, static_cast<int>(lane), taken);
                    const std::size_t at = lane * per_lane + outcome * 256 + taken;
                    entry[at] = flips_of(kind_of_move);
                    entry[change + at] = static_cast<std::uint8_t>(cell_change[kind_of_move]);
                    entry[kind + at] = static_cast<std::uint8_t>(kind_of_move);
                }
            }
        }
    }
};
constexpr MoveTable move_table;

// By cell and the draw's outcome (2 x cell + 1 when it succeeds): where the
// decisions of the cell's lane for that outcome start. The comparison's carry
// picks the row.
constexpr std::array<const std::uint8_t*, 2 * 136> decisions_of_cell = [] {
    std::array<const std::uint8_t*, 2 * 136> first{};
    for (std::size_t at = 0; at < first.size(); ++at) {
        first[at] = move_table.entry.data() + at / 2 % 5 * MoveTable::per_lane + at % 2 * 256;
    }
    return first;
}();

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

// For each of eight keys, how many of the others are above it. Every key
// meets every other in seven compares of whole vectors: the keys turned round
// by two, four and six lanes give the even distances, and the same turns of
// the keys with neighbours swapped give the odd ones (lane 2j meets 2j + 1,
// 2j + 3, ...; lane 2j + 1 meets 2j, 2j + 2, ...). Turns by whole pairs of
// lanes are one instruction each, and the counts are summed as a tree, not
// one after another.
[[gnu::always_inline]] inline RankKeys count_above(RankKeys keys) {
#if defined(__x86_64__) || defined(__i386__)
    // The keys once in a register, so that the compiler turns them round
    // there rather than assembling each turned copy key by key.
    __asm__("" : "+x"(keys));
#endif
    const RankKeys swapped = __builtin_shufflevector(keys, keys, 1, 0, 3, 2, 5, 4, 7, 6);
    const auto above = [&keys](RankKeys other) { return RankKeys{} - (other > keys); };
    return ((above(turn_pairs<1>(keys)) + above(turn_pairs<2>(keys))) +
            (above(turn_pairs<3>(keys)) + above(swapped))) +
           ((above(turn_pairs<1>(swapped)) + above(turn_pairs<2>(swapped))) +
            above(turn_pairs<3>(swapped)));
}

// The sum of eight counts of 0..7.
inline int sum_of(RankKeys counts) {
#if defined(__x86_64__) || defined(__i386__)
    // As bytes, one instruction adds them all.
    const __m128i packed = _mm_packus_epi16(std::bit_cast<__m128i>(counts), __m128i{});
    return _mm_cvtsi128_si32(_mm_sad_epu8(packed, __m128i{}));
#else
    int sum = 0;
    for (int lane = 0; lane < rank_lanes; ++lane) {
        sum += counts[lane];
    }
    return sum;
#endif
}

// Stores the new order of the field, slots 1..runners of `order` (the lanes
// behind them 0), in run_order in one piece; the slots behind the field keep
// the posts that stand there.
template <int runners, int... lane>
void store_order(Game& game, RankKeys order, std::integer_sequence<int, lane...>) {
    if constexpr (runners < rank_lanes) {
        constexpr RankKeys behind{(lane < runners ? int16{0} : int16{-1})...};
        RankKeys before;
        std::memcpy(&before, &game.run_order[1], sizeof before);
        order |= before & behind;
    }
    std::memcpy(&game.run_order[1], &order, sizeof order);
}

// The ranking when no two runners share a cell, as in every race: then the
// places follow from the cells alone, whatever the order before, so the
// cells of posts 1 to 8 are read straight from track_pos rather than through
// run_order, and each post's place goes to a fixed address. Of eight keys
// that all differ, 28 pairs have one above the other, and each pair of alike
// keys takes one away: so a tie shows in the sum of the counts. False, having
// written nothing, when two runners' cells are alike.
template <int runners, int... lane>
bool rank_by_post(Game& game, int leg, std::integer_sequence<int, lane...>) {
    static_assert(runners <= rank_lanes);
    // Lanes beyond the field rank behind every runner, alike among
    // themselves.
    RankKeys cell;
    std::memcpy(&cell, &game.track_pos[1], sizeof cell);
    if constexpr (runners < rank_lanes) {
        constexpr RankKeys in_field{(lane < runners ? int16{-1} : int16{0})...};
        cell = (cell & in_field) | ~in_field;
    }
    const RankKeys ahead = count_above(cell);
    constexpr int beyond = rank_lanes - runners;
    if (sum_of(ahead) != 28 - beyond * (beyond - 1) / 2) {
        return false;
    }
    const RankKeys place_of = ahead + 1;  // places count from 1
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
    store_order<runners>(game, order, std::make_integer_sequence<int, rank_lanes>{});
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

// The field ranked while it moves: each runner's key goes into its place among
// those of the runners that have turned before it as soon as its own turn is
// made, so the new order is there a few cycles after the last turn of a step
// rather than a whole ranking later. A key holds the new cell, then the slot
// before the step (earlier slots ahead, as the old game's sort kept alike
// cells), then the post, less 2^15: every key is negative, cells up to 190
// included. The keys stand highest first; empty lanes rank behind all.
struct RankingAsTheyMove {
    RankKeys keys = RankKeys{} + std::numeric_limits<int16>::min();

    void insert(int cell, int slot, int post) {
        // Known when the turn starts, and kept apart so that the new cell
        // needs only a shift and an add to become a key.
        int slot_and_post = (8 - slot) * 16 + post - (1 << 15);
#if defined(__x86_64__) || defined(__i386__)
        __asm__("" : "+r"(slot_and_post));
#endif
        const RankKeys key = RankKeys{} + static_cast<int16>(cell * 128 + slot_and_post);
        // Lane i + 1 of `after` is lane i of the keys, and lane 0 is 0, above
        // every key. A lane takes the key, its own or the one before it,
        // whichever lies between the other two: the keys above the new one
        // stay, those below move down one lane, and the new one fills the gap.
#if defined(__x86_64__) || defined(__i386__)
        const RankKeys after =
            std::bit_cast<RankKeys>(_mm_slli_si128(std::bit_cast<__m128i>(keys), sizeof(int16)));
#else
        const RankKeys after = __builtin_shufflevector(keys, RankKeys{}, 8, 0, 1, 2, 3, 4, 5, 6);
#endif
        const RankKeys lower = key < after ? key : after;
        keys = keys > lower ? keys : lower;
#if defined(__x86_64__) || defined(__i386__)
        // Made here, while the turn after this one waits on the taken cells,
        // and not left over for the end of the step.
        __asm__ volatile("" : "+x"(keys));
#endif
    }
};

// Writes the order of `ranking` to run_order and each runner's place to entry
// column leg + 3.
template <int runners, int... lane>
void take_ranking(Game& game, const RankingAsTheyMove& ranking, int leg,
                  std::integer_sequence<int, lane...>) {
    const RankKeys order = ranking.keys & 15;
    store_order<runners>(game, order, std::make_integer_sequence<int, rank_lanes>{});
    // The places go to column leg + 3 of each runner's row, found by one
    // multiply: the compiler's own way, three additions, costs every place
    // two instructions more.
    using Rows = decltype(Game::entry);
    static_assert(sizeof(Rows) == std::tuple_size_v<Rows> * sizeof(Rows::value_type));
    unsigned char* const column =
        reinterpret_cast<unsigned char*>(game.entry.data()) + (leg + 3) * sizeof(int16);
    std::size_t row_bytes = sizeof(Rows::value_type);
#if defined(__x86_64__) || defined(__i386__)
    __asm__("" : "+r"(row_bytes));
#endif
    const auto place = [&](int at) {
        if (at < runners) {
            const auto post = static_cast<std::uint16_t>(order[at]);  // 1..10
            const auto rank = static_cast<int16>(at + 1);
            std::memcpy(column + post * row_bytes, &rank, sizeof rank);
        }
    };
    (place(lane), ...);
}

// Sixty-four taken cells from cell first - 1 on, one word cut from the three:
// while the field spreads over no more than 57 cells, as it does nearly
// always, every turn of a step reads and flips its cells there, with no word
// to choose and nothing else to keep in a register. The word is kept turned
// round so that the cells of the horse whose turn it is start at bit 0: a
// turn then reads its cells with no shift and flips them with no shift back,
// and the next turn's rotation is worked out while this one waits.
struct Window {
    std::uint64_t bits;  // cell at - 1 in bit 0
    int at;
    int first;

    // Whether the turn of a horse on x can be made here.
    bool holds(int x) const { return static_cast<unsigned>(x - first) <= 56u; }
    // The cells around x, the window first turned round to x.
    unsigned neighbourhood(int x) {
        bits = std::rotr(bits, (x - at) & 63);
        at = x;
        return static_cast<unsigned>(bits & 0xFFu);
    }
    // The flips of the turn the window is turned round to.
    void flip_around(int /*x*/, unsigned flips) { bits ^= flips; }
    // The word as cut, from cell first - 1 on.
    std::uint64_t as_cut() const { return std::rotl(bits, (at - first) & 63); }
};

// The window from the hindmost runner's cell (cell c is bit c + 1 of the
// words; field_low leaves out the posts beyond the field), and the way back:
// `changed` flipped in the three words.
[[gnu::always_inline]] inline Window window_of(const TakenCells& cells, std::uint64_t field_low) {
    const std::uint64_t low = cells.low & field_low;
    const int first = low != 0            ? std::countr_zero(low) - 1
                      : cells.middle != 0 ? 63 + std::countr_zero(cells.middle)
                                          : 127 + std::countr_zero(cells.high);
    // Shifted in two, so that a shift by a whole word gives nothing.
    if (first < 64) {
        return Window{cells.low >> first | (cells.middle << 1) << (63 - first), first, first};
    }
    if (first < 128) {
        return Window{cells.middle >> (first - 64) | (cells.high << 1) << (127 - first), first,
                      first};
    }
    return Window{cells.high >> (first - 128), first, first};
}

[[gnu::always_inline]] inline void put_back(TakenCells& cells, const Window& window,
                                            std::uint64_t changed) {
    const int first = window.first;
    if (first < 64) {
        cells.low ^= changed << first;
        cells.middle ^= (changed >> 1) >> (63 - first);
    } else if (first < 128) {
        cells.middle ^= changed << (first - 64);
        cells.high ^= (changed >> 1) >> (127 - first);
    } else {
        cells.high ^= changed << (first - 128);
    }
}

// One turn of the post on cell x, on the taken cells of `cells`.
// Returns the post's new cell.
template <typename Cells>
[[gnu::always_inline]] inline int make_turn(Game& game, Cells& cells, RaceTrack& track, int post,
                                            int x, bool succeeded) {
    // Everything but the taken cells is known before the turn before is over.
    // The row's own address, so that the taken cells index it with nothing
    // to add: the next turn waits on the load of its flips.
    std::size_t twice_x = 2 * static_cast<std::size_t>(x);
#if defined(__x86_64__) || defined(__i386__)
    __asm__("" : "+r"(twice_x));  // so that the carry is added, not set and shifted
#endif
    const std::uint8_t* row = decisions_of_cell[twice_x + (succeeded ? 1u : 0u)];
    const std::size_t at = cells.neighbourhood(x);
    // The move is made at once, so the posts still to come in this step see
    // the cell it left free and the one it took.
    cells.flip_around(x, row[at]);
    track.move_kind[post] = row[MoveTable::kind + at];
    const int moved_to = x + static_cast<std::int8_t>(row[MoveTable::change + at]);
    game.track_pos[post] = static_cast<int16>(moved_to);
    return moved_to;
}

bool draw_succeeds(const Game& game, int post, int leg, int draw) {
    return game.rating[game.entry[post][0]][leg - 1] >= draw;
}

// A draw r = whole part of (state x 100 / 2^24) + 1 is at most the rating R
// exactly when state x 100 < R x 2^24, that is when state x 2^8 is below
// ceil(R x 2^24 / 100) x 2^8; so a turn compares the generator's state
// itself, without working out the draw. By rating, clamped to 0..100. The
// bound of 100, 2^32, is kept as 2^32 - 1, which every state x 2^8 (at most
// 2^32 - 2^8) is still below, so that the bounds and the state compare as
// 32-bit numbers.
constexpr std::array<std::uint32_t, 101> success_bound_of = [] {
    std::array<std::uint32_t, 101> bound{};
    for (std::uint64_t rating = 0; rating <= 100; ++rating) {
        const std::uint64_t exact = (rating * (std::uint64_t{1} << 24) + 99) / 100 << 8;
        bound[rating] = static_cast<std::uint32_t>(std::min<std::uint64_t>(exact, 0xFFFFFFFFu));
    }
    return bound;
}();

std::uint32_t success_bound(int rating) {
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
    track.field_cells_low = ~std::uint64_t{1};
    for (int post = runners + 1; post <= max_posts; ++post) {
        track.field_cells_low &= ~(std::uint64_t{1} << (game.track_pos[post] + 1));
    }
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
    make_turn(game, track.occupancy, track, post, game.track_pos[post],
              draw_succeeds(game, post, leg, draw));
}

namespace {

// Runs body.operator()<n>() for n = runners (1..10), so that a step or a
// ranking is made whole at compile time for its size of field.
template <typename Body, int... n>
void with_field_of(int runners, Body&& body, std::integer_sequence<int, n...>) {
    static_cast<void>(((runners == n + 1 && (body.template operator()<n + 1>(), true)) || ...));
}

template <typename Body>
void with_field_of(int runners, Body&& body) {
    with_field_of(runners, body, std::make_integer_sequence<int, max_posts>{});
}

// One step of a field of `runners` without a tape, made whole at compile
// time: with no count of runners to keep, the window, the generator and the
// tables' addresses all stay in registers from the first turn to the last.
// `ranked`: and the ranking after it, made as the horses move.
template <int runners, bool ranked>
void move_runners(Game& game, RaceTrack& track, int leg) {
    static_assert(!ranked || runners <= rank_lanes);
    RankingAsTheyMove ranking;
    // The generator's state is kept times 2^8 in 32 bits: its top 24 bits are
    // then the 24-bit generator, with no masking, and it compares straight
    // with the bounds.
    std::uint32_t shifted_state = game.random_state << 8;
    const std::array<std::uint32_t, max_posts + 1>& bound = track.success_bound[leg - 1];
    const auto succeeds = [&](int post) {
        shifted_state = shifted_state * generator_multiplier + (generator_increment << 8);
        return shifted_state < bound[post];
    };
    const auto turn = [&](auto& taken, int slot) {
        const int post = game.run_order[slot];
        // No horse is ever behind cell 0: read so, a cell serves as an index
        // as it stands.
        const int x = static_cast<std::uint16_t>(game.track_pos[post]);
        const int moved_to = make_turn(game, taken, track, post, x, succeeds(post));
        if constexpr (ranked) {
            ranking.insert(moved_to, slot, post);
        }
    };
    // No horse passes the highest taken cell before its own turn, so when the
    // window holds that cell it holds every turn of the step. The words stay
    // where they are meanwhile: only the window is needed in a register.
    Window window = window_of(track.occupancy, track.field_cells_low);
    if (window.holds(track.occupancy.last_taken())) [[likely]] {
        const std::uint64_t before = window.bits;
#pragma GCC unroll 10
        for (int slot = 1; slot <= runners; ++slot) {
            turn(window, slot);
        }
        put_back(track.occupancy, window, window.as_cut() ^ before);
    } else {
        // A field spread too far for the window steps on the words.
        TakenCells cells = track.occupancy;
#pragma GCC unroll 1
        for (int slot = 1; slot <= runners; ++slot) {
            turn(cells, slot);
        }
        track.occupancy = cells;
    }
    game.random_state = shifted_state >> 8;
    if constexpr (ranked) {
        take_ranking<runners>(game, ranking, leg, std::make_integer_sequence<int, rank_lanes>{});
    }
}

}  // namespace

void move_field(Game& game, RaceTrack& track, int leg) {
    const int runners = game.field_size < max_posts ? game.field_size : max_posts;
    if (game.tape_mode != TapeMode::none) {
        TakenCells cells = track.occupancy;
        for (int slot = 1; slot <= runners; ++slot) {
            const int post = game.run_order[slot];
            make_turn(game, cells, track, post, game.track_pos[post],
                      draw_succeeds(game, post, leg, draw_random(game)));
        }
        track.occupancy = cells;
        return;
    }
    with_field_of(runners, [&]<int n>() { move_runners<n, false>(game, track, leg); });
}

void step_field(Game& game, RaceTrack& track, int leg) {
    const int runners = game.field_size < max_posts ? game.field_size : max_posts;
    if (game.tape_mode != TapeMode::none || runners > rank_lanes) {
        move_field(game, track, leg);
        rank_field(game, leg);
        return;
    }
    with_field_of(runners, [&]<int n>() {
        if constexpr (n <= rank_lanes) {
            move_runners<n, true>(game, track, leg);
        }
    });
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
    with_field_of(runners, [&]<int n>() { rank_runners<n>(game, leg); });
}

void race_pause(Game& game) {
    const std::int64_t passes = game.display_speed > 0 ? game.display_speed * 40 : 0;
    game.pc.pause_us(passes * race_pause_pass_us);
}

}  // namespace belmara
