// The help menu and the main menu: one loop, two states. Entry 0 of either
// menu switches to the other; every pass starts from a cleared screen.
#include "menus/menus.h"

#include <string>

#include "core/stable_files.h"
#include "meeting/card_of_races.h"
#include "meeting/field.h"
#include "menus/settings.h"
#include "platform/failure.h"
#include "race/tv_replay.h"
#include "records/editors.h"
#include "records/roster.h"
#include "ui/menu_select.h"

namespace belmara {

namespace {

enum class MenuState { help, main };

constexpr int switch_entry = 0;
constexpr int last_topic = 13;

void clear_menu_screen(Game& game) {
    Video& video = game.pc.video();
    video.set_mode(ScreenMode::text80);
    use_screen_colours(game);
    video.clear();
}

// Topic t is shown from HELPA.QLN (t = 1) to HELPM.QLN (t = 13).
std::string help_file(int topic) {
    return std::string("HELP") + static_cast<char>(64 + topic) + ".QLN";
}

MenuState help_menu(Game& game) {
    clear_menu_screen(game);
    Video& video = game.pc.video();
    video.print_at(3, 10, "THIS IS THE HELP MENU: select a topic or MAIN GAME MENU");
    video.print_at(4, 10, std::string(55, '='));
    game.menu_item[13] = "HARD DISC SETUP";
    game.menu_item[0] = "MAIN GAME MENU";
    const int topic = menu_select(game);
    if (topic == switch_entry) {
        game.menu_item[0] = "HELP MENU";
        game.menu_item[13] = "END";
        return MenuState::main;
    }
    if (topic >= 1 && topic <= last_topic) {
        show_text_file(game, help_file(topic), game.menu_item[topic].view());
    }
    return MenuState::help;
}

[[noreturn]] void end_program(Game& game) {
    game.pc.video().clear();
    game.pc.present();
    throw ProgramEnd{};
}

MenuState main_menu(Game& game) {
    clear_menu_screen(game);
    switch (menu_select(game)) {
        case 0:  // HELP MENU, which sets its own texts of entries 0 and 13
            return MenuState::help;
        case 1:  // GRAPHIC RACE and RACE: one picked field on the text oval
        case 2:
            run_single_race(game);
            break;
        case 3:
            run_card_of_races(game);
            break;
        case 4:
            show_past_performances(game);
            break;
        case 5:
            save_statistics(game);
            break;
        case 6:
            edit_ratings(game);
            break;
        case 7:
            set_display_speed(game);
            break;
        case 8:
            toggle_sound(game);
            break;
        case 9:
            void_colours(game);
            break;
        case 10:
            tv_replay(game);
            break;
        case 11:
            zero_statistics(game);
            break;
        case 12:
            edit_bettor_names(game);
            break;
        case 13:
            end_program(game);
        default:  // an entry without an activity: just the next pass
            break;
    }
    return MenuState::main;
}

}  // namespace

void run_menus(Game& game) {
    MenuState state = MenuState::help;
    for (;;) {
        state = state == MenuState::help ? help_menu(game) : main_menu(game);
    }
}

}  // namespace belmara
