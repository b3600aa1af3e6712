#include "engine/movement.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/random.h"
#include "race_fixture.h"
#include "support/test_game.h"

namespace belmara {
namespace {

using testing::finish_order;
using testing::run_model_race;
using testing::set_field;
using testing::TestGame;

TEST(StartField, PutsAllTenPostsOnTheirStartCellsWhateverTheFieldSize) {
    TestGame t(false);
    set_field(t.game, 4, 50);
    RaceTrack track;
    track.occupancy.flip(77);
    track.move_kind[3] = move::straight;
    t.game.run_order = {0, 4, 3, 2, 1, 9, 9, 9, 9, 9, 9};
    start_field(t.game, track);

    const std::array<int16, 11> start_cells{0, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4};
    EXPECT_EQ(t.game.track_pos, start_cells);
    for (int cell = 0; cell <= 135; ++cell) {
        EXPECT_EQ(track.occupancy.taken(cell), cell <= 9) << cell;
    }
    EXPECT_EQ(track.move_kind, (std::array<int16, 11>{}));
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_EQ(t.game.run_order[slot], slot);
    }
}

// One turn of post 1 from cell `from`, with other horses on `taken`.
struct TurnCase {
    const char* what;
    int from;
    std::vector<int> taken;
    int16 rating;
    // The draw succeeds when it is no greater than the rating.
    int draw;
    // The kind fixes the change of cell: 0 stays, 1 cuts in (+4), 2 goes straight (+5), 3 goes
    // forward and out (+6), 4 pulls out sideways (+1), 5 drops in (-1).
    int16 kind;
    int to;
};

TEST(TakeTurn, DecidesEachMoveInTheGamesOrder) {
    const std::vector<TurnCase> cases{
        {"off the rail with room inside and ahead-inside: cuts in", 52, {}, 50, 10, 1, 56},
        {"inside neighbour taken: cannot cut in, goes straight", 52, {51}, 50, 10, 2, 57},
        {"ahead-inside taken: goes straight", 52, {56}, 50, 10, 2, 57},
        {"on the rail: straight on", 50, {}, 50, 10, 2, 55},
        {"outside lane, ahead taken: stays although the draw succeeded",
         54,
         {53, 59},
         50,
         10,
         0,
         54},
        {"blocked ahead, room outside and ahead-outside: forward and out",
         51,
         {50, 56},
         50,
         10,
         3,
         57},
        {"rail horse blocked ahead pulls out forward", 50, {55}, 50, 10, 3, 56},
        {"blocked ahead and ahead-outside: pulls out sideways, no ground",
         51,
         {50, 56, 57},
         50,
         10,
         4,
         52},
        {"boxed in ahead and outside: stays", 51, {50, 56, 52}, 50, 10, 0, 51},
        {"failed draw on the rail: stays", 50, {}, 50, 51, 0, 50},
        {"failed draw off the rail: drops one lane in", 53, {}, 50, 51, 5, 52},
        {"failed draw with the inside taken: stays", 53, {52}, 50, 51, 0, 53},
        {"a draw equal to the rating succeeds", 50, {}, 60, 60, 2, 55},
        {"a draw one above the rating fails", 50, {}, 59, 60, 0, 50},
        {"a rating of 100 or more always succeeds", 50, {}, 120, 100, 2, 55},
        {"a rating below 1 always fails", 50, {}, 0, 1, 0, 50},
        {"at the finish: forward and out to the last cell", 123, {122, 128}, 50, 10, 3, 129},
        {"outside lane at the finish: straight on", 124, {123}, 50, 10, 2, 129},
        {"the very first cell: blocked ahead and beside, stays", 0, {5, 1}, 50, 10, 0, 0},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame t(false);
        set_field(t.game, 10, 0);
        t.game.rating[0][2] = c.rating;  // post 1's horse, leg 3
        RaceTrack track;
        t.game.track_pos[1] = static_cast<int16>(c.from);
        track.occupancy.flip(c.from);
        int post = 2;
        for (int cell : c.taken) {
            t.game.track_pos[post++] = static_cast<int16>(cell);
            track.occupancy.flip(cell);
        }
        track.move_kind[1] = 3;  // left over from an earlier step

        take_turn(t.game, track, 1, 3, c.draw);

        EXPECT_EQ(track.move_kind[1], c.kind);
        EXPECT_EQ(t.game.track_pos[1], c.to);
        EXPECT_TRUE(track.occupancy.taken(c.to));
        if (c.to != c.from) {
            EXPECT_FALSE(track.occupancy.taken(c.from));
        }
        for (int cell : c.taken) {
            EXPECT_TRUE(track.occupancy.taken(cell));
        }
    }
}

TEST(MoveField, FourHorsesWhoseDrawsAllSucceedRunAbreast) {
    TestGame t(false);
    set_field(t.game, 4, 100);
    RaceTrack track;
    int draws = 0;
    run_model_race(
        t.game, track,
        [&] {
            ++draws;
            return 100;
        },
        [&](int leg, int step) {
            testing::expect_invariants(t.game, track, leg);
            if (step == 1) {
                EXPECT_EQ(t.game.track_pos[1], 10);
                EXPECT_EQ(t.game.track_pos[2], 11);
                EXPECT_EQ(t.game.track_pos[3], 12);
                EXPECT_EQ(t.game.track_pos[4], 13);
                EXPECT_EQ(t.game.entry[1][4], 4);
                EXPECT_EQ(t.game.entry[2][4], 3);
                EXPECT_EQ(t.game.entry[3][4], 2);
                EXPECT_EQ(t.game.entry[4][4], 1);
            }
        });
    EXPECT_EQ(draws, 24 * 4);
    for (int post = 1; post <= 4; ++post) {
        EXPECT_EQ(t.game.track_pos[post], 124 + post);
    }
    EXPECT_EQ(finish_order(t.game), (std::vector<int>{4, 3, 2, 1}));
    // The posts beyond the field never move and keep their cells taken; post
    // 4 could never pull out past post 5's start cell.
    const std::array<int16, 6> idle{9, 0, 1, 2, 3, 4};
    for (int post = 5; post <= 10; ++post) {
        EXPECT_EQ(t.game.track_pos[post], idle[post - 5]);
        EXPECT_TRUE(track.occupancy.taken(idle[post - 5]));
    }
}

TEST(MoveField, TenHorsesWhoseDrawsAllSucceedFinishInTwoTiers) {
    TestGame t(false);
    set_field(t.game, 10, 100);
    RaceTrack track;
    run_model_race(
        t.game, track, [] { return 100; },
        [&](int leg, int step) {
            testing::expect_invariants(t.game, track, leg);
            if (step == 1) {
                // The first step goes in post order: post 6 moves after post 1
                // and takes the cell post 1 has just left.
                EXPECT_EQ(t.game.track_pos[1], 10);
                EXPECT_EQ(t.game.track_pos[6], 5);
            }
        });
    // Both rows gain 120 cells: post 1 goes from 5 to 125 and post 6 from 0 to 120. After step 1
    // the front row is ranked ahead and moves first, so it clears the cells the second row needs.
    for (int post = 1; post <= 5; ++post) {
        EXPECT_EQ(t.game.track_pos[post], 124 + post);
        EXPECT_EQ(t.game.track_pos[post + 5], 119 + post);
    }
    EXPECT_EQ(finish_order(t.game), (std::vector<int>{5, 4, 3, 2, 1, 10, 9, 8, 7, 6}));
    // Column 9 belongs to leg 6, so the final ranks must be the inverse of run_order.
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_EQ(t.game.entry[t.game.run_order[slot]][9], slot);
    }
}

