// The cells taken on the track during a race, one bit each, kept so that a
// horse's turn can read all the cells around it at once and a move can free
// and take its two cells at once.
#pragma once

#include <cstdint>

namespace belmara {

// The cells taken on the track, one bit each. Cell c is bit c + 1, so the
// cell beside the rail horse at the very start (cell -1) reads as free. The
// first 128 bits (cells up to 126) live in one 128-bit word, where every turn
// of a race but those at the very end finds all it looks at; no cell beyond
// 135 is ever looked at (a horse at 129 looks six cells on), nor any beyond
// 190 asked for.
class TakenCells {
public:
    bool taken(int cell) const { return (around(cell + 1) & 1u) != 0; }
    // Marks a free cell taken, or a taken one free.
    void flip(int cell) {
        const int bit = cell + 1;
        if (bit < 128) [[likely]] {
            near_ ^= Bits{1} << bit;
        } else {
            far_ ^= std::uint64_t{1} << (bit - 128);
        }
    }
    // Flips the cells of `flips`, a pattern of the neighbourhood of x.
    void flip_around(int x, unsigned flips) {
        if (x <= 120) [[likely]] {
            near_ ^= Bits{flips} << x;
            return;
        }
        for (int bit = 0; bit < 8; ++bit) {
            if ((flips >> bit & 1u) != 0) {
                flip(x - 1 + bit);
            }
        }
    }
    // The eight cells from x - 1 to x + 6, cell x - 1 in bit 0.
    unsigned neighbourhood(int x) const { return static_cast<unsigned>(around(x) & 0xFFu); }

private:
    __extension__ using Bits = unsigned __int128;

    // The bits from bit number `from` on, in the low end of the result.
    std::uint64_t around(int from) const {
        if (from <= 120) [[likely]] {
            return static_cast<std::uint64_t>(near_ >> from);
        }
        const std::uint64_t near_part = from < 128 ? static_cast<std::uint64_t>(near_ >> from) : 0;
        const std::uint64_t far_part = from <= 128 ? far_ << (128 - from) : far_ >> (from - 128);
        return near_part | far_part;
    }

    Bits near_ = 0;
    std::uint64_t far_ = 0;
};

}  // namespace belmara
