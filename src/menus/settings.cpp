#include "menus/settings.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "ui/keys.h"

namespace belmara {

namespace {

constexpr char full_block = '\xDB';
constexpr char light_shade = '\xB0';
constexpr int slowest_speed = 79;

// The speaker counts in clock ticks of 1/18.2 second; the tune's lengths are
// sixteenths of a tick.
std::int64_t sixteenths_to_us(std::int64_t sixteenths) {
    return std::llround(static_cast<double>(sixteenths) * 1e6 / (clock_ticks_per_second * 16.0));
}

}  // namespace

void set_display_speed(Game& game) {
    Video& video = game.pc.video();
    video.clear();
    video.print_at(11, 1, "SLOW");
    video.print_at(11, 75, "FAST");
    std::string bar;
    for (int column = 1; column <= 80; ++column) {
        bar += column <= 80 - game.display_speed ? full_block : light_shade;
    }
    video.print_at(12, 1, bar);
    video.print_at(15, 1,
                   "     USE <ENTER> FOR MENU      CURSOR RIGHT FASTER       CURSOR LEFT SLOWER");
    // Each step changes one cell, so the bar always shows 80 - speed blocks.
    for (;;) {
        const Key typed = wait_key(game, 0);
        if (typed.code == key::enter || typed.code == key::escape) {
            return;
        }
        if (typed.code == key::left && game.display_speed != slowest_speed) {
            video.print_at(12, 80 - game.display_speed, std::string(1, light_shade));
            ++game.display_speed;
        } else if (typed.code == key::right && game.display_speed != 0) {
            video.print_at(12, 81 - game.display_speed, std::string(1, full_block));
            --game.display_speed;
        }
    }
}

void toggle_sound(Game& game) {
    game.sound_state = game.sound_state == "S" ? "X" : "S";
}

void void_colours(Game& game) {
    game.colour_blue = game.colour_black;
    game.colour_yellow = game.colour_white;
    game.colour_state = "X";
}

void play_tune(Game& game) {
    if (game.sound_state != "S") {
        return;
    }
    // Every note ends at its place counted from the start of the tune, so the
    // rounding of one note never carries into the next.
    const std::int64_t start_us = game.pc.now_us();
    std::int64_t sixteenths = 0;
    auto hold_until = [&](std::int64_t more_sixteenths, int freq_hz) {
        sixteenths += more_sixteenths;
        const std::int64_t hold_us = start_us + sixteenths_to_us(sixteenths) - game.pc.now_us();
        if (freq_hz > 0) {
            game.pc.tone(freq_hz, hold_us);
        } else {
            game.pc.silence(hold_us);
        }
    };
    const std::size_t notes = game.tune[0].size();
    for (std::size_t n = 0; n < notes; ++n) {
        hold_until(game.tune[1][n], game.tune[0][n]);
        // One silent tick after every note. The speaker plays it on its own:
        // the program waits for a pause only when a note follows it, so the
        // race goes on as the last pause begins.
        if (n + 1 < notes) {
            hold_until(16, 0);
        }
    }
}

}  // namespace belmara
