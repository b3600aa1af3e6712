#include "app/startup.h"

#include <gtest/gtest.h>

#include "meeting/betting.h"
#include "platform/failure.h"
#include "support/failure_report.h"
#include "support/recording_machine.h"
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
    s.machine.type(" ");        // past the intro text
    s.machine.press(key::end);  // and out of the help menu
    // A save of a game that died half-way; another file that merely looks alike.
    s.dir.write("HSTATS.KWT.tmp-999999-123456", "half a save");
    s.dir.write("NOTES.tmp-1", "the player's");
    EXPECT_THROW(run_game(s.game), ProgramEnd);
    EXPECT_FALSE(s.machine.files().exists("HSTATS.KWT.tmp-999999-123456"));
    EXPECT_TRUE(s.machine.files().exists("NOTES.tmp-1"));
    EXPECT_EQ(s.game.tune[0][12], 294);
    EXPECT_EQ(s.game.race_call[5].str().substr(0, 21), "THEY ENTER THE STRECH");
    EXPECT_EQ(s.game.colour_yellow, 14);
    EXPECT_EQ(s.game.colour_state, "C");
    EXPECT_EQ(s.game.sound_state, SoundState::off);  // off from the menus on
    EXPECT_EQ(s.game.menu_item[0].str().substr(0, 14), "MAIN GAME MENU");
    EXPECT_EQ(s.game.horse_name[0].str(), "SILVER STAR ");
    EXPECT_EQ(s.game.rating[47][6], 370);
    EXPECT_EQ(s.game.bettor_name[1], "DOC HOLLIS");
    EXPECT_EQ(s.game.bankroll[0], 0.0);
    for (int b = 1; b <= bettor_count; ++b) {
        EXPECT_EQ(s.game.bankroll[b], opening_balance) << b;
    }
}

// The title is the first picture shown and stays in view at least three
// seconds before the intro race replaces it.
TEST(StartUp, TheTitleStaysInViewForThreeSeconds) {
    testing::TempDir dir;
    dir.copy_shipped_data();
    testing::RecordingMachine machine(GameDirectory(dir.path()));
    Game game(machine);
    machine.type(" ");
    machine.press(key::end);
    EXPECT_THROW(run_game(game), ProgramEnd);
    const auto& shown = machine.shown;
    std::size_t title = 0;
    while (title < shown.size() && shown[title].mode != ScreenMode::graphics) {
        ++title;
    }
    ASSERT_LT(title, shown.size());
    std::size_t next = title + 1;
    while (next < shown.size() && shown[next].mode == ScreenMode::graphics &&
           shown[next].pixels == shown[title].pixels) {
        ++next;
    }
    ASSERT_LT(next, shown.size());
    EXPECT_GE(shown[next].at_us - shown[title].at_us, 3'000'000);
    EXPECT_LE(shown[next].at_us - shown[title].at_us, 3'500'000);
}

// Every file of the start-up is needed at its step: the steps before it have
// run and the ones after it have not; sound is still on, as it is for the
// title and the intro.
TEST(StartUp, AMissingFileStopsAtItsStepWithTheReport) {
    // The last step done before the missing file stopped the start-up.
    enum Reached { nothing, title, statistics, ratings, bettor_names, intro_race };
    struct Case {
        const char* missing;
        Reached reached;
    };
    const Case cases[] = {
        {"T11.GPH", nothing},   {"HSTATS.KWT", title},       {"TRATE.KWT", statistics},
        {"BNAME.KWT", ratings}, {"INTRO.RPY", bettor_names}, {"HELPA.QLN", intro_race},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        FreshStart s;
        // A record in the statistics file shows whether it was loaded.
        s.dir.write("HSTATS.KWT", " 7 " + s.dir.read("HSTATS.KWT").substr(3));
        std::filesystem::remove(s.dir.path() / c.missing);
        testing::expect_failure_report([&] { run_game(s.game); }, "File not found", c.missing);
        EXPECT_EQ(s.game.menu_item[13].str().substr(0, 3), "END");
        EXPECT_EQ(s.machine.video().row_text(0, 5).find("LEFT OVER"), std::string::npos);
        EXPECT_EQ(s.game.horse_stats[0][0] == 7, c.reached >= statistics);
        EXPECT_EQ(s.game.horse_name[0].str() == "SILVER STAR ", c.reached >= ratings);
        EXPECT_EQ(s.game.bettor_name[1] == "DOC HOLLIS", c.reached >= bettor_names);
        EXPECT_EQ(s.game.bankroll[1], c.reached >= bettor_names ? opening_balance : 0.0);
        // The intro race plays the post-time tune; nothing before it sounds.
        EXPECT_EQ(!s.machine.speaker_log().empty(), c.reached >= intro_race);
        EXPECT_EQ(s.game.sound_state, SoundState::on);
        EXPECT_EQ(s.game.trotter_image[11] != ImageSlot{}, c.reached >= title);
    }
}

}  // namespace
}  // namespace belmara