TEST(MoveField, PostOneFailingItsFirstDrawEndsOneUnitBehind) {
    TestGame t(false);
    set_field(t.game, 4, 99);
    RaceTrack track;
    int turn = 0;
    // start_field puts post 1 first in run_order, so the opening draw is its own; 100 against a
    // rating of 99 fails, and each later draw of 1 succeeds.
    run_model_race(
        t.game, track, [&] { return ++turn == 1 ? 100 : 1; },
        [&](int leg, int step) {
            testing::expect_invariants(t.game, track, leg);
            if (step == 1) {
                EXPECT_EQ(t.game.track_pos[1], 5);
            }
        });
    // Post 1 is on the rail and cannot drop in, so it stays on 5 and then gains 23 * 5 = 115. The
    // gap lets others move in: in step 2 post 2 cuts from 11 to 15, but it remains a row ahead.
    EXPECT_EQ(t.game.track_pos[1], 120);
    EXPECT_EQ(finish_order(t.game), (std::vector<int>{4, 3, 2, 1}));
}

TEST(MoveField, TurnsGoInRunOrderNotPostOrder) {
    // Post 6 stands behind post 1. Taking its turn first, it finds post 1
    // still ahead and post 7 beside it, and stays; in post order it would
    // have stepped into the cell post 1 left.
    TestGame t(false);
    set_field(t.game, 6, 100);
    RaceTrack track;
    start_field(t.game, track);
    t.game.run_order = {0, 6, 1, 2, 3, 4, 5, 7, 8, 9, 10};
    int draws = 0;
    move_field_drawing(t.game, track, 1, [&] {
        ++draws;
        return 1;
    });
    EXPECT_EQ(draws, 6);
    EXPECT_EQ(t.game.track_pos[6], 0);
    EXPECT_EQ(track.move_kind[6], move::stay);
    EXPECT_EQ(t.game.track_pos[1], 10);
    EXPECT_FALSE(track.occupancy.taken(5));
}

