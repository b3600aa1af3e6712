#include "meeting/odds.h"

#include <cmath>
#include <string>

#include "core/format.h"
#include "meeting/betting.h"
#include "ui/keys.h"

namespace belmara {

int16 race_strength(int rating_total, int post, int field_size) {
    // Exact quotient: a total ending in 5 is an exact half, which goes to the
    // even neighbour as the old tote did.
    int strength = to_int16(rating_total / 10.0 - 28 + (field_size - post));
    if (post >= 6) {
        strength -= 5;
        if (strength <= 0) {
            strength = 1;
        }
    }
    return static_cast<int16>(strength);
}

int16 race_pool(int strength_sum) {
    return to_int16(8.5 * strength_sum);
}

int16 race_purse(int16 pool) {
    return to_int16(pool * point_05);
}

int strength_divisor(int strength) {
    return strength == 0 ? 1 : strength;
}

int16 race_odds(int16 pool, int strength) {
    return to_int16(static_cast<double>(pool) / strength_divisor(strength) - 10);
}

double display_time(int time_count) {
    const double seconds = std::floor(time_count / 5.0);
    return seconds + (time_count - 5 * seconds) * point_1;
}

std::string time_text(int time_count) {
    return format_using(" 2:0#.#", {display_time(time_count)});
}

std::string lengths_text(int lengths) {
    return lengths > 0 ? format_using(" ##", {static_cast<double>(lengths)}) : "  N";
}

void compute_odds(Game& game) {
    game.pc.video().print_at(1, 1, std::string(80, ' '));

    const int n = game.field_size;
    int strength_sum = 0;
    for (int post = 1; post <= n; ++post) {
        const int horse = game.entry[post][0];
        game.strength[post] = race_strength(game.rating[horse][6], post, n);
        strength_sum += game.strength[post];
    }
    game.pool = race_pool(strength_sum);
    game.purse = race_purse(game.pool);
    for (int post = 1; post <= n; ++post) {
        game.entry[post][1] = race_odds(game.pool, game.strength[post]);
    }

    if (game.tape_mode != 2) {
        show_race_card(game);
    }
}

namespace {

constexpr unsigned char double_vertical = 186;
constexpr unsigned char double_horizontal = 205;
constexpr unsigned char double_cross = 206;

void draw_card_frame(Video& video) {
    const std::string vertical(1, static_cast<char>(double_vertical));
    for (int row = 1; row <= 25; ++row) {
        video.print_at(row, 40, vertical);
    }
    const std::string half(39, static_cast<char>(double_horizontal));
    const std::string rule = half + static_cast<char>(double_cross) + half;
    for (int row = 5; row <= 20; row += 5) {
        video.print_at(row, 1, rule);
    }
}

// One past-performance line as the card shows it: purse, field, winner's
// time, post, the last four calls, lengths behind and the odds.
std::string card_past_line(const std::array<int16, 15>& line) {
    std::string text = format_using("####K ##", {as_number(line[0]), as_number(line[1])});
    text += time_text(line[2]);
    for (const int field : {3, 6, 7, 8, 9}) {
        text += format_using(" ##", {as_number(line[field])});
    }
    text += lengths_text(line[10]);
    text += format_using("###.##", {line[14] * point_1});
    return text;
}

void draw_card_box(Game& game, int post) {
    Video& video = game.pc.video();
    const int horse = game.entry[post][0];
    const int row = post <= 5 ? 5 * post - 4 : 5 * (post - 5) - 4;
    const int column = post <= 5 ? 1 : 41;
    const auto& stats = game.horse_stats[horse];

    std::string line =
        format_using("## \\         \\", {as_number(post), game.horse_name[horse].view()});
    for (int c = 0; c <= 3; ++c) {
        line += format_using(" ##", {as_number(stats[c])});
    }
    line += format_using(" $####K", {as_number(stats[4])});
    line += format_using(" ##.##", {game.entry[post][1] * point_1});
    video.print_at(row, column, line);
    video.print_at(row + 1, column, "PURSE #H W TIME  P  H  3  S  F LB  ODDS");

    // A line with no field size marks where the horse's record ends.
    for (int past = 0; past <= 1; ++past) {
        const auto& record = game.past_perf[horse][past];
        if (record[1] < 1) {
            break;
        }
        video.print_at(row + 2 + past, column, card_past_line(record));
    }
}

}  // namespace

void show_race_card(Game& game) {
    Video& video = game.pc.video();
    // Composed out of sight on page 1, then shown in one piece.
    video.set_active_page(1);
    video.set_visible_page(0);
    use_screen_colours(game);
    video.clear();
    draw_card_frame(video);
    for (int post = 1; post <= game.field_size; ++post) {
        draw_card_box(game, post);
    }
    video.set_visible_page(1);
    video.copy_page(1, 0);
    video.set_active_page(0);
    video.set_visible_page(0);

    use_highlight_colours(game);
    video.print_at(25, 1, std::string(80, ' '));
    video.print_at(25, 1,
                   "PURSE IS $" + plain_number(game.purse) + ",000'S     " +
                       "B TO BET ANYTHING ELSE FOR RACE");

    for (int bettor = 1; bettor <= bettor_count; ++bettor) {
        for (auto& slot : game.bet[bettor]) {
            slot[0] = 0;
        }
    }

    const Key pressed = wait_key(game, 0);
    game.work_text = pressed.text;
    while (game.work_text == "B" || game.work_text == "b") {
        take_bets(game);
    }
}

}  // namespace belmara
