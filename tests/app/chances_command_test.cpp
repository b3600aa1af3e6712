#include "app/chances_command.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "support/test_game.h"

namespace belmara {
namespace {

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

CommandRun chances(const testing::TempDir& dir, const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_chances_command(args, dir.path(), out, err);
    return {status, out.str(), err.str()};
}

TEST(ChancesCommand, PrintsTheFieldsChancesAsATableOrAsJson) {
    testing::TempDir dir;
    dir.copy_shipped_data();
    const CommandRun table = chances(dir, {"--races", "2000", "0", "golden spur", "2", "3"});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.substr(0, 48), "Chances in 2000 runs of the race (seed 1985), pu");
    EXPECT_NE(table.out.find("\n  2  GOLDEN SPUR "), std::string::npos) << table.out;
    EXPECT_EQ(chances(dir, {"--races", "2000", "0", "7", "2", "3"}).out, table.out);

    const CommandRun json =
        chances(dir, {"--json", "--seed", "5", "--races", "2000", "0", "7", "2", "3"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.substr(0, 44), "{\"races\": 2000, \"seed\": 5, \"purse\": 31, \"pos");
    EXPECT_NE(
        json.out.find("{\"post\": 2, \"horse\": 7, \"name\": \"GOLDEN SPUR\", \"strength\": 24, "
                      "\"odds\": 1.60, \"win\": "),
        std::string::npos)
        << json.out;
    double wins = 0;
    const std::regex win("\"win\": ([0-9.]+)");
    for (auto m = std::sregex_iterator(json.out.begin(), json.out.end(), win);
         m != std::sregex_iterator(); ++m) {
        wins += std::stod((*m)[1]);
    }
    EXPECT_NEAR(wins, 1.0, 1e-5);
    EXPECT_EQ(json.out.back(), '\n');
}

TEST(ChancesCommand, RefusesWhatMakesNoField) {
    testing::TempDir dir;
    dir.copy_shipped_data();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"0", "1", "2"}, "belmara chances: a field is 4 to 10 horses"},
        {{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "belmara chances: a field is"},
        {{"0", "1", "2", "48"}, "belmara chances: no horse 48 in the stable"},
        {{"0", "1", "2", "NOBODY"}, "belmara chances: no horse NOBODY"},
        {{"0", "1", "2", "silver star"}, "belmara chances: silver star is already in the field"},
        {{"--races", "0", "0", "1", "2", "3"}, "belmara chances: --races needs"},
        {{"--seed", "-1", "0", "1", "2", "3"}, "belmara chances: --seed needs"},
        {{"--fast", "0", "1", "2", "3"}, "belmara chances: unknown option --fast"},
    };
    for (const Case& c : cases) {
        const CommandRun run = chances(dir, c.args);
        EXPECT_EQ(run.status, 64) << c.err;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        EXPECT_TRUE(run.out.empty());
    }
    testing::TempDir empty;
    const CommandRun no_stable = chances(empty, {"0", "1", "2", "3"});
    EXPECT_EQ(no_stable.status, 1);
    EXPECT_EQ(no_stable.err, "File not found in TRATE.KWT\n");
}

}  // namespace
}  // namespace belmara
