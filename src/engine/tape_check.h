// Reading a race tape's numbers as the race reads them, and checking a tape
// whole before its race is run, so that a tape that would stop the program
// half-way is refused at the door. The check and the replay read with the same
// rules, so a tape the check passes always replays to its last draw.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/game.h"
#include "core/text_items.h"

namespace belmara {

// What would stop a replay, in the order the reader meets it. Everything else
// a tape may hold is used as the reader reads it: a draw of 150 simply never
// succeeds, a fraction is rounded, a word reads as 0, a post number unlike
// its post is shown as it stands, and what follows the last draw is never read.
enum class TapeCheck {
    sound,
    too_short,     // it ends before the head or the draws are complete
    out_of_range,  // a field of other than 4 to 10, or a horse not in the stable
    damaged,       // a number that does not fit 16 bits
};

// The next number of a tape, rounded into 16 bits with halves to even.
TapeCheck read_tape_number(ItemReader& tape, int16& value);

// A tape's head: purse, field size, and per post strength, horse index, odds
// and post number. Read as far as the first fault; the field size and each
// horse index are checked as soon as they are read, before anything is
// indexed by them.
struct TapeHead {
    int16 purse = 0;
    int16 field_size = 0;
    struct Post {
        int16 strength = 0;
        int16 horse = 0;
        int16 odds = 0;
        int16 post = 0;
    };
    std::array<Post, max_posts + 1> posts{};
};
TapeCheck read_tape_head_items(ItemReader& tape, TapeHead& head);

// The head and the race's 24 draws per horse, checked whole.
TapeCheck check_tape(std::span<const std::uint8_t> bytes);

// A fault met while a tape runs ends the program with the interpreter's
// words for it: "Input past end of file", "Subscript out of range" or
// "Overflow", in the tape's name.
[[noreturn]] void report_tape_fault(TapeCheck fault, const std::string& tape_name);

}  // namespace belmara
