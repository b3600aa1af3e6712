// Shadowed windows over the current screen. A window is drawn on the work
// page over a copy of the shown page and comes into view in one piece; the
// caller closes it by making page 0 active and visible again.
#pragma once

#include "core/game.h"

namespace belmara {

// Rows and columns are the box's corners, inclusive. On return work_page is
// active and visible and the shadow colours are current.
void show_window(Game& game, int top, int left, int bottom, int right, int shown_page,
                 int work_page);

// Makes page 0 active and visible again, taking any window away.
void close_window(Game& game);

}  // namespace belmara
