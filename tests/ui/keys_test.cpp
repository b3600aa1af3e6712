#include "ui/keys.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "support/test_game.h"

namespace belmara {
namespace {

TEST(WaitKey, KeyCodesAndTexts) {
    testing::TestGame t(false);
    t.machine.type("A");
    t.machine.press(key::f1);
    t.machine.press(key::up);
    t.machine.press(key::enter);
    Key a = wait_key(t.game);
    EXPECT_EQ(a.code, 65);
    EXPECT_EQ(a.text, "A");
    Key f1 = wait_key(t.game);
    EXPECT_EQ(f1.code, 1059);
    ASSERT_EQ(f1.text.size(), 2u);
    EXPECT_EQ(f1.text[0], '\0');
    EXPECT_EQ(f_key_number(f1), 1);
    EXPECT_EQ(wait_key(t.game).code, 1072);
    EXPECT_EQ(wait_key(t.game).code, 13);
}

TEST(WaitKey, EndClearsTheScreenAndEndsTheProgram) {
    testing::TestGame t(false);
    t.video().set_colours(14, 1);
    t.video().print_at(3, 3, "SOMETHING");
    t.machine.press(key::end);
    EXPECT_THROW(wait_key(t.game), ProgramEnd);
    EXPECT_EQ(t.video().cell(0, 3, 3), (Cell{' ', 14, 1}));
}

TEST(WaitKey, ClockRunsAtItsPlaceOnlyWhenAsked) {
    testing::TestGame t(false);
    t.machine.wait_then(3'000'000);
    t.machine.type("x");
    wait_key(t.game);
    EXPECT_EQ(t.row(5).substr(45, 8), std::string(8, ' '));

    t.machine.wait_then(2'000'000);
    t.machine.type("x");
    wait_key(t.game, ClockAt{5, 46});
    EXPECT_EQ(t.row(5).substr(45, 8), "09:00:05");
}

}  // namespace
}  // namespace belmara
