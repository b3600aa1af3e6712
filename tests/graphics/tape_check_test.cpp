#include "engine/tape_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace belmara {
namespace {

struct TapeParts {
    std::string purse = "12";
    int field = 4;
    std::vector<std::string> entries;  // per post: strength horse odds post
    std::vector<std::string> draws;
    std::string after;
};

TapeParts sound_tape(int field) {
    TapeParts parts;
    parts.field = field;
    for (int post = 1; post <= field; ++post) {
        parts.entries.push_back(std::to_string(10 + post) + "  " + std::to_string(post * 3) +
                                "  45  " + std::to_string(post));
    }
    for (int i = 0; i < 24 * field; ++i) {
        parts.draws.push_back(std::to_string(1 + (i * 37) % 100));
    }
    return parts;
}

std::vector<std::uint8_t> bytes_of(const TapeParts& parts) {
    std::string text = " " + parts.purse + "  " + std::to_string(parts.field) + " \r\n";
    for (const auto& line : parts.entries) {
        text += " " + line + " \r\n";
    }
    for (const auto& draw : parts.draws) {
        text += " " + draw + " \r\n";
    }
    text += parts.after;
    return {text.begin(), text.end()};
}

TEST(TapeCheck, TellsSoundTapesFromShortAndDamagedOnes) {
    struct Case {
        const char* what;
        TapeParts tape;
        TapeCheck expected;
    };
    std::vector<Case> cases;
    cases.push_back({"four horses", sound_tape(4), TapeCheck::sound});
    cases.push_back({"ten horses", sound_tape(10), TapeCheck::sound});
    auto with = [](TapeParts parts, auto change) {
        change(parts);
        return parts;
    };
    cases.push_back({"negative strength and purse",
                     with(sound_tape(4),
                          [](TapeParts& t) {
                              t.purse = "-3";
                              t.entries[0] = "-7  0  45  1";
                          }),
                     TapeCheck::sound});
    cases.push_back({"end-of-file byte, then rubbish",
                     with(sound_tape(4), [](TapeParts& t) { t.after = "\x1A junk 999"; }),
                     TapeCheck::sound});
    cases.push_back(
        {"field of 3", with(sound_tape(4), [](TapeParts& t) { t.field = 3; }), TapeCheck::damaged});
    cases.push_back({"field of 11", with(sound_tape(10), [](TapeParts& t) { t.field = 11; }),
                     TapeCheck::damaged});
    cases.push_back({"horse 48",
                     with(sound_tape(4), [](TapeParts& t) { t.entries[2] = "11  48  45  3"; }),
                     TapeCheck::damaged});
    cases.push_back({"horse -1",
                     with(sound_tape(4), [](TapeParts& t) { t.entries[2] = "11  -1  45  3"; }),
                     TapeCheck::damaged});
    cases.push_back({"posts out of order",
                     with(sound_tape(4), [](TapeParts& t) { t.entries[1] = "11  5  45  3"; }),
                     TapeCheck::damaged});
    cases.push_back({"draw of 0", with(sound_tape(4), [](TapeParts& t) { t.draws[50] = "0"; }),
                     TapeCheck::damaged});
    cases.push_back({"draw of 101", with(sound_tape(4), [](TapeParts& t) { t.draws[95] = "101"; }),
                     TapeCheck::damaged});
    cases.push_back({"a draw short", with(sound_tape(4), [](TapeParts& t) { t.draws.pop_back(); }),
                     TapeCheck::too_short});
    cases.push_back({"a draw too many",
                     with(sound_tape(4), [](TapeParts& t) { t.draws.push_back("5"); }),
                     TapeCheck::sound});
    cases.push_back({"rubbish after the last draw the race reads",
                     with(sound_tape(4), [](TapeParts& t) { t.after = " 300 TWELVE 1.5\r\n"; }),
                     TapeCheck::sound});
    cases.push_back({"odds beyond 16 bits",
                     with(sound_tape(4), [](TapeParts& t) { t.entries[3] = "11  7  40000  4"; }),
                     TapeCheck::damaged});
    cases.push_back({"a fraction", with(sound_tape(4), [](TapeParts& t) { t.draws[3] = "1.5"; }),
                     TapeCheck::damaged});
    cases.push_back({"two commas in a row, an empty item the reader takes as 0",
                     with(sound_tape(4), [](TapeParts& t) { t.purse = "12,,"; }),
                     TapeCheck::damaged});
    cases.push_back({"a comma after a line end, an empty item too",
                     with(sound_tape(4), [](TapeParts& t) { t.draws[7] = "\r\n,5"; }),
                     TapeCheck::damaged});
    cases.push_back({"tabs between the numbers of a line",
                     with(sound_tape(4), [](TapeParts& t) { t.entries[1] = "12\t6\t45\t2"; }),
                     TapeCheck::sound});
    cases.push_back({"a word", with(sound_tape(4), [](TapeParts& t) { t.purse = "TWELVE"; }),
                     TapeCheck::damaged});
    cases.push_back({"head only",
                     with(sound_tape(4),
                          [](TapeParts& t) {
                              t.entries.resize(2);
                              t.draws.clear();
                          }),
                     TapeCheck::too_short});
    for (const auto& c : cases) {
        EXPECT_EQ(check_tape(bytes_of(c.tape)), c.expected) << c.what;
    }
    EXPECT_EQ(check_tape({}), TapeCheck::too_short);
}

}  // namespace
}  // namespace belmara
