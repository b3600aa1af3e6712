// The chances of the field on the card as a table: each post's share of
// wins, places and shows in the races counted, the fair odds its share of
// wins gives, and the card's own odds and strength beside them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "engine/chances.h"

namespace belmara {

struct PostChances {
    int post = 0;
    int horse = 0;
    std::string name;  // without the padding blanks
    int strength = 0;
    int odds_tenths = 0;  // the card's odds, 58 for 5.80 to 1
    double win = 0;       // shares of the races, 0..1
    double place = 0;
    double show = 0;
    // What a fair book would pay to 1 on a win: (1 - win) / win; none for a
    // horse that never won.
    std::optional<double> fair_odds;
};

// The posts of the field compute_odds has priced in `game`, 1..field_size.
std::vector<PostChances> post_chances(const Game& game, const ChancesCounts& counts);

// The heading and one line per post, 53 columns wide.
std::vector<std::string> chances_table_lines(const std::vector<PostChances>& posts);

}  // namespace belmara
