#include "core/startup.h"

#include <gtest/gtest.h>

#include "meeting/betting.h"
#include "platform/failure.h"
#include "support/test_game.h"
#include "ui/keys.h"

namespace belmara {
namespace {

using testing::TestGame;

// The start-up on a bare machine: nothing but what the Game was made with.
struct FreshStart {
    FreshStart() : machine(GameDirectory(dir.path())), game(machine) {
        dir.copy_shipped_data();
        machine.video().print_at(5, 5, "LEFT OVER");
    }
    testing::TempDir dir;
    HeadlessPlatform machine;
    Game game;
};

TEST(StartUp, FillsTheTablesLoadsTheStableAndOpensTheBettorsAccounts) {
    FreshStart s;
    s.machine.press(key::end);  // taken by the first key wait, if any
    try {
        run_game(s.game);
    } catch (const ProgramEnd&) {
    }
    EXPECT_EQ(s.game.tune[0][12], 294);
    EXPECT_EQ(s.game.race_call[5].str().substr(0, 21), "THEY ENTER THE STRECH");
    EXPECT_EQ(s.game.colour_yellow, 14);
    EXPECT_EQ(s.game.colour_state, "C");
    EXPECT_EQ(s.game.horse_name[0].str(), "SILVER STAR ");
    EXPECT_EQ(s.game.rating[47][6], 370);
    EXPECT_EQ(s.game.bettor_name[1], "DOC HOLLIS");
    EXPECT_EQ(s.game.bankroll[0], 0.0);
    for (int b = 1; b <= bettor_count; ++b) {
        EXPECT_EQ(s.game.bankroll[b], opening_balance) << b;
    }
}

// Each load needs its file; the title and the loads before it have run, the ones after have
// not, and sound is still on as it is for the title and the intro.
TEST(StartUp, AMissingStableFileStopsAtItsStepWithTheReport) {
    struct Case {
        const char* missing;
        bool stats_loaded;
        bool ratings_loaded;
        bool names_loaded;
    };
    const Case cases[] = {
        {"HSTATS.KWT", false, false, false},
        {"TRATE.KWT", true, false, false},
        {"BNAME.KWT", true, true, false},
    };
    for (const Case& c : cases) {
        FreshStart s;
        // A record in the statistics file shows whether it was loaded.
        s.dir.write("HSTATS.KWT", " 7 " + s.dir.read("HSTATS.KWT").substr(3));
        std::filesystem::remove(s.dir.path() / c.missing);
        try {
            run_game(s.game);
            ADD_FAILURE() << "no failure report without " << c.missing;
        } catch (const Failure& failure) {
            EXPECT_EQ(std::string(failure.what()), std::string("File not found in ") + c.missing);
        }
        EXPECT_EQ(s.game.horse_stats[0][0] == 7, c.stats_loaded) << c.missing;
        EXPECT_EQ(s.game.horse_name[0].str() == "SILVER STAR ", c.ratings_loaded) << c.missing;
        EXPECT_EQ(s.game.bettor_name[1] == "DOC HOLLIS", c.names_loaded) << c.missing;
        EXPECT_EQ(s.game.bankroll[1], 0.0) << c.missing;
        EXPECT_EQ(s.game.sound_state, "S") << c.missing;
        EXPECT_EQ(s.game.menu_item[13].str().substr(0, 3), "END") << c.missing;
        EXPECT_EQ(s.machine.video().row_text(0, 5).find("LEFT OVER"), std::string::npos);
        // The title came first and stays up while the stable loads.
        EXPECT_EQ(s.machine.video().mode(), ScreenMode::graphics) << c.missing;
        EXPECT_NE(s.game.trotter_image[11], ImageSlot{}) << c.missing;
    }
}

}  // namespace
}  // namespace belmara
