// The race on the 40-column oval: digits for horses, the call on row 1 and the
// margin list beside the oval.
#pragma once

#include "core/game.h"

namespace belmara {

struct ScreenPlace {
    int row = 0;
    int column = 0;
};

ScreenPlace cell_to_screen(int cell);
void draw_post(Game& game, int post, int cell, bool erase);
void text_race(Game& game);

}  // namespace belmara