TEST(MoveField, UsesOneGeneratorDrawPerTurn) {
    TestGame t(false);
    set_field(t.game, 7, 60);
    RaceTrack track;
    // The empty function makes the race use move_field, which draws from the game's own generator.
    run_model_race(t.game, track, {});
    // The comparison holds only while the game starts from this same state. From there 24 * 7 =
    // 168 draws must end on the same state, so one draw too many or too few shows.
    std::uint32_t state = 5 * 65536;
    for (int i = 0; i < 24 * 7; ++i) {
        next_generator_draw(state);
    }
    EXPECT_EQ(t.game.random_state, state);
}

TEST(MoveField, GeneratorTurnsAgreeWithTheDrawsForRatingsOfEveryRange) {
    // A step without a tape compares the generator itself with a bound made
    // from each rating; chosen draws go through the plain comparison. Both
    // must make the same race, ratings below 1 and above 100 included.
    const std::array<int16, 8> ratings{-20, 0, 1, 37, 99, 100, 101, 300};
    TestGame t(false);
    set_field(t.game, 8, 0);
    for (int h = 0; h < 8; ++h) {
        for (int c = 0; c < 6; ++c) {
            t.game.rating[h][c] = ratings[(h + c) % 8];
        }
    }
    for (int race = 0; race < 40; ++race) {
        std::uint32_t state = t.game.random_state;
        std::vector<testing::Cells> generated;
        RaceTrack track;
        run_model_race(t.game, track, {}, [&](int, int) { generated.push_back(t.game.track_pos); });
        const std::uint32_t after = t.game.random_state;
        t.game.random_state = state;
        int step = 0;
        run_model_race(
            t.game, track, [&] { return next_generator_draw(state); },
            [&](int, int) {
                ASSERT_EQ(t.game.track_pos, generated[static_cast<std::size_t>(step)])
                    << "race " << race << " step " << step;
                ++step;
            });
        ASSERT_EQ(state, after);
        t.game.random_state = after;
    }
}

