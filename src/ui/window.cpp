/*
 * Paints a box and its shadow as printed blanks on a page that is not yet displayed, and flips the
 * display as the last step, so work_page and shown_page must differ.
 */
#include "ui/window.h"

#include <string>

namespace belmara {

void show_window(Game& game, int top, int left, int bottom, int right, int shown_page,
                 int work_page) {
    Video& video = game.pc.video();
    video.set_active_page(work_page);
    video.set_visible_page(shown_page);
    video.copy_page(shown_page, work_page);

    const int width = right - left + 1;
    video.set_colours(game.colour_black, game.colour_green);
    video.set_border(game.colour_blue);
    for (int row = top; row <= bottom; ++row) {
        video.print_at(row, left, std::string(static_cast<std::size_t>(width), ' '));
    }

    // The shadow falls one column to the left and one row below.
    video.set_colours(game.colour_green, game.colour_black);
    video.set_border(game.colour_blue);
    for (int row = top + 1; row <= bottom + 1; ++row) {
        video.print_at(row, left - 1, " ");
    }
    video.print_at(bottom + 1, left, std::string(static_cast<std::size_t>(width - 1), ' '));

    video.set_active_page(work_page);
    video.set_visible_page(work_page);
}

void close_window(Game& game) {
    game.pc.video().set_active_page(0);
    game.pc.video().set_visible_page(0);
}

}  // namespace belmara
