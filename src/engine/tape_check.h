// Checking a race tape whole before its race is run, so that a damaged file
// is refused at the door instead of stopping the program half-way.
#pragma once

#include <cstdint>
#include <span>

namespace belmara {

// What a tape file holds, checked whole before its race is run: a field of 4
// to 10, horse indices 0..47, each post's own number, and at least the race's
// 24 draws per horse, each 1..100, every number a whole one that fits 16 bits.
// What follows the race's last draw is never read, so it is not looked at.
enum class TapeCheck {
    sound,
    too_short,  // it ends before the head or the draws are complete
    damaged,    // anything else out of place
};
TapeCheck check_tape(std::span<const std::uint8_t> bytes);

}  // namespace belmara
