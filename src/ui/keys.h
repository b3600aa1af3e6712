// The one way the game reads the keyboard. wait_key blocks until a key comes,
// keeps a running clock on the screen while it waits when asked to, and ends
// the program on End, from every prompt, editor, picker and race wait.
#pragma once

#include <cstdint>
#include <string>

#include "core/game.h"
#include "platform/key_codes.h"

namespace belmara {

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
