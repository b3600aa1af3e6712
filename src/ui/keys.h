// The one way the game reads the keyboard. wait_key blocks until a key comes,
// keeps a running clock on the screen while it waits when asked to, and ends
// the program on End, from every prompt, editor, picker and race wait.
#pragma once

#include <cstdint>
#include <string>

#include "core/game.h"

namespace belmara {

namespace key {
inline constexpr int backspace = 8;
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int f1 = 1059;  // F1..F10 are 1059..1068
inline constexpr int f10 = 1068;
inline constexpr int home = 1071;
inline constexpr int up = 1072;
inline constexpr int page_up = 1073;
inline constexpr int left = 1075;
inline constexpr int right = 1077;
inline constexpr int end = 1079;
inline constexpr int down = 1080;
inline constexpr int page_down = 1081;
inline constexpr int insert = 1082;
inline constexpr int del = 1083;
}  // namespace key

struct Key {
    std::int16_t code = 0;  // character code, or 1000 + scan code for an extended key
    std::string text;       // one character, or code 0 and the scan code
};

// Where a running HH:MM:SS clock stands while a key is awaited.
struct ClockAt {
    int row = 0;
    int column = 0;
};

// Waits for one key. End clears the screen in the current colours and throws
// ProgramEnd.
Key wait_key(Game& game);
// The same, keeping a running clock at the given place in the current colours.
Key wait_key(Game& game, ClockAt clock);

// The number of an F-key prompt: F1 gives 1, F10 gives 10.
inline int f_key_number(const Key& k) {
    return k.code - 1058;
}

}  // namespace belmara
