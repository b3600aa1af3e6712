// Race times and lengths behind as every screen writes them: the race card,
// the result and the past performances.
#pragma once

#include <string>

namespace belmara {

// A time count (fifths of a second over two minutes) as seconds plus fifths:
// floor(t / 5) + (t mod 5) * 0.1 in single precision; shown through " 2:0#.#".
double display_time(int time_count);
// A time count as the race card and the result screen write it: " 2:0#.#".
std::string time_text(int time_count);
// Lengths behind as those screens write them: " ##", or "  N" for 0 or less
// (a nose, or the winner's dead heat with the second).
std::string lengths_text(int lengths);

}  // namespace belmara
