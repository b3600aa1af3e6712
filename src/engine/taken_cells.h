// The cells taken on the track during a race, one bit each, kept so that a
// horse's turn can read all the cells around it at once and a move can free
// and take its two cells at once.
#pragma once

#include <bit>
#include <cstdint>

namespace belmara {

// The cells taken on the track, one bit each. Cell c is bit c + 1, so the
// cell beside the rail horse at the very start (cell -1) reads as free. The
// bits live in three 64-bit words; no cell beyond 135 is ever looked at (a
// horse at 129 looks six cells on), nor any beyond 190 asked for.
//
// A turn reads and writes the eight cells from x - 1 to x + 6 at once; most
// of the time they lie in one word. The race simulator cuts its window of the
// field from the words.
struct TakenCells {
    std::uint64_t low = 0;     // bits 0..63
    std::uint64_t middle = 0;  // bits 64..127
    std::uint64_t high = 0;    // bits 128..191

    bool taken(int cell) const {
        const int bit = cell + 1;
        const std::uint64_t word = bit < 64 ? low : bit < 128 ? middle : high;
        return (word >> (bit % 64) & 1u) != 0;
    }
    // The highest taken cell, or -1 when none is.
    int last_taken() const {
        return high != 0     ? 190 - std::countl_zero(high)
               : middle != 0 ? 126 - std::countl_zero(middle)
               : low != 0    ? 62 - std::countl_zero(low)
                             : -1;
    }
    // Marks a free cell taken, or a taken one free.
    void flip(int cell) {
        const int bit = cell + 1;
        const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
        if (bit < 64) {
            low ^= mask;
        } else if (bit < 128) {
            middle ^= mask;
        } else {
            high ^= mask;
        }
    }
    // Flips the cells of `flips`, a pattern of the neighbourhood of x.
    void flip_around(int x, unsigned flips) {
        const std::uint64_t bits = flips;
        if (x <= last_in_word) [[likely]] {
            low ^= bits << x;
        } else if (x < 64) {
            low ^= bits << x;
            middle ^= bits >> (64 - x);
        } else if (x <= 64 + last_in_word) [[likely]] {
            middle ^= bits << (x - 64);
        } else if (x < 128) {
            middle ^= bits << (x - 64);
            high ^= bits >> (128 - x);
        } else {
            high ^= bits << (x - 128);
        }
    }
    // The eight cells from x - 1 to x + 6, cell x - 1 in bit 0.
    unsigned neighbourhood(int x) const {
        std::uint64_t bits;
        if (x <= last_in_word) [[likely]] {
            bits = low >> x;
        } else if (x < 64) {
            bits = low >> x | middle << (64 - x);
        } else if (x <= 64 + last_in_word) [[likely]] {
            bits = middle >> (x - 64);
        } else if (x < 128) {
            bits = middle >> (x - 64) | high << (128 - x);
        } else {
            bits = high >> (x - 128);
        }
        return static_cast<unsigned>(bits & 0xFFu);
    }

private:
    static constexpr int last_in_word = 56;  // the last x whose eight bits fit in its word
};

}  // namespace belmara