TEST(MoveField, ADrawEqualToTheRatingSucceedsAndOneAboveFailsOnTheGenerator) {
    // For every rating, the generator states on either side of the change
    // from draw = rating to draw = rating + 1, reached by stepping the
    // generator back from them (its multiplier is odd, so it has an inverse).
    std::uint32_t inverse = 1;
    for (int i = 0; i < 5; ++i) {
        inverse *= 2 - generator_multiplier * inverse;  // Newton's step, mod 2^32
    }
    const auto state_before = [&](std::uint32_t next) {
        return ((next - generator_increment) * inverse) & 0xFFFFFFu;
    };
    const auto expect_turn = [&](int rating, std::uint32_t next) {
        TestGame t(false);
        set_field(t.game, 1, static_cast<int16>(rating));
        RaceTrack track;
        start_field(t.game, track);
        t.game.random_state = state_before(next);
        std::uint32_t check = t.game.random_state;
        const int draw = next_generator_draw(check);
        ASSERT_EQ(check, next);
        move_field(t.game, track, 1);
        EXPECT_EQ(t.game.track_pos[1], draw <= rating ? 10 : 5)
            << "rating " << rating << " draw " << draw;
    };
    for (int rating = 1; rating <= 99; ++rating) {
        const std::uint32_t first_failing = (static_cast<std::uint32_t>(rating) << 24) / 100 + 1;
        for (const std::uint32_t next : {first_failing - 2, first_failing - 1, first_failing}) {
            expect_turn(rating, next);
        }
    }
    // The ends: the highest state draws 100, the lowest 1; ratings outside
    // 0..100 (a hand-edited file) act as 0 or 100.
    for (const int rating : {-5, 0, 1, 99, 100, 150}) {
        expect_turn(rating, 0xFFFFFFu);
        expect_turn(rating, 0);
    }
}

// The model as its rules read, one cell of a plain table at a time, to hold
// the game's table-driven one to.
struct ReferenceRace {
    std::array<int, 241> occupancy{};
    std::array<int, 11> cell{};
    std::array<int, 11> order{};

    explicit ReferenceRace() {
        for (int p = 1; p <= 5; ++p) {
            cell[p] = 4 + p;
            cell[p + 5] = p - 1;
            occupancy[4 + p] = occupancy[p - 1] = 1;
        }
        for (int slot = 1; slot <= 10; ++slot) {
            order[slot] = slot;
        }
    }
    bool free(int c) const { return occupancy[c] <= 0; }

    void step(const Game& game, int leg, std::uint32_t& state) {
        for (int slot = 1; slot <= game.field_size; ++slot) {
            const int p = order[slot];
            const int r = next_generator_draw(state);
            const int x = cell[p];
            const int lane = x % 5;
            int change = 0;
            if (game.rating[game.entry[p][0]][leg - 1] >= r) {
                if (lane != 0 && free(x + 4) && free(x - 1)) {
                    change = 4;
                } else if (free(x + 5)) {
                    change = 5;
                } else if (lane == 4) {
                    change = 0;
                } else if (free(x + 1) && free(x + 6)) {
                    change = 6;
                } else if (free(x + 1)) {
                    change = 1;
                }
            } else if (lane != 0 && free(x - 1)) {
                change = -1;
            }
            if (change != 0) {
                occupancy[x] = 0;
                cell[p] = x + change;
                occupancy[x + change] = 1;
            }
        }
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            for (int i = 1; i < game.field_size; ++i) {
                if (cell[order[i]] < cell[order[i + 1]]) {
                    std::swap(order[i], order[i + 1]);
                    exchanged = true;
                }
            }
        }
    }
};

