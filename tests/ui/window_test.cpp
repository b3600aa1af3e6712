#include "ui/window.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace belmara {
namespace {

TEST(ShowWindow, MenuWindowCellsOnPageOneWithPageZeroUntouched) {
    testing::TestGame t(false);
    use_screen_colours(t.game);
    t.video().clear();
    t.video().print_at(10, 20, "BENEATH");
    const TextPage before = t.video().page(0);

    show_window(t.game, 5, 14, 22, 67, 0, 1);

    EXPECT_EQ(t.video().page(0), before);
    EXPECT_EQ(t.video().active_page(), 1);
    EXPECT_EQ(t.video().visible_page(), 1);
    const Cell box{' ', 0, 2};
    const Cell shadow{' ', 2, 0};
    const Cell screen{' ', 14, 1};
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            Cell expected = before[(row - 1) * 80 + (column - 1)];
            if (row >= 5 && row <= 22 && column >= 14 && column <= 67) {
                expected = box;
            } else if ((column == 13 && row >= 6 && row <= 23) ||
                       (row == 23 && column >= 14 && column <= 66)) {
                expected = shadow;
            }
            ASSERT_EQ(t.video().cell(1, row, column), expected) << row << "," << column;
        }
    }
    EXPECT_EQ(t.video().cell(1, 23, 67), screen);
    close_window(t.game);
    EXPECT_EQ(t.video().visible_page(), 0);
}

}  // namespace
}  // namespace belmara
