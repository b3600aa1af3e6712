#include "ui/keys.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/failure.h"

namespace belmara {

namespace {

void show_clock(Game& game, int row, int column) {
    const TimeOfDay now = game.pc.time_of_day();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hours % 100, now.minutes % 100,
                  now.seconds % 100);
    game.pc.video().print_at(row, column, text);
}

Key read_key(Game& game, const std::optional<ClockAt>& clock) {
    std::optional<std::string> typed;
    while (!typed) {
        if (clock) {
            show_clock(game, clock->row, clock->column);
        }
        typed = game.pc.look_for_key();
    }
    Key pressed;
    pressed.text = *typed;
    const auto first = static_cast<unsigned char>(pressed.text.front());
    pressed.code =
        first != 0
            ? static_cast<std::int16_t>(first)
            : static_cast<std::int16_t>(1000 + static_cast<unsigned char>(pressed.text.back()));
    if (pressed.code == key::end) {
        game.pc.video().clear();
        game.pc.present();
        throw ProgramEnd{};
    }
    return pressed;
}

}  // namespace

Key wait_key(Game& game) {
    return read_key(game, std::nullopt);
}

Key wait_key(Game& game, ClockAt clock) {
    return read_key(game, clock);
}

}  // namespace belmara
