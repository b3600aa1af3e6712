#include "app/intro.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/failure.h"
#include "race_fixture.h"

namespace belmara {
namespace {

using testing::RaceGame;

std::uint32_t generator_after(int values) {
    std::uint32_t state = 5 * 65536;
    for (int i = 0; i < values; ++i) {
        state = (state * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    }
    return state;
}

TEST(Intro, ReplaysItsTapeWithoutAKeyThenWaitsOnTheIntroText) {
    RaceGame t;
    t.dir.write("HELPA.QLN", "WELCOME TO THE TRACK\r\n");
    t.game.sound_state = SoundState::on;
    const auto stats = t.game.horse_stats;
    const auto past_perf = t.game.past_perf;
    t.machine.type("x");  // only the intro text waits for a key
    run_intro(t.game);
    EXPECT_EQ(t.machine.keys_left(), 0u);
    EXPECT_FALSE(t.game.intro_running);
    EXPECT_EQ(t.game.tape_mode, TapeMode::none);
    EXPECT_EQ(t.game.pool, 0);
    EXPECT_EQ(t.game.horse_stats, stats);
    EXPECT_EQ(t.game.past_perf, past_perf);
    const int field = t.game.field_size;
    EXPECT_TRUE(field == 8 || field == 10);
    // Every draw came from the tape, yet the generator moved on by all of
    // them: the player's first race starts from the same state every run.
    EXPECT_EQ(t.game.random_state, generator_after(24 * field));

    // The tune, then the race, then the finish's beep.
    const auto& log = t.machine.speaker_log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().freq_hz, -1);
    int notes = 0;
    std::int64_t tune_end_us = 0;
    for (const auto& event : log) {
        if (event.freq_hz > 0) {
            ++notes;
            tune_end_us = event.start_us + event.duration_us;
        }
    }
    EXPECT_EQ(notes, 26);
    const std::int64_t race_us = log.back().start_us - tune_end_us;
    EXPECT_GE(race_us, 10'000'000);
    EXPECT_LE(race_us, 20'000'000);

    EXPECT_EQ(t.video().mode(), ScreenMode::text80);
    EXPECT_EQ(t.row(3).substr(0, 20), "WELCOME TO THE TRACK");
    EXPECT_NE(t.row(25).find("HIT ANY KEY WHEN READY"), std::string::npos);
}

TEST(Intro, ABrokenIntroTapeIsAFailureOfTheInstallation) {
    struct Case {
        const char* what;
        const char* bytes;  // nullptr: no file at all
        const char* wording;
    };
    const Case cases[] = {
        {"missing", nullptr, "File not found"},
        {"ends early", " 12  8 \r\n 10  1  40  1 \r\n", "Input past end of file"},
        {"eleven horses", " 12  11 \r\n", "Bad file mode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RaceGame t;
        std::filesystem::remove(t.dir.path() / "INTRO.RPY");
        if (c.bytes != nullptr) {
            t.dir.write("INTRO.RPY", c.bytes);
        }
        try {
            run_intro(t.game);
            ADD_FAILURE() << "no failure report";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.wording(), c.wording);
            EXPECT_EQ(failure.place(), "INTRO.RPY");
        }
    }
}

}  // namespace
}  // namespace belmara
