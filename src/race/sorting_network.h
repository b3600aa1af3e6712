// Fixed networks of exchanges that sort up to ten keys into descending order
// without a single branch: the ranking after every race step runs through
// one, and a step's order is otherwise a guessing game for the processor.
#pragma once

#include <array>

namespace belmara {

inline constexpr int network_keys = 10;
using NetworkKeys = std::array<int, network_keys>;

// Puts the larger of keys a and b at a. Arithmetic rather than a comparison,
// which the compiler would turn into a branch that guesses wrong half the
// time. Keys must differ by less than 2^31.
inline void exchange_keys(NetworkKeys& key, int a, int b) {
    const int difference = key[a] - key[b];
    const int swap = difference & (difference >> 31);  // negative: b was the larger
    key[a] -= swap;
    key[b] += swap;
}

// Sorts keys 0..count-1 (count 1..10) into descending order. The keys from
// count on must hold a value below all of them; they take part in the
// networks for an even count and stay at the end.
[[gnu::always_inline]] inline void sort_descending(NetworkKeys& key, int count) {
    const auto x = [&key](int a, int b) { exchange_keys(key, a, b); };
    if (count <= 2) {
        x(0, 1);
    } else if (count <= 4) {
        x(0, 2), x(1, 3);
        x(0, 1), x(2, 3);
        x(1, 2);
    } else if (count <= 6) {
        x(0, 5), x(1, 3), x(2, 4);
        x(1, 2), x(3, 4);
        x(0, 3), x(2, 5);
        x(0, 1), x(2, 3), x(4, 5);
        x(1, 2), x(3, 4);
    } else if (count <= 8) {
        x(0, 2), x(1, 3), x(4, 6), x(5, 7);
        x(0, 4), x(1, 5), x(2, 6), x(3, 7);
        x(0, 1), x(2, 3), x(4, 5), x(6, 7);
        x(2, 4), x(3, 5);
        x(1, 4), x(3, 6);
        x(1, 2), x(3, 4), x(5, 6);
    } else {
        x(0, 8), x(1, 9), x(2, 7), x(3, 5), x(4, 6);
        x(0, 2), x(1, 4), x(5, 8), x(7, 9);
        x(0, 3), x(2, 4), x(5, 7), x(6, 9);
        x(0, 1), x(3, 6), x(8, 9);
        x(1, 5), x(2, 3), x(4, 8), x(6, 7);
        x(1, 2), x(3, 5), x(4, 6), x(7, 8);
        x(2, 3), x(4, 5), x(6, 7);
        x(3, 4), x(5, 6);
    }
}

}  // namespace belmara