TEST(MoveField, RunsEveryRaceExactlyAsTheRulesRead) {
    // Fields of every size, strong and weak horses mixed (some that never
    // succeed, so the field strings out far), each race compared step by step
    // and its invariants checked: distinct cells, a strictly ordered field.
    // Every other race moves and ranks each step apart, as the graphic race
    // does; the sizes cycle through seven, so both ways meet every size.
    TestGame t(false);
    for (int race = 0; race < 300; ++race) {
        const int size = 4 + race % 7;
        set_field(t.game, size, 0);
        for (int h = 0; h < size; ++h) {
            for (int c = 0; c < 6; ++c) {
                const int r = draw_random(t.game);
                t.game.rating[h][c] = static_cast<int16>(race % 5 == 0 && r < 20 ? 0 : r);
            }
        }
        ReferenceRace reference;
        std::uint32_t state = t.game.random_state;
        RaceTrack track;
        const auto steps =
            race % 2 == 0 ? testing::Steps::whole : testing::Steps::moved_then_ranked;
        run_model_race(
            t.game, track, {},
            [&](int leg, int step) {
                testing::expect_invariants(t.game, track, leg);
                reference.step(t.game, leg, state);
                for (int post = 1; post <= max_posts; ++post) {
                    ASSERT_EQ(t.game.track_pos[post], reference.cell[post])
                        << "race " << race << " step " << step << " post " << post;
                }
                for (int slot = 1; slot <= size; ++slot) {
                    ASSERT_EQ(t.game.run_order[slot], reference.order[slot]);
                }
            },
            steps);
        ASSERT_EQ(t.game.random_state, state);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(RankField, SortsOnlyTheFieldAndWritesTheLegsColumn) {
    TestGame t(false);
    set_field(t.game, 5, 50);
    // Posts 6 to 10 hold higher cells than any horse in the field, so a sort over all ten posts
    // would bring them to the front.
    t.game.track_pos = {0, 20, 33, 21, 40, 12, 99, 98, 97, 96, 95};
    t.game.run_order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    rank_field(t.game, 6);
    EXPECT_EQ(finish_order(t.game), (std::vector<int>{4, 2, 3, 1, 5}));
    // The slots behind the field, stored alongside it, keep their posts.
    for (int slot = 6; slot <= max_posts; ++slot) {
        EXPECT_EQ(t.game.run_order[slot], slot);
    }
    // The inverse of the order above: post 4 is first, so rank[4] is 1. Leg 6 writes column 9, and
    // column 8, leg 5's, must stay untouched.
    const std::array<int, 6> rank{0, 4, 2, 3, 1, 5};
    for (int post = 1; post <= 5; ++post) {
        EXPECT_EQ(t.game.entry[post][9], rank[post]);
        EXPECT_EQ(t.game.entry[post][8], 0);
    }
}

// The ranking as the old game made it: whole bubble-sort passes until one
// makes no exchange.
std::array<int16, 11> bubble_sorted(const Game& game) {
    std::array<int16, 11> order = game.run_order;
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 1; i < game.field_size; ++i) {
            if (game.track_pos[order[i]] < game.track_pos[order[i + 1]]) {
                std::swap(order[i], order[i + 1]);
                exchanged = true;
            }
        }
    }
    return order;
}

TEST(RankField, GivesTheBubbleSortsOrderEvenWithTies) {
    TestGame t(false);
    std::uint32_t seed = 99;
    auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    for (int round = 0; round < 3000; ++round) {
        const int size = 4 + round % 7;
        set_field(t.game, size, 50);
        // A shuffled order, and cells from a narrow range so that ties come
        // up (they never do in a race, where no two horses share a cell).
        for (int slot = 1; slot <= max_posts; ++slot) {
            t.game.run_order[slot] = static_cast<int16>(slot);
        }
        for (int slot = size; slot > 1; --slot) {
            std::swap(t.game.run_order[slot], t.game.run_order[1 + next(slot)]);
        }
        const int spread = round % 3 == 0 ? 4 : 136;
        for (int post = 1; post <= max_posts; ++post) {
            t.game.track_pos[post] = static_cast<int16>(next(spread));
        }
        const std::array<int16, 11> expected = bubble_sorted(t.game);
        rank_field(t.game, 1 + round % 6);
        ASSERT_EQ(t.game.run_order, expected) << "round " << round;
        for (int slot = 1; slot <= size; ++slot) {
            ASSERT_EQ(t.game.entry[expected[slot]][4 + round % 6], slot);
        }
    }
}

TEST(RacePause, LastsDisplaySpeedTimesFortyPassesAndPresents) {
    for (const int speed : {0, 1, 79}) {
        TestGame t(false);
        t.game.display_speed = static_cast<int16>(speed);
        const auto before_us = t.machine.now_us();
        const int presents = t.machine.presents();
        race_pause(t.game);
        EXPECT_EQ(t.machine.now_us() - before_us, speed * 40 * race_pause_pass_us);
        EXPECT_EQ(t.machine.presents(), presents + 1);
    }
}

}  // namespace
}  // namespace belmara
