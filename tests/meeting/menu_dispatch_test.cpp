#include <gtest/gtest.h>

#include "menus/menus.h"
#include "platform/failure.h"
#include "support/screen_log.h"
#include "ui/keys.h"

namespace belmara {
namespace {

// GRAPHIC RACE and RACE ask for the field size, CARD OF RACES for the size of
// the card; leaving each at once comes back to the main menu.
TEST(MeetingFromTheMainMenu, RaceGraphicRaceAndCardOfRaces) {
    testing::LoggedGame t;
    auto& m = t.machine;
    m.type("M");
    for (const char entry : {'R', 'G'}) {
        m.type(std::string(1, entry));
        m.press(key::enter);  // eight horses
        m.press(key::up);     // EXIT TO MENU above the first horse
        m.press(key::enter);
    }
    m.type("C");
    m.press(key::escape);  // no card
    EXPECT_THROW(run_menus(t.game), KeyScriptExhausted);

    EXPECT_EQ(m.at_key(2).row(1).substr(0, 32), "NUMBER OF HORSES IN RACE (4-10)?");
    EXPECT_EQ(m.at_key(3).row(1), std::string(80, ' '));  // the picks list, empty
    EXPECT_EQ(m.at_key(4).row(1).substr(0, 12), "EXIT TO MENU");
    EXPECT_EQ(m.at_key(6).row(1).substr(0, 32), "NUMBER OF HORSES IN RACE (4-10)?");
    EXPECT_EQ(m.at_key(10).row(1).substr(0, 24), "HIT F1 FOR 12 RACES OF 4");
    EXPECT_EQ(m.seen.size(), 11U);
    EXPECT_EQ(t.game.field_size, 0);
    EXPECT_EQ(t.row(6, 1).substr(15, 9), "HELP MENU");  // back in the main menu
}

}  // namespace
}  // namespace belmara
